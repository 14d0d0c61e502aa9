// The application shell: start-up against a test installation, the main
// window's commands, the dialogs, the dialog service and the focus colour.
#include "core/Errors.h"
#include "core/ProgramFolder.h"
#include "data/TDM.h"
#include "dialogs/ScriptedDialogService.h"
#include "errors/TfrmAppException.h"
#include "shell/FocusColour.h"
#include "shell/FrmAguardeVista.h"
#include "shell/FrmAjuda.h"
#include "shell/FrmCompara.h"
#include "shell/QtDialogService.h"
#include "shell/ScreenshotTour.h"
#include "shell/ShellOptions.h"
#include "shell/ShellPictures.h"
#include "shell/VerixanApplication.h"
#include "support/TestSupport.h"
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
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
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

using namespace vx;

namespace {

const QColor kMoneyGreen(192, 220, 192);

// An event whose handler fails, as a command that raises an error would.
class FailingObject : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw AppError("falha no comando de teste");
        return QObject::event(e);
    }
};

} // namespace

class TstShell : public QObject {
    Q_OBJECT

private:
    ScriptedDialogService scripted_;
    std::unique_ptr<QTemporaryDir> dir_;

    // A program folder with (or without) the year's database, the program
    // folder override pointing at it and a clean dialog record.
    QString install(bool withDatabase = true)
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QString prog = test::makeInstallation(dir_->path(), QStringLiteral("2024"), withDatabase);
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
    void init()
    {
        installDialogService(&scripted_);
        scripted_.clear();
    }

    void cleanup()
    {
        installDialogService(nullptr);
        ProgramFolder::setOverride({});
        TfrmAppException::uninstall();
        dir_.reset();
    }

    void startupFillsStatusPanes()
    {
        install();
        TDM dm;
        TFrmCompara w;
        QCOMPARE(w.SpExerc->text(), QStringLiteral("Exerc: 2024"));
        QCOMPARE(w.SpVrs->text(), QStringLiteral("Vrs: 8.25.25.10"));
        QCOMPARE(w.SpCli->text(), QStringLiteral("Liberado para PREF. MUNICIPAL DE SÃO JOSÉ DO VALE"));
        QCOMPARE(w.windowTitle(), QStringLiteral("FrmCompara")); // no program file in the folder
        QVERIFY2(scripted_.messages.empty(), qPrintable(scripted_.messageTexts().join(" | ")));
        QVERIFY(!scripted_.applicationEndRequested());
    }

