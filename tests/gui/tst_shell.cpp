// The application shell: start-up against a test installation, the main
// window's commands, the dialogs, the dialog service and the focus colour.
#include "core/Errors.h"
#include "core/ProgramFolder.h"
#include "data/DataModuleConnection.h"
#include "data/TDM.h"
#include "comparison/ComparisonWindow.h"
#include "forms/ComparisonView.h"
#include "dialogs/LongStep.h"
#include "dialogs/ScriptedDialogService.h"
#include "errors/TfrmAppException.h"
#include "os/ProgramFile.h"
#include "report/ReportEngine.h"
#include "shell/FocusColour.h"
#include "shell/FrmAguardeVista.h"
#include "shell/FrmAjuda.h"
#include "shell/FrmCompara.h"
#include "shell/QtDialogService.h"
#include "shell/ShellOptions.h"
#include "shell/ShellPictures.h"
#include "shell/VerixanApplication.h"
#include "shell/WaitBarGlide.h"
#include "support/TestSupport.h"
#include "ScreenshotOptions.h"
#include "ScreenshotTour.h"
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QPointer>
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QSpinBox>
#include <QStyle>
#include <QStyleFactory>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <atomic>
#include <chrono>
#include <thread>

using namespace vx;

namespace {

// Compared exactly by both the focus colour test and the wait dialog test, so a shade that differs
// by one in a single channel fails them.
const QColor kMoneyGreen(192, 220, 192);

// An event whose handler fails, as a command that raises an error would.
class FailingObject : public QObject {
public:
    // The throw leaves from inside Qt's event delivery, the same place a failing button or menu
    // handler would throw from. Other event types go on to QObject::event, so the object can still
    // be created, posted to and destroyed normally.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw AppError("falha no comando de teste");
        return QObject::event(e);
    }
};

// Counts the events of one type that reach the objects it watches.
class EventCounter : public QObject {
public:
    // The counter stays the caller's and must outlive the filter. It is a plain int, which is
    // enough because an event filter runs in the thread of the object it watches, here the same
    // thread that reads the count.
    EventCounter(QEvent::Type type, int* count)
        : type_(type)
        , count_(count)
    {}
    // Counts first and then returns the base class result, which is false, so the event still
    // reaches the watched object: counting paints does not stop the widget from being painted.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == type_)
            ++*count_;
        return QObject::eventFilter(watched, e);
    }

private:
    QEvent::Type type_;
    int* count_;
};

// Calls `painted` for each paint of the objects it watches.
class PaintWatch : public QObject {
public:
    // What `painted` captures by reference has to live as long as the filter is installed, because
    // the call comes at a moment Qt chooses.
    explicit PaintWatch(std::function<void()> painted)
        : painted_(std::move(painted))
    {}
    // The callback runs before the widget draws itself, so it sees the state that is about to be
    // drawn. Passing the event on keeps the widget painting.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted_();
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> painted_;
};

} // namespace

// Qt Test runs each private slot as a test, with init() before it and cleanup() after it; a slot
// ending in `_data` supplies the rows for the test of the same name. Tests of the main window call
// install() first and then build the data module, its connection and the window, in that order, so
// the window is destroyed first. Boxes are normally recorded and answered by `scripted_`; tests of
// the real boxes or the real wait dialog make a local QtDialogService, and install it where the
// code under test has to find it by itself.
class TstShell : public QObject {
    Q_OBJECT

private:
    // One service serves the whole run, so its record has to be cleared between tests. As a member
    // it outlives each test function, which lets a test put it back after installing a service of
    // its own.
    ScriptedDialogService scripted_;
    // The installation exists as long as this pointer holds it, since QTemporaryDir deletes its
    // folder when destroyed.
    std::unique_ptr<QTemporaryDir> dir_;

    // A program folder with (or without) the year's database, the program
    // folder override pointing at it and a clean dialog record.
    QString install(bool withDatabase = true)
    {
        // The assignment also deletes a folder from an earlier call, so install() belongs before
        // the objects that use the installation, not between them.
        dir_ = std::make_unique<QTemporaryDir>();
        // The path comes back ending in a separator: callers append names directly, as in prog +
        // "KORU.INI" or prog + "exemplos".
        QString prog = test::makeInstallation(dir_->path(), QStringLiteral("2024"), withDatabase);
        // Has to be in place before the data module and the window are built, because neither is
        // handed the folder by the tests.
        ProgramFolder::setOverride(prog);
        scripted_.clear();
        return prog;
    }

    static QStringList texts(const std::vector<ScriptedDialogService::Shown>& shown)
    {
        QStringList out;
        for (const auto& s : shown)
            out << s.request.text;
        return out;
    }

private slots:
    // For a test with data this runs before each row, not once for the whole table, so a row
    // starts from a cleared record as well.
    void init()
    {
        installDialogService(&scripted_);
        scripted_.clear();
    }

    // The shared state is undone here and not at the end of the tests because a failed QCOMPARE or
    // QVERIFY returns from its test at once; cleanup() still runs then. Installing nullptr also
    // drops a local service that such a test had no chance to replace.
    void cleanup()
    {
        installDialogService(nullptr);
        ProgramFolder::setOverride({});
        TfrmAppException::uninstall();
        // By now the test's locals, the data module and the window among them, are gone, so the
        // folder is removed after the objects that worked in it and not under them.
        dir_.reset();
    }

    // The panes are read straight after construction, with no show() and no pass of the event
    // loop, so they must be filled by the time the window's constructor returns.
    void startupFillsStatusPanes()
    {
        install();
        TDM dm;
        DataModuleConnection handlerConnection(dm); // as start-up hands it to the handler
        TFrmCompara w;
        QCOMPARE(w.SpExerc->text(), QStringLiteral("Exerc: 2024"));
        QCOMPARE(w.SpVrs->text(), QStringLiteral("Vrs: 8.25.25.10"));
        QCOMPARE(w.SpCli->text(), QStringLiteral("Liberado para PREF. MUNICIPAL DE SÃO JOSÉ DO VALE"));
        QCOMPARE(w.windowTitle(), QStringLiteral("FrmCompara")); // no program file in the folder
        // A problem at start-up would show as a recorded box, so an empty record is part of the
        // result. The texts are joined into the failure message to tell which box came up.
        QVERIFY2(scripted_.messages.empty(), qPrintable(scripted_.messageTexts().join(" | ")));
        QVERIFY(!scripted_.applicationEndRequested());
    }