    void failedConnectionAsksToEnd()
    {
        install(false);
        TDM dm;
        TFrmCompara w;
        const QString ours = QStringLiteral("Erro ao Efetuar a Conexao com a Base de Dados!");
        QStringList shown = scripted_.messageTexts();
        int at = shown.indexOf(ours);
        QVERIFY2(at >= 0, qPrintable(shown.join(" | ")));
        QCOMPARE(shown.count(ours), 1);
        const auto& box = scripted_.messages[size_t(at)].request;
        QCOMPARE(box.caption, QStringLiteral("Erro"));
        QCOMPARE(box.icon, MsgIcon::Error);
        QCOMPARE(box.buttons, MsgButtons::Ok);
        // In order: the before-connect step's own message, ours, then the
        // second try (re-opening the entity table) runs the before-connect
        // step again and its failure is reported by the exception handler.
        QCOMPARE(at, 1);
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown[2], shown[0]);
        QVERIFY(!shown[3].isEmpty());
        QVERIFY(scripted_.applicationEndRequested());
        QCOMPARE(w.SpExerc->text(), QString());
        QCOMPARE(w.SpCli->text(), QString());
    }

    void exitButtonClosesChildThenAsks()
    {
        install();
        TDM dm;
        TFrmCompara w;
        w.RzToolButton1Click();
        QVERIFY(w.openChild());

        QTest::mouseClick(w.btnsair, Qt::LeftButton);
        QVERIFY(scripted_.messages.empty());
        QVERIFY(!w.openChild());
        QVERIFY(w.FrmContabil.isNull());
        QVERIFY(w.mdiArea->subWindowList().isEmpty());

        scripted_.queueAnswer(MsgAnswer::No);
        w.btnsairClick();
        QCOMPARE(scripted_.messages.size(), size_t(1));
        const auto& q = scripted_.messages[0].request;
        QCOMPARE(q.text, QStringLiteral("Deseja Finalizar o Módulo?"));
        QCOMPARE(q.caption, QStringLiteral("Atenção"));
        QCOMPARE(q.buttons, MsgButtons::YesNo);
        QCOMPARE(q.defaultAnswer, MsgAnswer::No);
        QCOMPARE(q.icon, MsgIcon::None);
        QVERIFY(!scripted_.applicationEndRequested());

        scripted_.queueAnswer(MsgAnswer::Yes);
        w.btnsairClick();
        QVERIFY(scripted_.applicationEndRequested());
    }

    void openingOneWindowReplacesTheOther()
    {
        install();
        TDM dm;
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

        w.RzToolButton2Click(); // the same kind again: a fresh window
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);
        QVERIFY(scripted_.messages.empty());
    }

    void helpButtonShowsHelpModally()
    {
        install();
        TDM dm;
        TFrmCompara w;
        w.show();
        QString seenTitle;
        QTimer::singleShot(0, [&seenTitle] {
            auto* help = qobject_cast<TFrmAjuda*>(QApplication::activeModalWidget());
            if (!help)
                return;
            seenTitle = help->windowTitle();
            QTest::mouseClick(help->btnanalise, Qt::LeftButton);
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] {
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
        });
        watchdog.start(5000);
        w.RzToolButton3Click();
        QCOMPARE(seenTitle, QStringLiteral("Ajuda"));
    }

    void helpDialogTexts()
    {
        TFrmAjuda help;
        QCOMPARE(help.windowTitle(), QStringLiteral("Ajuda"));
        QCOMPARE(help.Label1->text(), QStringLiteral("Para utilizar o \"Duoverix\" siga as instruções abaixo:"));
        QCOMPARE(help.Label2->text(),
                 QStringLiteral("1 - Selecione o 1º arquivo xml e clique no botão \"Inserir Dados\", por exemplo\n"
                                " Balancete_conta_corrente_fevereiro.xml, enviado e já aceito pelo AUDESP.\n\n"
                                "2 - Selecione o 2º arquivo xml e clique no botão \"Inserir Dados\", por exemplo\n"
                                " Balancete_conta_corrente_fevereiro.xml, gerado atualmente pelo gerador \nXML."));
        QCOMPARE(help.Label3->text(),
                 QStringLiteral("Caso existir diferença entre os valores do 1º XML com os valores do 2º XML, o sistema mostrará\n"
                                "a linha em vermelho e acusará como inconsistência. Assim, o usuário poderá analisar as linhas \n"
                                "que contenham divergências, e poderá ver o que realmente foi alterado e voltar a situação\n"
                                "original."));
        QCOMPARE(help.Label6->text(),
                 QStringLiteral("3 - Caso queira salvar a análise efetuada clique no botão \"Salvar Dados\";"));
        QCOMPARE(help.btnanalise->text(), QStringLiteral("Fechar"));
        QCOMPARE(help.btnanalise->property("Tag").toInt(), 99);
        // Labels must not overlap, whatever the font.
        QVERIFY(help.Label2->geometry().bottom() < help.Label3->geometry().top());
        QVERIFY(help.Label3->geometry().bottom() < help.Label6->geometry().top());
        QVERIFY(help.Label6->geometry().bottom() < help.btnanalise->geometry().top());
        help.show();
        QTest::mouseClick(help.btnanalise, Qt::LeftButton);
        QVERIFY(!help.isVisible());
    }

    void captionFromProgramFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("dated");
#ifdef _WIN32
        QTest::newRow("exact name") << "VERIXDUO.EXE" << true;
        QTest::newRow("other case") << "verixduo.exe" << true;
        QTest::newRow("renamed") << "verixduo2.exe" << false;
#else
        QTest::newRow("exact name") << "verixduo" << true;
        QTest::newRow("other case") << "VERIXDUO" << true;
        QTest::newRow("renamed") << "verixduo-old" << false;
        QTest::newRow("Windows name") << "VERIXDUO.EXE" << false;
#endif
        QTest::newRow("no file") << QString() << false;
    }

    void captionFromProgramFile()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, dated);
        QTemporaryDir folder;
        // The running program is not in that folder: the date is the file's.
        QDateTime stamp(QDate(2024, 3, 5), QTime(14, 7, 9));
        if (!fileName.isEmpty()) {
            test::writeFile(folder.filePath(fileName), "x");
            QFile f(folder.filePath(fileName));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        QString caption = TFrmCompara::datedCaption(folder.path());
        if (!dated) {
            QCOMPARE(caption, QString());
            return;
        }
        QCOMPARE(caption, QStringLiteral("KORU 8.0 - COMPARA 2 XMLs - AUDESP - Atualizado dia ")
                              + TFrmCompara::dateTimeText(stamp) + QStringLiteral(" - Versão: 8.25.25.10"));
    }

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
        test::writeFile(prog + QStringLiteral("verixduo"), "x");
        TDM dm;
        TFrmCompara w;
#ifndef _WIN32
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("KORU 8.0 - COMPARA 2 XMLs - AUDESP - Atualizado dia ")));
        QVERIFY(w.windowTitle().endsWith(QStringLiteral(" - Versão: 8.25.25.10")));
#endif
    }

    void focusColourPaintsEditControls()
    {
        FocusColour focusColour;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* plainButton = new QPushButton(QStringLiteral("botão"));
        auto* ownColour = new QLineEdit;
        QPalette red = ownColour->palette();
        red.setColor(QPalette::Base, Qt::red);
        ownColour->setPalette(red);
        auto* skipped = new QLineEdit;
        skipped->setProperty("Tag", 99);
        auto* skippedGrid = new QTableView;
        skippedGrid->setProperty("Tag", 99);
        auto* editableCombo = new QComboBox;
        editableCombo->setEditable(true);

        struct Case {
            QWidget* widget;
            bool painted;
        };
        const std::vector<Case> cases = {
            {new QLineEdit, true}, {new QTextEdit, true},    {new QPlainTextEdit, true}, {new QComboBox, true},
            {editableCombo, true}, {new QListWidget, true},  {new QSpinBox, true},       {new QTableView, true},
            {ownColour, true},     {skipped, false},         {skippedGrid, false},
        };
        for (const Case& c : cases)
            layout->addWidget(c.widget);
        layout->addWidget(plainButton);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        plainButton->setFocus(); // activation gave the first edit the focus
        QTRY_VERIFY(plainButton->hasFocus());

        for (const Case& c : cases) {
            const QString name = QString::fromLatin1(c.widget->metaObject()->className());
            const QColor before = c.widget->palette().color(QPalette::Base);
            c.widget->setFocus();
            QTRY_VERIFY2(c.widget->hasFocus() || c.widget->isAncestorOf(QApplication::focusWidget()), qPrintable(name));
            const QColor focused = c.widget->palette().color(QPalette::Base);
            if (c.painted)
                QVERIFY2(focused == kMoneyGreen, qPrintable(name));
            else
                QVERIFY2(focused == before, qPrintable(name));
            plainButton->setFocus();
            QTRY_VERIFY(plainButton->hasFocus());
            QVERIFY2(c.widget->palette().color(QPalette::Base) == before, qPrintable(name + " " + c.widget->palette().color(QPalette::Base).name() + " " + before.name()));
        }
        // A control without a palette of its own goes back to inheriting one.
        QVERIFY(!cases[0].widget->testAttribute(Qt::WA_SetPalette));
        QCOMPARE(ownColour->palette().color(QPalette::Base), QColor(Qt::red));
    }

    void messageBoxFromRequest()
    {
        MessageBoxRequest r;
        r.text = QStringLiteral("linha 1\rlinha 2");
        r.caption = QStringLiteral("Atenção");
        r.icon = MsgIcon::Warning;
        r.buttons = MsgButtons::YesNo;
        r.defaultAnswer = MsgAnswer::No;
        r.details = QStringLiteral("detalhe\rmais");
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

        MessageBoxRequest plain;
        plain.text = QStringLiteral("ok");
        plain.icon = MsgIcon::Error;
        plain.applicationStyle = true;
        std::unique_ptr<QMessageBox> okBox(QtDialogService::buildMessageBox(plain, nullptr));
        QCOMPARE(okBox->standardButtons(), QMessageBox::Ok);
        QCOMPARE(okBox->icon(), QMessageBox::Critical);
        QCOMPARE(okBox->windowTitle(), QStringLiteral("Verixan"));
    }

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
        const std::vector<Case> cases = {
            {"Sim", [](QMessageBox* b) { b->button(QMessageBox::Yes)->click(); }, MsgAnswer::Yes},
            {"Não", [](QMessageBox* b) { b->button(QMessageBox::No)->click(); }, MsgAnswer::No},
            {"Enter takes the default", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }, MsgAnswer::No},
            {"Esc", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, MsgAnswer::No},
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
        QTest::newRow("described") << "XML|*.XML" << "XML (*.XML *.xml)";
        QTest::newRow("pattern only") << "*.XSD" << "*.XSD (*.XSD *.xsd)";
        QTest::newRow("several") << "Arquivos|*.XML;*.XSD" << "Arquivos (*.XML *.xml *.XSD *.xsd)";
        QTest::newRow("empty") << "" << "Todos os arquivos (*)";
    }

    void fileFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(QtDialogService::qtNameFilter(filter), expected);
    }

    void waitDialogLifecycle()
    {
        QtDialogService service;
        QVERIFY(!service.waitVisible());
        service.waitShow(QStringLiteral("Carregando XML..."));
        TfrmAguardeVista* dialog = TfrmAguardeVista::frmAguardeVista;
        QVERIFY(dialog);
        QVERIFY(service.waitVisible());
        QCOMPARE(dialog->size(), QSize(400, 100));
        QCOMPARE(dialog->lblCaption->text(), QStringLiteral("Carregando XML..."));
        QCOMPARE(dialog->palette().color(QPalette::Window), kMoneyGreen);
        QVERIFY(dialog->Progress->isHidden());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

        // Keys do not close or change it.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(service.waitVisible());

        service.waitShow(QStringLiteral("Validando...")); // a second show reuses the one dialog
        QCOMPARE(TfrmAguardeVista::frmAguardeVista, dialog);
        service.waitCaption(QStringLiteral("Salvando Arquivo"));
        QCOMPARE(dialog->lblCaption->text(), QStringLiteral("Salvando Arquivo"));

        service.waitProgress(50, 200, QStringLiteral("conta 50 de 200"));
        QVERIFY(dialog->Progress->isVisible());
        QCOMPARE(dialog->Progress->value(), 250);
        QCOMPARE(dialog->Lmens1->text(), QStringLiteral("conta 50 de 200"));
        service.waitProgress(60, 200, QStringLiteral("conta 60 de 200")); // too soon: not repainted
        QCOMPARE(dialog->Lmens1->text(), QStringLiteral("conta 50 de 200"));
        service.waitProgress(5, 0, {}); // unknown total
        dialog->reportProgress(5, 0, {}, true);
        QCOMPARE(dialog->Progress->maximum(), 0);

        service.waitClose();
        QVERIFY(!TfrmAguardeVista::frmAguardeVista);
        QVERIFY(!service.waitVisible());
        QVERIFY(!QApplication::overrideCursor());
        service.waitClose(); // harmless when none is shown
    }

    void waitDialogFreedWithItsOwner()
    {
        auto* owner = new QWidget;
        new TfrmAguardeVista(owner);
        QVERIFY(TfrmAguardeVista::frmAguardeVista);
        delete owner;
        QVERIFY(!TfrmAguardeVista::frmAguardeVista);
    }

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
            QCoreApplication::exit(1);
        });
        watchdog.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!timedOut);
    }

    void errorInEventHandlerIsReportedAndLoopGoesOn()
    {
        FailingObject target;
        QEvent e(QEvent::User);
        QCoreApplication::sendEvent(&target, &e);
        QStringList shown = scripted_.messageTexts();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(QStringLiteral("falha no comando de teste")), qPrintable(shown[0]));
        QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(scripted_.messages.size(), size_t(2));
    }

    void screenshotTourSavesEveryStep()
    {
        install();
        TDM dm;
        TFrmCompara w;
        w.resize(1084, 760);
        w.show();
        QTemporaryDir out;
        bool extraRan = false;
        ScreenshotTour::addStep(QStringLiteral("extra"), [&extraRan](ScreenshotTour::Context& c) {
            extraRan = true;
            c.save(&c.main, QStringLiteral("extra"));
        });
        ScreenshotTour::addStep(QStringLiteral("falha"), [](ScreenshotTour::Context&) {
            throw std::runtime_error("etapa quebrada");
        });
        ScreenshotTour tour(w, out.path());
        QCOMPARE(tour.run(), 1); // only the failing step counts; the others still ran
        QVERIFY(extraRan);
        for (const char* name : {"01-principal", "02-ajuda", "03-aguarde", "04-contabil", "05-corrente", "extra"}) {
            QImage picture(out.filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
            QVERIFY2(!picture.isNull(), name);
            QVERIFY2(picture.width() > 100 && picture.height() > 50, name);
        }
        QVERIFY(!TfrmAguardeVista::frmAguardeVista);
        QVERIFY(!w.openChild());
    }

    void shellOptions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("remaining");
        const QString tmp = QDir::tempPath();
        QTest::newRow("none") << QStringList{"verixduo"} << true << QStringList{"verixduo"};
        QTest::newRow("switches keep their places")
            << QStringList{"verixduo", "--pasta-programa", tmp, "x", "design", "ignorapk"} << true
            << QStringList{"verixduo", "x", "design", "ignorapk"};
        QTest::newRow("screenshots") << QStringList{"verixduo", "x", "--screenshots", "/tmp/imagens", "design"} << true
                                     << QStringList{"verixduo", "x", "design"};
        QTest::newRow("folder missing") << QStringList{"verixduo", "--pasta-programa"} << false << QStringList{};
        QTest::newRow("option for value") << QStringList{"verixduo", "--pasta-programa", "--screenshots", "d"} << false
                                          << QStringList{};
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
        if (!ok) {
            QVERIFY(!o.error.isEmpty());
            QVERIFY(o.programFolder.isEmpty() && o.screenshotDir.isEmpty());
            return;
        }
        QCOMPARE(o.remaining, remaining);
    }
};

int main(int argc, char** argv)
{
    VerixanApplication app(argc, argv);
    TstShell t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_shell.moc"