    // install(false) leaves out the year's database and keeps the rest, so the failure comes from
    // connecting and not from a missing program folder.
    void failedConnectionAsksToEnd()
    {
        install(false);
        TDM dm;
        DataModuleConnection handlerConnection(dm); // as start-up hands it to the handler
        TFrmCompara w;
        const QString ours = QStringLiteral("Erro ao Efetuar a Conexao com a Base de Dados!");
        QStringList shown = scripted_.messageTexts();
        // The position is looked up before it is used as an index: indexOf gives -1 when the text
        // is absent, and the check on the next line ends the test before messages[at] could be
        // reached.
        int at = shown.indexOf(ours);
        QVERIFY2(at >= 0, qPrintable(shown.join(" | ")));
        // The connection is tried twice, yet this text may appear once: the second failure goes
        // through the exception handler instead.
        QCOMPARE(shown.count(ours), 1);
        const auto& box = scripted_.messages[size_t(at)].request;
        QCOMPARE(box.caption, QStringLiteral("Erro"));
        QCOMPARE(box.icon, MsgIcon::Error);
        QCOMPARE(box.buttons, MsgButtons::Ok);
        // In order: the before-connect step's own message, ours, then the
        // second try (re-opening the entity table) runs the before-connect
        // step again and its failure is reported by the exception handler.
        QCOMPARE(at, 1);
        // The four entries are 0, the message of the before-connect step; 1, ours; 2, the same
        // step's message again; 3, the handler's report. The wording of the last is left open, so
        // it is checked for not being empty.
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown[2], shown[0]);
        QVERIFY(!shown[3].isEmpty());
        // The scripted service records the request without ending anything, which is why the
        // window can still be examined on the lines below.
        QVERIFY(scripted_.applicationEndRequested());
        QCOMPARE(w.SpExerc->text(), QString());
        QCOMPARE(w.SpCli->text(), QString());
    }

    // The exit button has two stages: with a comparison open it closes that and asks nothing; with
    // none open it asks whether to finish. The test goes through the first stage once and the
    // second twice, answering "No" and then "Yes".
    void exitButtonClosesChildThenAsks()
    {
        install();
        TDM dm;
        DataModuleConnection handlerConnection(dm); // as start-up hands it to the handler
        TFrmCompara w;
        w.RzToolButton1Click();
        QVERIFY(w.openChild());

        // A real click, so the connection from button to handler is tested too; the later presses
        // call the handler directly.
        QTest::mouseClick(w.btnsair, Qt::LeftButton);
        QVERIFY(scripted_.messages.empty());
        // No events are processed between the click and these checks, so the child has to be out
        // of the window's pointers and out of the MDI area when the handler returns, not after a
        // later pass of the loop.
        QVERIFY(!w.openChild());
        QVERIFY(w.FrmContabil.isNull());
        QVERIFY(w.mdiArea->subWindowList().isEmpty());

        // Answers are queued before the action that asks: the scripted service returns one at once
        // instead of opening a box, so there is no later moment to supply it.
        scripted_.queueAnswer(MsgAnswer::No);
        w.btnsairClick();
        QCOMPARE(scripted_.messages.size(), size_t(1));
        const auto& q = scripted_.messages[0].request;
        QCOMPARE(q.text, QStringLiteral("Deseja Finalizar o Módulo?"));
        QCOMPARE(q.caption, QStringLiteral("Atenção"));
        QCOMPARE(q.buttons, MsgButtons::YesNo);
        // With "No" as the default, a stray Enter leaves the program running.
        QCOMPARE(q.defaultAnswer, MsgAnswer::No);
        QCOMPARE(q.icon, MsgIcon::None);
        QVERIFY(!scripted_.applicationEndRequested());

        scripted_.queueAnswer(MsgAnswer::Yes);
        w.btnsairClick();
        QVERIFY(scripted_.applicationEndRequested());
    }

    // The window holds at most one comparison at a time. Opening one of the other kind, or of the
    // same kind again, first lets go of the one that is open, so the MDI area stays at one
    // subwindow throughout.
    void openingOneWindowReplacesTheOther()
    {
        install();
        TDM dm;
        DataModuleConnection handlerConnection(dm); // as start-up hands it to the handler
        TFrmCompara w;
        w.show();
        w.RzToolButton1Click();
        QVERIFY(!w.FrmContabil.isNull());
        QCOMPARE(w.FrmContabil->windowTitle(), QStringLiteral("Analisador de Saldos do Arquivo Conta Contábil"));
        QVERIFY(w.openChild()->isMaximized());

        QTest::mouseClick(w.RzToolButton2, Qt::LeftButton);
        QVERIFY(w.FrmContabil.isNull()); // freed, not only hidden
        QVERIFY(!w.FrmCorrenteMes.isNull());
        QCOMPARE(w.FrmCorrenteMes->windowTitle(), QStringLiteral("Analisador de Saldos do Arquivo Conta Corrente"));
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);

        // The count is what matters here: a second press must not stack another subwindow of the
        // same kind on the first.
        w.RzToolButton2Click(); // the same kind again: a fresh window
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);
        QVERIFY(scripted_.messages.empty());
    }

    // A window with changes not saved asks before the toolbar, the exit
    // button or the frame's title bar closes it; "Cancelar" keeps it open.
    void windowWithChangesNotSavedAsksBeforeClosing()
    {
        install();
        TDM dm;
        DataModuleConnection handlerConnection(dm); // as start-up hands it to the handler
        TFrmCompara w;
        w.show();
        w.RzToolButton1Click();
        // The main window keeps the child under a more general type; the cast gives access to the
        // comparison logic, where the modified flag lives.
        auto* view = qobject_cast<ComparisonView*>(w.FrmContabil.data());
        QVERIFY(view);
        // Taken now because the view is freed once "Não" closes it, while the path is needed after
        // that to look for the file.
        const QString saved = view->logic().savedAnalysisPath();
        // Set by hand, so the test needs no files to be loaded to get an analysis with something
        // to save.
        view->logic().modified = true;
        const QString question = QStringLiteral("Deseja salvar a análise antes de fechar?");

        scripted_.queueAnswer(MsgAnswer::Cancel);
        // Opening the other kind would free this one, so the question comes up here. "Cancelar"
        // must stop the whole command: the new window does not open either.
        QTest::mouseClick(w.RzToolButton2, Qt::LeftButton);
        scripted_.queueAnswer(MsgAnswer::Cancel);
        w.btnsairClick();
        scripted_.queueAnswer(MsgAnswer::Yes); // "Deseja Finalizar o Módulo?"
        scripted_.queueAnswer(MsgAnswer::Cancel);
        // Closing the frame asks two questions in turn, first whether to finish and then whether
        // to save. "Yes" to the first does not settle it: "Cancelar" to the second still refuses
        // the close, and close() returns false.
        QVERIFY(!w.close());
        // Pins which question used up which queued answer: toolbar, exit button, then the two from
        // close(). An extra or missing question would shift the answers and show up here.
        QCOMPARE(scripted_.messageTexts(),
                 QStringList({question, question, QStringLiteral("Deseja Finalizar o Módulo?"), question}));
        QCOMPARE(scripted_.messages[0].request.buttons, MsgButtons::YesNoCancel);
        QVERIFY(!w.FrmContabil.isNull());
        QVERIFY(w.FrmCorrenteMes.isNull());
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);
        // The finish question was answered "Yes", but the cancelled save came after it, so the end
        // must not have been requested.
        QVERIFY(!scripted_.applicationEndRequested());

        // "Não": closed without saving; the other window opens.
        scripted_.queueAnswer(MsgAnswer::No);
        QTest::mouseClick(w.RzToolButton2, Qt::LeftButton);
        QVERIFY(w.FrmContabil.isNull());
        QVERIFY(!w.FrmCorrenteMes.isNull());
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);
        // The installation was new, so the file could exist now only if "Não" had written it.
        QVERIFY(!QFile::exists(saved));
    }

    // The command blocks in the dialog's own event loop until the dialog closes, so whatever looks
    // at the dialog has to be armed as a timer beforehand.
    void helpButtonShowsHelpModally()
    {
        install();
        TDM dm;
        DataModuleConnection handlerConnection(dm); // as start-up hands it to the handler
        TFrmCompara w;
        w.show();
        QString seenTitle;
        // With a delay of 0 this fires once an event loop runs again, which is the dialog's. It
        // notes the title and then presses the closing button, which lets RzToolButton3Click
        // return.
        QTimer::singleShot(0, [&seenTitle] {
            auto* help = qobject_cast<TFrmAjuda*>(QApplication::activeModalWidget());
            if (!help)
                return;
            seenTitle = help->windowTitle();
            QTest::mouseClick(help->btnanalise, Qt::LeftButton);
        });
        // If the button did not close the dialog, this closes the active modal window after 5
        // seconds, so the run goes on to the checks instead of hanging.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] {
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
        });
        watchdog.start(5000);
        w.RzToolButton3Click();
        // The title stays empty if no help dialog was up when the timer fired, so this one
        // comparison also proves that the dialog was shown.
        QCOMPARE(seenTitle, QStringLiteral("Ajuda"));
    }

    void toolbarCaptionsShowWhole()
    {
        install();
        TDM dm;
        DataModuleConnection handlerConnection(dm); // as start-up hands it to the handler
        TFrmCompara w;
        w.show();
        QCOMPARE(w.RzToolButton3->text(), QStringLiteral("Ajuda"));
        for (QToolButton* b : {w.RzToolButton1, w.RzToolButton2, w.RzToolButton3, w.RzToolButton4}) {
            // A lower bound that leaves out margins and spacing: a 16 pixel icon and a caption of
            // 40 pixels need at least 56. Measuring with the button's own font keeps the check
            // valid on systems with other fonts.
            const int needed = b->iconSize().width() + b->fontMetrics().horizontalAdvance(b->text());
            QVERIFY2(b->width() >= needed, qPrintable(b->text()));
        }
    }

    // The dialog needs neither installation nor data module, so it is built alone. The texts are
    // compared whole, line breaks and trailing spaces included, so a change of wording has to be
    // made here too.
    void helpDialogTexts()
    {
        TFrmAjuda help;
        QCOMPARE(help.windowTitle(), QStringLiteral("Ajuda"));
        QCOMPARE(help.Label1->text(), QStringLiteral("Para utilizar o \"Verixan\" siga as instruções abaixo:"));
        QCOMPARE(help.Label2->text(),
                 QStringLiteral("1 - Selecione o 1º arquivo xml e clique no botão \"Inserir Dados\", por exemplo\n"
                                " Balancete_conta_corrente_fevereiro.xml, enviado e já aceito pelo AUDESP.\n\n"
                                "2 - Selecione o 2º arquivo xml e clique no botão \"Inserir Dados\", por exemplo\n"
                                " Balancete_conta_corrente_fevereiro.xml, gerado atualmente pelo gerador \nXML."));
        QCOMPARE(help.Label3->text(),
                 QStringLiteral(
                     "Caso existir diferença entre os valores do 1º XML com os valores do 2º XML, o sistema mostrará\n"
                     "a linha em vermelho e acusará como inconsistência. Assim, o usuário poderá analisar as linhas \n"
                     "que contenham divergências, e poderá ver o que realmente foi alterado e voltar a situação\n"
                     "original."));
        QCOMPARE(help.Label6->text(),
                 QStringLiteral("3 - Caso queira salvar a análise efetuada clique no botão \"Salvar Dados\";"));
        QCOMPARE(help.btnanalise->text(), QStringLiteral("Fechar"));
        // The same tag value exempts a control from the focus colour, as
        // focusColourPaintsEditControls shows with its skipped controls.
        QCOMPARE(help.btnanalise->property("Tag").toInt(), 99);
        // Labels must not overlap, whatever the font.
        QVERIFY(help.Label2->geometry().bottom() < help.Label3->geometry().top());
        QVERIFY(help.Label3->geometry().bottom() < help.Label6->geometry().top());
        // The help covers the three windows, printing and export.
        const QString all = help.Label7->text() + help.Label8->text() + help.Label9->text();
        for (const char* topic : {"\"Contas Contábeis\"", "\"Contas Correntes\"", "\"Conferência\"",
                                  "\"Imprimir Dados\"", "PDF", "Exportar para planilha", "Ctrl+F"})
            QVERIFY2(all.contains(QString::fromUtf8(topic)), topic);
        QVERIFY(help.Label6->geometry().bottom() < help.Label7->geometry().top());
        QVERIFY(help.Label7->geometry().bottom() < help.Label8->geometry().top());
        QVERIFY(help.Label8->geometry().bottom() < help.Label9->geometry().top());
        QVERIFY(help.Label9->geometry().bottom() < help.btnanalise->geometry().top());
        QVERIFY(help.btnanalise->geometry().bottom() <= help.height());
        QVERIFY(help.Label9->geometry().right() <= help.width());
        help.show();
        QTest::mouseClick(help.btnanalise, Qt::LeftButton);
        QVERIFY(!help.isVisible());
    }

    void captionFromProgramFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("dated");
        // The desktop program's file as the installation names it ("VERIXDUO.EXE" on Windows).
        const QString name = QString::fromUtf8(os::desktopProgramFileName());
        // Swaps the case of each letter, so "Ab.exe" would become "aB.EXE". The row requires the
        // program file to be found whatever its case, also on file systems that tell cases apart.
        QString otherCase = name;
        for (QChar& c : otherCase)
            c = c.isUpper() ? c.toLower() : c.toUpper();
        QTest::newRow("exact name") << name << true;
        QTest::newRow("other case") << otherCase << true;
        // Contains the right name with something in front, so a search that accepted part of a
        // name would fail here.
        QTest::newRow("renamed") << QStringLiteral("old-") + name << false;
        // An empty name tells the test to write no file, leaving the folder empty.
        QTest::newRow("no file") << QString() << false;
    }

    void captionFromProgramFile()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, dated);
        // A new folder for each row, so the file of one row cannot be found by the next.
        QTemporaryDir folder;
        // The running program is not in that folder: the date is the file's.
        QDateTime stamp(QDate(2024, 3, 5), QTime(14, 7, 9));
        if (!fileName.isEmpty()) {
            test::writeFile(folder.filePath(fileName), "x");
            QFile f(folder.filePath(fileName));
            QVERIFY(f.open(QIODevice::ReadWrite));
            // A fixed modification time gives the caption a known date. The file is closed at the
            // end of this block, before the caption is asked for.
            QVERIFY(f.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        // Called without a window, so this test needs neither installation nor database.
        QString caption = TFrmCompara::datedCaption(folder.path());
        if (!dated) {
            // An empty result means there is no dated caption to use; in startupFillsStatusPanes
            // the window then keeps the title "FrmCompara".
            QCOMPARE(caption, QString());
            return;
        }
        // The date part is built with the window's own dateTimeText, so the comparison does not
        // depend on the date format of the machine. That format is tested separately in
        // captionDateLeavesOutMidnight.
        QCOMPARE(caption,
                 QStringLiteral("KORU 8.0 - COMPARA 2 XMLs - AUDESP - Atualizado dia ")
                     + TFrmCompara::dateTimeText(stamp) + QStringLiteral(" - Versão: 8.25.25.10"));
    }

    // At exactly 00:00:00 the text is the date alone; one second later it is the same date, a
    // space and a time containing 00:00:01. The checks look for the colon and the common
    // beginning, so the date itself may be written in any local format.
    void captionDateLeavesOutMidnight()
    {
        QString midnight = TFrmCompara::dateTimeText(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        QString later = TFrmCompara::dateTimeText(QDateTime(QDate(2024, 3, 5), QTime(0, 0, 1)));
        QVERIFY(!midnight.contains(QLatin1Char(':')));
        QVERIFY(later.startsWith(midnight + QLatin1Char(' ')));
        QVERIFY(later.contains(QStringLiteral("00:00:01")));
    }

    void windowCaptionUsesProgramFile()
    {
        QString prog = install();
        // Written before the window is built, because the caption is read right after
        // construction.
        test::writeFile(prog + QString::fromUtf8(os::desktopProgramFileName()), "x");
        TDM dm;
        DataModuleConnection handlerConnection(dm); // as start-up hands it to the handler
        TFrmCompara w;
        // The file has just been written, so its date is the present moment; the fixed text on
        // both sides is checked and the date between is left out.
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("KORU 8.0 - COMPARA 2 XMLs - AUDESP - Atualizado dia ")));
        QVERIFY(w.windowTitle().endsWith(QStringLiteral(" - Versão: 8.25.25.10")));
    }

    void focusColourPaintsEditControls()
    {
        // It is handed no widget, so it has to follow focus changes by itself for as long as it
        // lives. Being declared before the window, it also outlives the controls.
        FocusColour focusColour;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* plainButton = new QPushButton(QStringLiteral("botão"));
        auto* ownColour = new QLineEdit;
        QPalette red = ownColour->palette();
        // A control with a background of its own is the hard case: on losing the focus it must
        // return to this red and not to the standard base colour.
        red.setColor(QPalette::Base, Qt::red);
        ownColour->setPalette(red);
        auto* skipped = new QLineEdit;
        skipped->setProperty("Tag", 99);
        auto* skippedGrid = new QTableView;
        skippedGrid->setProperty("Tag", 99);
        auto* editableCombo = new QComboBox;
        // An editable combo box has a line edit inside it, so it is tested next to the plain one.
        editableCombo->setEditable(true);

        struct Case {
            QWidget* widget;
            bool painted;
        };
        const std::vector<Case> cases = {
            {new QLineEdit, true}, {new QTextEdit, true},   {new QPlainTextEdit, true}, {new QComboBox, true},
            {editableCombo, true}, {new QListWidget, true}, {new QSpinBox, true},       {new QTableView, true},
            {ownColour, true},     {skipped, false},        {skippedGrid, false},
        };
        // Adding a control to the layout makes it a child of the window, which deletes it at the
        // end of the test; `cases` just refers to the controls.
        for (const Case& c : cases)
            layout->addWidget(c.widget);
        layout->addWidget(plainButton);
        window.show();
        window.activateWindow();
        // Controls receive keyboard focus in the active window, so without this wait the focus
        // checks below would depend on timing.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        plainButton->setFocus(); // activation gave the first edit the focus
        QTRY_VERIFY(plainButton->hasFocus());

        // In each round the control gains the focus from the plain button and gives it back, so
        // the colour is read before, during and after. `before` has to be read while the button
        // has the focus, or it would be the painted colour.
        for (const Case& c : cases) {
            const QString name = QString::fromLatin1(c.widget->metaObject()->className());
            const QColor before = c.widget->palette().color(QPalette::Base);
            c.widget->setFocus();
            // Focus may sit on a widget inside the control, so being an ancestor of the focus
            // widget counts as well.
            QTRY_VERIFY2(c.widget->hasFocus() || c.widget->isAncestorOf(QApplication::focusWidget()), qPrintable(name));
            const QColor focused = c.widget->palette().color(QPalette::Base);
            if (c.painted)
                QVERIFY2(focused == kMoneyGreen, qPrintable(name));
            else
                QVERIFY2(focused == before, qPrintable(name));
            plainButton->setFocus();
            QTRY_VERIFY(plainButton->hasFocus());
            // The colour after must equal the one before, whatever it was; this holds for the
            // skipped controls too, which did not change at all.
            QVERIFY2(c.widget->palette().color(QPalette::Base) == before,
                     qPrintable(name + " " + c.widget->palette().color(QPalette::Base).name() + " " + before.name()));
        }
        // A control without a palette of its own goes back to inheriting one.
        QVERIFY(!cases[0].widget->testAttribute(Qt::WA_SetPalette));
        // The control that had its own palette gets its red back, and does not lose it the way the
        // others drop theirs.
        QCOMPARE(ownColour->palette().color(QPalette::Base), QColor(Qt::red));
    }

    // buildMessageBox only builds, so the box can be examined without being shown or waited for.
    // With no parent given, nothing else deletes it, and the unique_ptr takes it over.
    void messageBoxFromRequest()
    {
        MessageBoxRequest r;
        // A carriage return alone must come out as a line feed, in the text and in the details
        // alike: "linha 1\rlinha 2" becomes two lines.
        r.text = QStringLiteral("linha 1\rlinha 2");
        r.caption = QStringLiteral("Atenção");
        r.icon = MsgIcon::Warning;
        r.buttons = MsgButtons::YesNo;
        r.defaultAnswer = MsgAnswer::No;
        r.details = QStringLiteral("detalhe\rmais");
        // Has two effects on the box, both checked below: it blocks the application's other
        // windows, and it stays on top.
        r.systemModal = true;
        std::unique_ptr<QMessageBox> box(QtDialogService::buildMessageBox(r, nullptr));
        QCOMPARE(box->text(), QStringLiteral("linha 1\nlinha 2"));
        QCOMPARE(box->windowTitle(), QStringLiteral("Atenção"));
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        QCOMPARE(box->detailedText(), QStringLiteral("detalhe\nmais"));
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        QVERIFY(box->windowFlags() & Qt::WindowStaysOnTopHint);

        // Buttons and caption are left unset, to check the defaults: a single Ok button and the
        // program's name as title.
        MessageBoxRequest plain;
        plain.text = QStringLiteral("ok");
        plain.icon = MsgIcon::Error;
        plain.applicationStyle = true;
        std::unique_ptr<QMessageBox> okBox(QtDialogService::buildMessageBox(plain, nullptr));
        QCOMPARE(okBox->standardButtons(), QMessageBox::Ok);
        QCOMPARE(okBox->icon(), QMessageBox::Critical);
        QCOMPARE(okBox->windowTitle(), QStringLiteral("Verixan"));
    }

    // message() blocks in the box's own loop until there is an answer, so each press is armed as a
    // timer before the call and runs once the box is up.
    void messageBoxAnswers()
    {
        QtDialogService service;
        MessageBoxRequest r;
        r.text = QStringLiteral("Deseja Finalizar o Módulo?");
        r.buttons = MsgButtons::YesNo;
        r.defaultAnswer = MsgAnswer::No;
        struct Case {
            const char* name;
            std::function<void(QMessageBox*)> act;
            MsgAnswer expected;
        };
        // There is no cancel button here, so Esc has to count as "No". Enter gives "No" as well,
        // but for another reason: it takes the default answer.
        const std::vector<Case> cases = {
            {"Sim", [](QMessageBox* b) { b->button(QMessageBox::Yes)->click(); }, MsgAnswer::Yes},
            {"Não", [](QMessageBox* b) { b->button(QMessageBox::No)->click(); }, MsgAnswer::No},
            {"Enter takes the default", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }, MsgAnswer::No},
            {"Esc", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, MsgAnswer::No},
        };
        for (const Case& c : cases) {
            // Capturing the case by reference is sound because the timer fires inside message(),
            // in the same round of the loop.
            QTimer::singleShot(0, [&c] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    c.act(box);
            });
            QCOMPARE(service.message(r), c.expected);
        }
    }

    // The question with "Cancelar": Enter saves, Esc cancels.
    void messageBoxWithCancelAnswers()
    {
        QtDialogService service;
        MessageBoxRequest r;
        r.text = QStringLiteral("Deseja salvar a análise antes de fechar?");
        r.buttons = MsgButtons::YesNoCancel;
        // The default is "Yes" here, where the finish question has "No", so a stray Enter saves
        // the work instead of losing it.
        r.defaultAnswer = MsgAnswer::Yes;
        std::unique_ptr<QMessageBox> built(QtDialogService::buildMessageBox(r, nullptr));
        // The captions come from the program in Portuguese, with a shortcut letter on "Sim" and
        // "Não" and none on "Cancelar".
        QCOMPARE(built->button(QMessageBox::Yes)->text(), QStringLiteral("&Sim"));
        QCOMPARE(built->button(QMessageBox::No)->text(), QStringLiteral("&Não"));
        QCOMPARE(built->button(QMessageBox::Cancel)->text(), QStringLiteral("Cancelar"));
        QCOMPARE(built->defaultButton(), built->button(QMessageBox::Yes));
        struct Case {
            const char* name;
            std::function<void(QMessageBox*)> act;
            MsgAnswer expected;
        };
        // The rows differ from those of messageBoxAnswers in the two keys: once there is a cancel
        // button Esc means Cancel and no longer No, and Enter follows the new default, Yes.
        const std::vector<Case> cases = {
            {"Sim", [](QMessageBox* b) { b->button(QMessageBox::Yes)->click(); }, MsgAnswer::Yes},
            {"Não", [](QMessageBox* b) { b->button(QMessageBox::No)->click(); }, MsgAnswer::No},
            {"Cancelar", [](QMessageBox* b) { b->button(QMessageBox::Cancel)->click(); }, MsgAnswer::Cancel},
            {"Enter takes the default", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }, MsgAnswer::Yes},
            {"Esc", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, MsgAnswer::Cancel},
        };
        for (const Case& c : cases) {
            QTimer::singleShot(0, [&c] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    c.act(box);
            });
            QCOMPARE(service.message(r), c.expected);
        }
    }

    void fileFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        // The input is a description, a bar and the patterns; the result is Qt's form, with the
        // patterns in brackets. Each pattern appears as given and in lower case, so that "a.xml"
        // is offered also where file names are case-sensitive.
        QTest::newRow("described") << "XML|*.XML"
                                   << "XML (*.XML *.xml)";
        // Without a bar the pattern serves as its own description.
        QTest::newRow("pattern only") << "*.XSD"
                                      << "*.XSD (*.XSD *.xsd)";
        // Patterns separated by semicolons are doubled one by one and joined with spaces, so two
        // become four in the order given.
        QTest::newRow("several") << "Arquivos|*.XML;*.XSD"
                                 << "Arquivos (*.XML *.xml *.XSD *.xsd)";
        // An empty filter must not hide everything: it becomes one that shows all files.
        QTest::newRow("empty") << ""
                               << "Todos os arquivos (*)";
    }

    void fileFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(QtDialogService::qtNameFilter(filter), expected);
    }

    void waitDialogLifecycle()
    {
        // Not installed as the application's service: the test calls it directly, and the wait
        // dialog is reached through its static pointer, which is null when none exists.
        QtDialogService service;
        QVERIFY(!service.waitVisible());
        service.waitShow(QStringLiteral("Carregando XML..."));
        TfrmAguardeVista* dialog = TfrmAguardeVista::frmAguardeVista;
        QVERIFY(dialog);
        QVERIFY(service.waitVisible());
        QCOMPARE(dialog->size(), QSize(400, 100));
        QCOMPARE(dialog->lblCaption->text(), QStringLiteral("Carregando XML..."));
        QCOMPARE(dialog->palette().color(QPalette::Window), kMoneyGreen);
        // The bar stays hidden until a step reports progress.
        QVERIFY(dialog->Progress->isHidden());
        QVERIFY(QApplication::overrideCursor());
        // waitShow is called twice in this test and waitClose must still leave no override cursor.
        // Qt stacks these cursors, so the second show may not leave one more on the stack.
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

        // Keys do not close or change it.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(service.waitVisible());

        service.waitShow(QStringLiteral("Validando...")); // a second show reuses the one dialog
        QCOMPARE(TfrmAguardeVista::frmAguardeVista, dialog);
        service.waitCaption(QStringLiteral("Salvando Arquivo"));
        QCOMPARE(dialog->lblCaption->text(), QStringLiteral("Salvando Arquivo"));

        // The bar counts in thousandths of the total: 50 of 200 is a quarter, so the value is 250.
        service.waitProgress(50, 200, QStringLiteral("conta 50 de 200"));
        QVERIFY(dialog->Progress->isVisible());
        QCOMPARE(dialog->Progress->value(), 250);
        QCOMPARE(dialog->Lmens1->text(), QStringLiteral("conta 50 de 200"));
        service.waitProgress(60, 200, QStringLiteral("conta 60 de 200")); // too soon: not repainted
        QCOMPARE(dialog->Lmens1->text(), QStringLiteral("conta 50 de 200"));
        // A long action gives way before the figures, which stay whole.
        const QString longDetail =
            QStringLiteral("Validando com AUDESP_CONTASCONTABEIS_2024_A_PLANO_DE_CONTAS.xsd: 12,3 MB de 183,6 MB (6%)");
        // The last argument gets the report through although it follows close on the one before;
        // otherwise the text would still be the earlier one.
        dialog->reportProgress(12, 183, longDetail, true);
        // The part from the colon on is kept and the name before it is shortened, so the figures
        // can be read in a narrow label.
        QVERIFY(dialog->Lmens1->text().endsWith(QStringLiteral(": 12,3 MB de 183,6 MB (6%)")));
        QVERIFY(dialog->Lmens1->text().startsWith(QStringLiteral("Validando")));
        QVERIFY(QFontMetrics(dialog->Lmens1->font()).horizontalAdvance(dialog->Lmens1->text())
                <= dialog->Lmens1->width());
        // What the label had to cut remains available in full as its tooltip.
        QCOMPARE(dialog->Lmens1->toolTip(), longDetail);
        service.waitProgress(5, 0, {}); // unknown total
        // Repeats the report with the last argument true, since the service may hold back one that
        // comes so soon. With an unknown total the maximum becomes 0, which Qt draws as a busy
        // bar.
        dialog->reportProgress(5, 0, {}, true);
        QCOMPARE(dialog->Progress->maximum(), 0);

        // A question asked meanwhile is not covered by it: it steps aside
        // while the box is up and comes back once the box is answered.
        bool waitShownUnderBox = true;
        // The flag starts out true, so the test also fails if this never ran. Visibility is read
        // before the click, because the wait dialog comes back once the box is answered.
        QTimer::singleShot(0, [&waitShownUnderBox, dialog] {
            waitShownUnderBox = dialog->isVisible();
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Yes)->click();
        });
        MessageBoxRequest question;
        question.text = QStringLiteral("Deseja relamente limpar os dados inseridos da Conta Corrente?");
        question.buttons = MsgButtons::YesNo;
        QCOMPARE(service.message(question), MsgAnswer::Yes);
        QVERIFY(!waitShownUnderBox);
        QVERIFY(service.waitVisible());

        // Takes effect at once: the static pointer and the cursor are checked with no pass of the
        // event loop between.
        service.waitClose();
        QVERIFY(!TfrmAguardeVista::frmAguardeVista);
        QVERIFY(!service.waitVisible());
        QVERIFY(!QApplication::overrideCursor());
        service.waitClose(); // harmless when none is shown
    }

    void waitDialogOffersCancel()
    {
        QtDialogService service;
        struct Case {
            const char* name;
            std::function<void(TfrmAguardeVista*)> press;
        };
        const Case cases[] = {
            {"Cancelar", [](TfrmAguardeVista* d) { d->BtnCancelar->click(); }},
            {"Esc", [](TfrmAguardeVista* d) { QTest::keyClick(d, Qt::Key_Escape); }},
        };
        // Both rounds use the same service but a newly shown dialog, so the second one also shows
        // that neither the offer nor the request is carried over from the first.
        for (const Case& c : cases) {
            service.waitShow(QStringLiteral("Gerando PDF..."));
            TfrmAguardeVista* dialog = TfrmAguardeVista::frmAguardeVista;
            QVERIFY(dialog->BtnCancelar->isHidden()); // only a step that can stop offers it
            service.waitOfferCancel();
            QVERIFY2(dialog->BtnCancelar->isVisible(), c.name);
            QCOMPARE(dialog->BtnCancelar->text(), QStringLiteral("Cancelar"));
            // The dialog has to take clicks and keys now while the other windows stay blocked, so
            // that the cancel button is what can be used.
            QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
            QVERIFY(!service.waitCancelRequested());
            c.press(dialog);
            QVERIFY2(service.waitCancelRequested(), c.name);
            // The step's next progress does not hide that it is stopping.
            dialog->reportProgress(3, 10, QStringLiteral("Página 3 de 10"), true);
            // The report above was a forced one, so the text stays because of the cancelling and
            // not because the report came too soon.
            QCOMPARE(dialog->Lmens1->text(), QStringLiteral("Cancelando..."));
            service.waitClose();
            // Closing clears the request; otherwise the next step would find itself cancelled
            // before it began.
            QVERIFY(!service.waitCancelRequested());
        }
    }

    // A long step on the real wait dialog: the body runs on another thread
    // while this one goes on through its event loop (counted in passes of a
    // timer, and paints of the dialog), and "Cancelar", or the program being
    // asked to end, stops it at its next look.
    void longStepRunsBesideTheEventLoopUntilStopped()
    {
        QtDialogService service;
        // LongStep::run is handed no service, so it has to find this one through the installed
        // pointer.
        installDialogService(&service);
        struct Case {
            const char* name;
            std::function<void()> stop;
        };
        // The two ways to stop a step: the button in the dialog, and a request to end the
        // program's loop while the step is still running.
        const Case cases[] = {
            {"Cancelar", [] { QTest::mouseClick(TfrmAguardeVista::frmAguardeVista->BtnCancelar, Qt::LeftButton); }},
            {"program ends", [] { QCoreApplication::exit(0); }},
        };
        for (const Case& c : cases) {
            std::atomic<int> passes{0};
            int paints = 0;
            // The body on the worker sets this and `lookedInTime`; they are read here after run()
            // has ended, so they need no lock.
            std::thread::id worker;
            bool stopped = false;
            bool lookedInTime = true;
            EventCounter counter(QEvent::Paint, &paints);
            QTimer ticker;
            // An interval of 0 fires once per pass of the event loop, so the count of ticks shows
            // that the loop keeps turning while the body works.
            ticker.setInterval(0);
            connect(&ticker, &QTimer::timeout, [&] {
                // The equality makes the stop happen once, at the 20th pass, however many passes
                // follow.
                if (++passes == 20)
                    c.stop();
            });
            // The step starts from the main loop, as a click would start it.
            QTimer::singleShot(0, [&] {
                service.waitShow(QStringLiteral("Carregando XML..."));
                TfrmAguardeVista::frmAguardeVista->installEventFilter(&counter);
                ticker.start();
                try {
                    LongStep::run({"executar o teste", true}, [&](LongStep& step) {
                        worker = std::this_thread::get_id();
                        // Bounded, so that a loop that stopped turning fails the test instead of hanging it.
                        for (int i = 0; i < 20000 && !step.cancelRequested(); ++i) {
                            step.progress(i, 0, QStringLiteral("Lendo"));
                            // With at least 1 ms per turn, the 20000 turns give the stop some 20
                            // seconds to arrive.
                            std::this_thread::sleep_for(std::chrono::milliseconds(1));
                        }
                        // Tells a loop that ended on the request from one that ran out of turns.
                        // It has to be noted before the next line, which throws when the step was
                        // cancelled.
                        lookedInTime = step.cancelRequested();
                        step.stopIfCancelled();
                    });
                } catch (const OperationCancelled&) {
                    // The exception is thrown on the worker and caught here, so run() has to carry
                    // it over to the thread that called it.
                    stopped = true;
                }
                ticker.stop();
                service.waitClose();
                // Ends the exec() below. In the second case the end was requested already, and the
                // code is 0 either way.
                QCoreApplication::exit(0);
            });
            QCOMPARE(QCoreApplication::exec(), 0);
            QVERIFY2(stopped, c.name);
            QVERIFY2(lookedInTime, c.name);
            // A default id would mean that the body never ran, and an id equal to this thread's
            // that it ran without a worker.
            QVERIFY2(worker != std::thread::id() && worker != std::this_thread::get_id(), c.name);
            QVERIFY2(passes >= 20, c.name);
            QVERIFY2(paints > 0, c.name);
            QVERIFY(!service.waitVisible());
        }
        // Replaces the local service before it goes out of scope.
        installDialogService(&scripted_);
    }

    // While a long step has nothing new to tell, the wait dialog's bar is a
    // busy indicator that the style keeps moving (paints of the bar with no
    // report in between); a share of a known total turns it back into a
    // percentage bar; the end of the step leaves no busy bar behind. In the
    // program's style and in the Windows one.
    void longStepWithoutProgressKeepsTheBarMoving()
    {
        QtDialogService service;
        installDialogService(&service);
        // The name is kept and not the pointer, because setStyle takes ownership of the new style
        // and deletes the earlier one it owned.
        const QString styleBefore = QApplication::style()->name();
        for (const char* styleName : {"Fusion", "Windows"}) {
            QStyle* style = QStyleFactory::create(QString::fromLatin1(styleName));
            QVERIFY2(style, styleName);
            QApplication::setStyle(style);
            service.waitShow(QStringLiteral("Efetuando Análise"));
            TfrmAguardeVista* dialog = TfrmAguardeVista::frmAguardeVista;
            QProgressBar* bar = dialog->Progress;
            // Written by the paint callback on this thread and read by the body on the worker,
            // hence the atomics.
            std::atomic<int> busyPaints{0};
            std::atomic<bool> shareShown{false};
            // Sorts each paint by what the bar is about to draw: a busy indicator, or exactly a
            // quarter, 250 of 1000, which is what 1 of 4 gives.
            PaintWatch watch([&] {
                if (dialog->barBusy())
                    ++busyPaints;
                else if (bar->maximum() == 1000 && bar->value() == 250)
                    shareShown = true;
            });
            bar->installEventFilter(&watch);
            // Bounded, so that a bar that stopped moving fails the test instead of hanging it.
            const auto waitFor = [](const std::function<bool()>& seen) {
                for (int i = 0; i < 10000 && !seen(); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return seen();
            };
            bool moved = false;
            bool backToShare = false;
            LongStep::run({"executar o teste", false}, [&](LongStep& step) {
                // Nothing has been reported yet, so the paints can come only from the animation.
                // Three are asked for, since a single one might be just the first drawing of the
                // bar.
                moved = waitFor([&] { return busyPaints >= 3; });
                step.progress(1, 4, QStringLiteral("Inserindo Informações: 1 de 4 linhas (25%)"));
                backToShare = waitFor([&] { return shareShown.load(); });
            });
            QVERIFY2(moved, styleName);
            QVERIFY2(backToShare, styleName);
            // The dialog belongs to the caller's waitShow and outlives the step, so it can be
            // checked that the step left it at rest.
            QVERIFY2(!dialog->barBusy(), styleName);
            QVERIFY2(!dialog->stepRunning(), styleName);
            // A step that told nothing leaves the bar as it found it.
            busyPaints = 0;
            // A hidden bar is the state to be restored: the step has to show it to be busy and
            // hide it again at its end. The count starts again from zero, so the paints of the
            // first step do not count here.
            bar->hide();
            LongStep::run({"executar o teste", false},
                          [&](LongStep&) { moved = waitFor([&] { return busyPaints >= 3; }); });
            QVERIFY2(moved, styleName);
            QVERIFY2(bar->isHidden(), styleName);
            // Taken off before the dialog is closed, because the callback uses the dialog and its
            // bar.
            bar->removeEventFilter(&watch);
            service.waitClose();
        }
        // Without this the tests that follow would run in the last style tried.
        QApplication::setStyle(QStyleFactory::create(styleBefore));
        installDialogService(&scripted_);
    }

    // A long step whose caller shows no wait dialog has one, with its design
    // caption and a busy bar, for as long as it runs.
    void longStepWithoutWaitDialogShowsOne()
    {
        QtDialogService service;
        installDialogService(&service);
        // A dialog left over from an earlier test would make the rest of this one pass for the
        // wrong reason.
        QVERIFY(!TfrmAguardeVista::frmAguardeVista);
        QString caption;
        bool busy = false;
        std::atomic<bool> seen{false};
        // Ticks on this thread while LongStep::run keeps its event loop going, since the dialog
        // exists just for that time and cannot be examined afterwards.
        QTimer look;
        look.setInterval(0);
        connect(&look, &QTimer::timeout, [&] {
            TfrmAguardeVista* dialog = TfrmAguardeVista::frmAguardeVista;
            // Takes the first moment at which the dialog is visible and busy, and ignores later
            // ones. `seen` is the one value shared with the worker and so is atomic; the caption
            // and the flag stay on this thread.
            if (!seen && dialog && dialog->isVisible() && dialog->barBusy()) {
                caption = dialog->lblCaption->text();
                busy = true;
                seen = true;
            }
        });
        look.start();
        // The body does nothing but wait to be seen, for about 10 seconds at most, so the step
        // lasts long enough for a look.
        LongStep::run({"executar o teste", false}, [&](LongStep&) {
            for (int i = 0; i < 10000 && !seen; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        look.stop();
        QVERIFY(busy);
        QCOMPARE(caption, QStringLiteral("Aguarde..."));
        // The step opened the dialog, so the step must also close it, and the wait cursor with it,
        // before run() returns.
        QVERIFY(!TfrmAguardeVista::frmAguardeVista);
        QVERIFY(!QApplication::overrideCursor());
        installDialogService(&scripted_);
    }

    // The bar's share during a step: the first report at once, later ones
    // reached a look at a time, never beyond what was told.
    void waitBarGlidesTowardTheShareTold()
    {
        // Worked through for "half the rest at the next": told 0, one look, told 400; the next
        // look covers half of 400 and shows 200, and the one after it half of the remaining 200
        // and shows 300. For {0, 4} half would be 2, below the least move of 3, so 3 is shown; the
        // look after that stops at 4 and not at 6.
        struct Case {
            const char* name;
            std::vector<int> told; // told in turn, one look between two
            int looks;             // looks after the last
            int shown;
        };
        // A bar of 400 pixels: 3 per mille is its least move.
        const Case cases[] = {
            {"first share at once", {250}, 0, 250},
            {"halfway at a look", {0, 400}, 0, 200},
            {"half the rest at the next", {0, 400}, 1, 300},
            {"at least a pixel", {0, 4}, 0, 3},
            {"never beyond", {0, 4}, 3, 4},
            {"a lower share at once", {0, 800, 100}, 0, 100},
            {"out of range held in", {-5, 2000}, 40, 1000},
        };
        for (const Case& c : cases) {
            WaitBarGlide glide(400);
            for (size_t i = 0; i < c.told.size(); ++i) {
                if (i > 0)
                    glide.look();
                glide.told(c.told[i]);
            }
            // Where more than one share was told, one look is added to those in the table, so
            // "halfway at a look" has 0 there and still gets the look that brings it to 200. A
            // single share gets none, which proves that the first one is shown at once.
            for (int i = 0; i < c.looks + (c.told.size() > 1 ? 1 : 0); ++i)
                glide.look();
            QVERIFY2(glide.shown() == c.shown,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name)).arg(glide.shown())));
        }
        WaitBarGlide glide(400);
        glide.told(0);
        glide.told(900);
        // look() returns whether the bar moved. It does here, part of the way to 900; after
        // catchUp() has gone the rest there is nothing left to move, so the last look returns
        // false.
        QVERIFY(glide.look());
        glide.catchUp();
        QCOMPARE(glide.shown(), 900);
        QVERIFY(!glide.look());
    }

    void waitDialogFreedWithItsOwner()
    {
        auto* owner = new QWidget;
        // The pointer is not kept because the owner deletes its child. The dialog's destruction
        // must also clear the static pointer, or waitShow would go on using a dialog that is gone.
        new TfrmAguardeVista(owner);
        QVERIFY(TfrmAguardeVista::frmAguardeVista);
        delete owner;
        QVERIFY(!TfrmAguardeVista::frmAguardeVista);
    }

    // In Qt an exit asked for before exec() has no effect on the loop that starts later, so the
    // service has to remember the request and carry it out once the loop runs.
    void endRequestBeforeTheLoopEndsIt()
    {
        QtDialogService service;
        service.requestApplicationEnd();
        QVERIFY(service.applicationEndRequested());
        QTimer watchdog;
        bool timedOut = false;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [&timedOut] {
            timedOut = true;
            // Ends with 1 so that the timeout cannot be mistaken for the requested end, which
            // gives 0.
            QCoreApplication::exit(1);
        });
        watchdog.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!timedOut);
    }

    // The exception has to be caught around the delivery of the event, in the application object
    // made in main(), and turned into a box. If it got through, sendEvent would throw into this
    // test.
    void errorInEventHandlerIsReportedAndLoopGoesOn()
    {
        FailingObject target;
        QEvent e(QEvent::User);
        QCoreApplication::sendEvent(&target, &e);
        QStringList shown = scripted_.messageTexts();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(QStringLiteral("falha no comando de teste")), qPrintable(shown[0]));
        // The second failure comes through the queue, as most events do. Qt deletes a posted event
        // itself, so this one is allocated, while the one sent directly may live on the stack.
        QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        // Two boxes by now: the first failure switched off neither the reporting nor the delivery
        // of events.
        QCOMPARE(scripted_.messages.size(), size_t(2));
    }

    void screenshotTourSavesEveryStep()
    {
        install();
        TDM dm;
        DataModuleConnection handlerConnection(dm); // as start-up hands it to the handler
        TFrmCompara w;
        w.resize(1084, 760);
        w.show();
        QTemporaryDir out;
        bool extraRan = false;
        // Steps are registered on the class and not on one tour, and have to be there before
        // run(). This one uses the context to save a picture of its own.
        ScreenshotTour::addStep(QStringLiteral("extra"), [&extraRan](ScreenshotTour::Context& c) {
            extraRan = true;
            c.save(&c.main, QStringLiteral("extra"));
        });
        ScreenshotTour::addStep(QStringLiteral("falha"),
                                [](ScreenshotTour::Context&) { throw std::runtime_error("etapa quebrada"); });
        ScreenshotTour tour(w, out.path());
        // run() returns the number of failed steps; the step that throws must neither end the tour
        // nor escape from it.
        QCOMPARE(tour.run(), 1); // only the failing step counts; the others still ran
        QVERIFY(extraRan);
        for (const char* name : {"01-principal", "02-ajuda", "03-aguarde", "04-contabil", "05-corrente", "extra"}) {
            QImage picture(out.filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
            QVERIFY2(!picture.isNull(), name);
            // A loadable file could still be a picture of next to nothing, so a least size is
            // asked for too.
            QVERIFY2(picture.width() > 100 && picture.height() > 50, name);
        }
        // The tour opened a wait dialog and comparisons for its pictures, and must leave neither
        // behind.
        QVERIFY(!TfrmAguardeVista::frmAguardeVista);
        QVERIFY(!w.openChild());
        // The demo comparisons are let go without being saved.
        QVERIFY(!scripted_.messageTexts().contains(QStringLiteral("Deseja salvar a análise antes de fechar?")));
    }

    // Enter answers the box also once its details are shown.
    void enterClosesTheBoxWithDetailsShown()
    {
        QtDialogService service;
        MessageBoxRequest r;
        r.text = QStringLiteral("Arquivo inválido! \rLINHA:21");
        r.details = QStringLiteral("Linha 21, posição 27: ...\nLinha 30, posição 5: ...");
        r.icon = MsgIcon::Warning;
        bool detailsShown = false;
        QPointer<QMessageBox> open;
        // Waits 100 ms so that the box is up and laid out before its buttons are clicked.
        QTimer::singleShot(100, this, [&] {
            open = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!open)
                return;
            // The button that unfolds the details is found by its role, as its caption is
            // translated.
            for (QAbstractButton* b : open->buttons())
                if (open->buttonRole(b) == QMessageBox::ActionRole)
                    QTest::mouseClick(b, Qt::LeftButton);
            // Noted before Enter is sent, because the box is gone afterwards.
            auto* details = open->findChild<QTextEdit*>();
            detailsShown = details && details->isVisible();
            QTest::keyClick(open, Qt::Key_Return);
            // Still there after a while: closed, so the test goes on. The
            // box is the timer's context, so a box already gone cancels it.
            QTimer::singleShot(200, open.data(), [box = open] {
                if (box)
                    box->done(QMessageBox::Cancel);
            });
        });
        const MsgAnswer answer = service.message(r);
        QVERIFY(detailsShown);
        // Enter must answer with Ok, the one button a request has by default, and not fold the
        // details away again.
        QCOMPARE(answer, MsgAnswer::Ok);
    }

    // The open dialog starts in the installation's samples, wide enough to
    // tell their long names apart.
    void openDialogStartsInTheSamplesAndShowsWholeNames()
    {
        const QString prog = install();
        const QString samples = prog + QStringLiteral("exemplos");
        QVERIFY(QDir().mkpath(samples));
        // The two names differ only in their last word, so a column that cut them off would show
        // two files that look alike.
        const QStringList names{QStringLiteral("Balancete_conta_corrente_marco_2024_aceito.xml"),
                                QStringLiteral("Balancete_conta_corrente_marco_2024_gerado.xml")};
        for (const QString& n : names)
            test::writeFile(samples + QLatin1Char('/') + n, "<x/>");
        QtDialogService service;
        QString folder;
        int width = 0, nameColumn = 0, needed = 0;
        QTimer::singleShot(300, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            folder = dialog->directory().absolutePath();
            width = dialog->width();
            // Looks for the list by the name it has inside Qt's own file dialog, so the test
            // relies on that dialog being used and not one of the system's. Column 0 holds the
            // file names.
            if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
                nameColumn = list->header()->sectionSize(0);
                for (const QString& n : names)
                    needed = std::max(needed, list->fontMetrics().horizontalAdvance(n) + 40); // with the icon
            }
            // Rejecting lets openFile return; the result then counts as false, meaning that no
            // file was chosen.
            dialog->reject();
        });
        QVERIFY(!service.openFile(QStringLiteral("Arquivos XML|*.xml"), QString()));
        QCOMPARE(folder, QDir(samples).absolutePath());
        QVERIFY2(width >= 900, qPrintable(QString::number(width)));
        // `needed` starts at 0 and stays there if the list was not found, and 0 >= 0 would pass;
        // the second condition rules that out.
        QVERIFY2(nameColumn >= needed && needed > 0, qPrintable(QStringLiteral("%1 < %2").arg(nameColumn).arg(needed)));
    }

    // Closing the frame by its title bar asks what the exit button asks.
    void titleBarCloseAsksTheExitQuestion()
    {
        install();
        TDM dm;
        DataModuleConnection handlerConnection(dm); // as start-up hands it to the handler
        TFrmCompara w;
        w.show();
        scripted_.queueAnswer(MsgAnswer::No);
        // close() sends the same close event as the title bar's button. Answered "No", the event
        // is refused: close() returns false and the window stays visible.
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        QCOMPARE(scripted_.messageTexts(), QStringList{QStringLiteral("Deseja Finalizar o Módulo?")});
        QCOMPARE(scripted_.messages[0].request.defaultAnswer, MsgAnswer::No);
        scripted_.queueAnswer(MsgAnswer::Yes);
        QVERIFY(w.close());
    }

    // The white exit glyph keeps a dark ground under the pointer.
    void exitGlyphStaysVisibleOnHover()
    {
        install();
        TDM dm;
        DataModuleConnection handlerConnection(dm); // as start-up hands it to the handler
        TFrmCompara w;
        w.show();
        // Gives the share of pixels whose grey value is above the threshold, from 0 to 1: 40 light
        // pixels in a button of 40 by 20 make 0.05.
        auto brightShare = [](const QImage& img, int threshold) {
            int bright = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    bright += qGray(img.pixel(x, y)) > threshold;
            return double(bright) / double(img.width() * img.height());
        };
        const QImage normal = w.btnsair->grab().toImage();
        // Sets the hover state by hand, so the result does not depend on where the mouse pointer
        // happens to be. The attribute and the event come before the second picture is taken.
        w.btnsair->setAttribute(Qt::WA_UnderMouse, true);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(w.btnsair, &enter);
        const QImage hover = w.btnsair->grab().toImage();
        // At least 2% light pixels shows that the glyph is drawn at all; the ratios below would
        // say little about a button without one.
        QVERIFY(brightShare(normal, 200) > 0.02);
        // The glyph is as visible as before: about as many light pixels, on a ground that stays dark.
        QVERIFY2(brightShare(hover, 200) < 2 * brightShare(normal, 200),
                 qPrintable(QString::number(brightShare(hover, 200))));
        // Together the two bounds keep the share between half and double: from 0.05 it may go to
        // anything between 0.025 and 0.10. A light ground would go far above that, and a vanished
        // glyph below it.
        QVERIFY2(brightShare(hover, 200) > 0.5 * brightShare(normal, 200),
                 qPrintable(QString::number(brightShare(hover, 200))));
    }

    // Without the settings file the last box says which file is missing and where it was looked for.
    void missingSettingsFileIsNamed()
    {
        const QString prog = install();
        // The check also proves that the file was there to begin with, so what follows is due to
        // its removal.
        QVERIFY(QFile::remove(prog + QStringLiteral("KORU.INI")));
        TDM dm;
        DataModuleConnection handlerConnection(dm); // as start-up hands it to the handler
        TFrmCompara w;
        const QStringList shown = scripted_.messageTexts();
        QVERIFY(shown.size() >= 2);
        QVERIFY(shown.contains(QStringLiteral("Erro ao Efetuar a Conexao com a Base de Dados!")));
        // The folder is shown with the system's separators, so the expected text converts it as
        // well.
        QCOMPARE(shown.last(),
                 QStringLiteral("Arquivo de configuração KORU.INI não encontrado. Procurado em: %1")
                     .arg(QDir::toNativeSeparators(prog)));
        // The connection may fail more than once on the way, but the missing file is to be named a
        // single time.
        QCOMPARE(shown.count(shown.last()), 1);
    }

    // Qt's own texts come in Portuguese; the program's captions stay its own.
    void qtTextsInPortuguese_data()
    {
        // A row without an expected text asks just that the source was translated, leaving the
        // wording to Qt's own translation.
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        QTest::newRow("file dialog: date") << "QFileSystemModel"
                                           << "Date Modified" << QString();
        QTest::newRow("file dialog: name") << "QFileSystemModel"
                                           << "Name"
                                           << "Nome";
        QTest::newRow("buttons: cancel") << "QPlatformTheme"
                                         << "Cancel"
                                         << "Cancelar";
        QTest::newRow("print dialog") << "QPrintDialog"
                                      << "Print"
                                      << "Imprimir";
        QTest::newRow("message box details") << "QMessageBox"
                                             << "Show Details..." << QString();
    }

    void qtTextsInPortuguese()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        // Looks the text up as Qt's classes do, by context and source. Without a translation the
        // source itself comes back, which is why the next check compares with it.
        const QString shown =
            QCoreApplication::translate(context.toLatin1().constData(), source.toLatin1().constData());
        QVERIFY2(shown != source, qPrintable(shown));
        if (!expected.isEmpty())
            QCOMPARE(shown, expected);
        // Numbers and dates follow the system's language, and Portuguese steps in where the system
        // has none set, the plain "C" locale.
        QCOMPARE(QLocale().language(),
                 QLocale::system().language() == QLocale::C ? QLocale::Portuguese : QLocale::system().language());
    }

    void shellOptions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("remaining");
        // The option is accepted for a folder that exists, and the temporary folder is one that
        // does on each system.
        const QString tmp = QDir::tempPath();
        QTest::newRow("none") << QStringList{"verixduo"} << true << QStringList{"verixduo"};
        // The option and its value are taken out together, and the remaining arguments keep their
        // order, the program's name first.
        QTest::newRow("switches keep their places")
            << QStringList{"verixduo", "--pasta-programa", tmp, "x", "design", "ignorapk"} << true
            << QStringList{"verixduo", "x", "design", "ignorapk"};
        QTest::newRow("folder missing") << QStringList{"verixduo", "--pasta-programa"} << false << QStringList{};
        // Another option after the switch is not taken for its value, so "--screenshots" does not
        // become a folder.
        QTest::newRow("option for value")
            << QStringList{"verixduo", "--pasta-programa", "--screenshots", "d"} << false << QStringList{};
        QTest::newRow("folder does not exist")
            << QStringList{"verixduo", "--pasta-programa", "/nao/existe/verixan"} << false << QStringList{};
    }

    void shellOptions()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, ok);
        QFETCH(QStringList, remaining);
        ShellOptions o = ShellOptions::parse(args);
        QCOMPARE(o.ok(), ok);
        // A refusal must explain itself and must not leave a half-set folder behind. The remaining
        // arguments are not compared then, so those rows leave them empty.
        if (!ok) {
            QVERIFY(!o.error.isEmpty());
            QVERIFY(o.programFolder.isEmpty());
            return;
        }
        QCOMPARE(o.remaining, remaining);
    }

    // A step asks the application to end, then asks a question: the
    // question is shown and answered, and the loop ends after the step.
    void endRequestWaitsForTheStepToEnd()
    {
        QtDialogService service;
        installDialogService(&service);
        // Starts as an answer that this yes/no question cannot give, so the final "Yes" proves
        // that the box was answered.
        MsgAnswer answer = MsgAnswer::Cancel;
        bool boxShown = false;
        // Answers the question once its box is up.
        QTimer answerer;
        // Looks every 10 ms instead of once, as the moment the box appears is not known, and stops
        // itself at the first box found.
        answerer.setInterval(10);
        connect(&answerer, &QTimer::timeout, qApp, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                answerer.stop();
                boxShown = true;
                box->button(QMessageBox::Yes)->click();
            }
        });
        QTimer::singleShot(0, qApp, [&] {
            // The order is the point of the test: the end is requested, pending messages get a
            // chance to carry it out too early, and only then is the question asked. Its own event
            // loop must still wait for the answer.
            dialogs().requestApplicationEnd();
            dialogs().processMessages(); // the step lets pending messages run
            answerer.start();
            MessageBoxRequest q;
            q.text = QStringLiteral("Deseja realmente Limpar os Dados?");
            q.buttons = MsgButtons::YesNo;
            q.defaultAnswer = MsgAnswer::No;
            answer = dialogs().message(q);
        });
        QTimer guard;
        guard.setSingleShot(true);
        // Ends with 99 so that running out of time cannot pass for the requested end, which gives
        // 0.
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
        guard.start(10000);
        const int code = QApplication::exec();
        // Comes before the checks, because a failing one returns at once and the local service
        // goes with it.
        installDialogService(nullptr);
        QCOMPARE(code, 0); // ended by the request, not by the guard
        QVERIFY(boxShown);
        QCOMPARE(answer, MsgAnswer::Yes);
    }

    // The screenshot tool takes the program folder as the program does, and
    // the pictures' folder as its one argument.
    void screenshotOptions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("outDir"); // as given (the tool makes it absolute); empty: refused
        const QString tmp = QDir::tempPath();
        QTest::newRow("folder and pictures")
            << QStringList{"verix-screenshots", "--pasta-programa", tmp, "/tmp/imagens"}
            << QStringLiteral("/tmp/imagens");
        // The program folder is optional; the pictures' folder is not, and exactly one has to be
        // given.
        QTest::newRow("pictures only") << QStringList{"verix-screenshots", "/tmp/imagens"}
                                       << QStringLiteral("/tmp/imagens");
        QTest::newRow("no pictures folder") << QStringList{"verix-screenshots", "--pasta-programa", tmp} << QString();
        QTest::newRow("two folders") << QStringList{"verix-screenshots", "a", "b"} << QString();
        // An unknown option is refused and not taken for the name of the pictures' folder.
        QTest::newRow("unknown option") << QStringList{"verix-screenshots", "--screenshots"} << QString();
        QTest::newRow("program folder missing")
            << QStringList{"verix-screenshots", "--pasta-programa", "/nao/existe/verixan", "/tmp/imagens"} << QString();
    }

    void screenshotOptions()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, outDir);
        const ScreenshotOptions o = ScreenshotOptions::parse(args);
        QCOMPARE(o.ok(), !outDir.isEmpty());
        // "/tmp/imagens" is absolute on the current drive on Windows ("Z:/tmp/imagens" under Wine).
        QCOMPARE(o.outDir, outDir.isEmpty() ? QString() : QFileInfo(outDir).absoluteFilePath());
        // A refused command line must give a reason and leave the program folder empty, as for the
        // program's own options.
        if (!o.ok())
            QVERIFY(!o.error.isEmpty() && o.programFolder.isEmpty());
    }

    // A PDF is written on a worker while the thread that asked for it goes
    // on taking its events: the first row waits until that thread has made
    // some passes of its loop. "Cancelar" in the wait dialog stops the
    // writing and leaves the earlier file as it was, with nothing beside it.
    void pdfIsWrittenOnAWorkerWhileEventsGoOnAndCancelStopsIt()
    {
        QtDialogService service;
        DialogServiceScope scope(service);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString pdf = folder.filePath(QStringLiteral("r.pdf"));

        constexpr int kPasses = 20;
        // Released by this thread after its passes and awaited by the first row. If the report
        // were written on this thread, the timer could not tick during that wait, and too few
        // passes would have been counted at the end.
        QSemaphore passesMade;
        bool waitForPasses = true; // changed between the writings only
        int rows = 40;
        // Set by moveTo and read by the item's value: the engine moves the source to a row and
        // then asks the items for their text.
        int current = -1;
        ReportEngine engine;
        // With 25 mm for each row, 40 rows take 1000 mm, more than three times the height of an A4
        // page, so even the first report has several pages.
        engine.detail.heightMm = 25;
        ReportItem account;
        account.mm = QRectF(2, 2, 60, 5);
        account.font = QFont(QStringLiteral("Arial"));
        account.font.setPointSize(8);
        account.value = [&] {
            // Holds back row 0 of the first report and nothing else. The limit of 120000 ms is two
            // minutes.
            if (current == 0 && waitForPasses)
                passesMade.tryAcquire(1, 120000); // a safety net only: the passes come long before
            return QStringLiteral("CONTA %1").arg(current);
        };
        engine.detail.items.push_back(account);
        ReportSource source;
        // Reads `rows` at the time of the call, so the same source serves the short report first
        // and the long one later.
        source.rowCount = [&] { return rows; };
        source.moveTo = [&](int i) { current = i; };

        int passes = 0;
        bool pressed = false;
        QTimer tick;
        tick.setInterval(0);
        connect(&tick, &QTimer::timeout, this, [&] {
            // The count comes first in the condition, so passes are counted in the second writing
            // too; the release happens once, at the 20th pass of the first.
            if (++passes == kPasses && waitForPasses)
                passesMade.release();
            // Once the first pages are on their way, the user presses "Cancelar".
            TfrmAguardeVista* wait = TfrmAguardeVista::frmAguardeVista;
            // Presses once, in the second writing, and not before the dialog offers cancelling and
            // more than 20 passes have gone by, so that the writing is under way.
            if (!waitForPasses && !pressed && wait && wait->cancelOffered() && passes > kPasses) {
                pressed = true;
                wait->BtnCancelar->click();
            }
        });
        tick.start();
        {
            // Lives in a block of its own so that the wait dialog is closed before the file is
            // examined and before the second writing opens another.
            WaitGuard wait(QStringLiteral("Gerando PDF..."), true);
            engine.writePdf(pdf, source);
        }
        QVERIFY(passes >= kPasses);
        // Kept in full as the reference for the comparison after the cancelled writing.
        const QByteArray whole = test::readFile(pdf);
        QVERIFY(whole.startsWith("%PDF"));

        // A report far longer than the time the press takes to reach it.
        waitForPasses = false;
        rows = 100000;
        // Counts again from zero, or the passes of the first writing would let the press come at
        // once.
        passes = 0;
        bool cancelled = false;
        try {
            WaitGuard wait(QStringLiteral("Gerando PDF..."), true);
            engine.writePdf(pdf, source);
        } catch (const OperationCancelled&) {
            cancelled = true;
        }
        tick.stop();
        // Separates a button that was never pressed from a press that did not stop the writing.
        QVERIFY(pressed);
        QVERIFY(cancelled);
        // Same path, same bytes: the cancelled report must not have touched the finished one.
        QCOMPARE(test::readFile(pdf), whole);
        // Hidden files are listed too, so a temporary file left beside the report would show up.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("r.pdf")});
    }
};

// Written out instead of using Qt's ready-made test main, because the tests need the program's own
// application object: it is what reports an exception thrown in an event handler.
int main(int argc, char** argv)
{
    // Comes before the test object, as widgets and event loops need an application. Being declared
    // first, it is also destroyed last.
    VerixanApplication app(argc, argv);
    TstShell t;
    // The result is the number of failed tests, so a run without failures exits with 0.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_shell.moc"
