/*
 * Runs a list of named steps one after another; each brings up a window and has it pictured
 * through the Context it receives. A step signals failure by throwing, which run() catches and
 * counts, so later steps still run. Message boxes raised meanwhile come in through messageShown,
 * which names their pictures after the step in progress. Files that were written collect in
 * `saved` and are printed at the end, while failures go to standard error.
 */
#include "ScreenshotTour.h"
#include "DemoSamples.h"
#include "ReportPicture.h"
#include "comparison/ComparisonReport.h"
#include "comparison/ComparisonWindow.h"
#include "core/ProgramFolder.h"
#include "forms/ComparisonView.h"
#include "shell/FrmAguardeVista.h"
#include "shell/FrmAjuda.h"
#include "shell/FrmCompara.h"
#include "shell/QtDialogService.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vx {

namespace {

std::vector<std::pair<QString, ScreenshotTour::Step>>& extraSteps()
{
    // A local static is built on first use, so addStep works even when called from a static
    // initializer in another source file.
    static std::vector<std::pair<QString, ScreenshotTour::Step>> steps;
    return steps;
}

void report(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// A comparison window just opened from the main window: the demo pair is
// inserted with `insertDemo`, then the main window and the first page of the
// window's report are pictured as `name` and `name`-relatorio.
void pictureComparison(ScreenshotTour::Context& c, const QString& name, QWidget* window,
                       void (*insertDemo)(QWidget*, const QString&))
{
    insertDemo(window, c.samplesFolder);
    if (!c.save(&c.main, name))
        throw std::runtime_error("picture not saved");
    // The report is built from the view's current contents, so this has to come after the demo
    // pair is inserted.
    if (!saveReportPicture(window, QDir(c.outDir).filePath(name + QStringLiteral("-relatorio.png"))))
        throw std::runtime_error("report picture not saved");
    // The demo comparison is not kept: the next window replaces this one
    // without the question about saving it, and the installation stays as it was.
    if (auto* view = qobject_cast<ComparisonView*>(window))
        view->logic().modified = false;
}

// The question "Imprimir Dados" asks before a very large report, shown for
// the demo pair by lowering the limit to one page (pictured as a message).
void askAboutLargeReport(QWidget* window)
{
    auto* view = qobject_cast<ComparisonView*>(window);
    if (!view)
        throw std::runtime_error("not a comparison window");
    // This is a separate report object, so the lowered limit does not affect reports made later
    // from the same view.
    std::unique_ptr<ComparisonReport> report = view->makeReport();
    report->largeReportPages = 1;
    report->offerOnlyMarkedWhenLarge();
}

} // namespace

void ScreenshotTour::addStep(const QString& name, Step step)
{
    extraSteps().emplace_back(name, std::move(step));
}

ScreenshotTour::ScreenshotTour(TFrmCompara& main, const QString& outDir)
    : main_(main)
    , outDir_(outDir)
{}

void ScreenshotTour::settle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    // Timers and paints still run in this loop, but clicks and keys are held back so that they
    // cannot change a window about to be pictured.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool ScreenshotTour::save(QWidget* widget, const QString& name)
{
    if (!widget)
        return false;
    // A window just shown may not have its final layout yet; grabbing at once could picture it
    // half built.
    settle();
    QString file = QDir(outDir_).filePath(name + QStringLiteral(".png"));
    // grab() renders the widget itself rather than the screen, so other windows lying over it do
    // not matter.
    if (!widget->grab().save(file, "PNG")) {
        report(QStringLiteral("Não foi possível gravar a imagem %1").arg(file));
        return false;
    }
    saved << file;
    return true;
}

void ScreenshotTour::messageShown(QMessageBox& box)
{
    // Counted before saving, so numbering starts at 01: the second message during "04-contabil"
    // becomes 04-contabil-mensagem-02.png.
    ++messageCount_;
    save(&box, QStringLiteral("%1-mensagem-%2").arg(currentStep_).arg(messageCount_, 2, 10, QLatin1Char('0')));
}

int ScreenshotTour::run()
{
    if (!QDir().mkpath(outDir_)) {
        report(QStringLiteral("Não foi possível criar a pasta das imagens: %1").arg(outDir_));
        return 1;
    }
    // Joined without a separator, so this relies on path() ending in one.
    QString samples = ProgramFolder::path() + QStringLiteral("exemplos");
    // Lends the private save() to the steps. The lambda holds `this` and the context holds a
    // reference to the main window, so neither may be kept after run() returns.
    Context context{main_, outDir_, samples, [this](QWidget* w, const QString& n) { return save(w, n); }};

    std::vector<std::pair<QString, Step>> steps;
    steps.emplace_back(QStringLiteral("01-principal"), [](Context& c) {
        if (!c.save(&c.main, QStringLiteral("01-principal")))
            throw std::runtime_error("picture not saved");
    });
    steps.emplace_back(QStringLiteral("02-ajuda"), [](Context& c) {
        TFrmAjuda help(&c.main);
        // show() returns at once; exec() would block here waiting for a user to close the dialog.
        help.show();
        bool ok = c.save(&help, QStringLiteral("02-ajuda"));
        help.close();
        // The result is kept in `ok` and tested only now, so that the dialog is closed on failure
        // too.
        if (!ok)
            throw std::runtime_error("picture not saved");
    });
    steps.emplace_back(QStringLiteral("03-aguarde"), [](Context& c) {
        TfrmAguardeVista wait(&c.main);
        wait.lblCaption->setText(QStringLiteral("Carregando XML..."));
        wait.show();
        wait.reportProgress(420, 1000, QStringLiteral("Lendo as contas do arquivo..."), true);
        if (!c.save(&wait, QStringLiteral("03-aguarde")))
            throw std::runtime_error("picture not saved");
    });
    steps.emplace_back(QStringLiteral("03-aguarde-cancelar"), [](Context& c) {
        // Writing a report offers "Cancelar" (and Esc).
        TfrmAguardeVista wait(&c.main);
        wait.lblCaption->setText(QStringLiteral("Gerando o relatório..."));
        wait.show();
        // Called before the picture is taken, so that the button is in it; the 03-aguarde step
        // leaves it out.
        wait.offerCancel();
        wait.reportProgress(1200, 83334, QStringLiteral("Página 1.200 de 83.334"), true);
        const bool ok = c.save(&wait, QStringLiteral("03-aguarde-cancelar"));
        wait.close();
        if (!ok)
            throw std::runtime_error("picture not saved");
    });
    steps.emplace_back(QStringLiteral("04-contabil"), [](Context& c) {
        // Has to come first: the window pictured next is read from main.FrmContabil after this
        // handler has run.
        c.main.RzToolButton1Click();
        pictureComparison(c, QStringLiteral("04-contabil"), c.main.FrmContabil.data(), demoFrmContabil);
        // Comes last because it needs the demo pair already inserted; the box it raises is
        // numbered under this step's name.
        askAboutLargeReport(c.main.FrmContabil.data());
    });
    steps.emplace_back(QStringLiteral("05-corrente"), [](Context& c) {
        c.main.RzToolButton2Click();
        pictureComparison(c, QStringLiteral("05-corrente"), c.main.FrmCorrenteMes.data(), demoFrmCorrenteMes);
    });
    steps.emplace_back(QStringLiteral("05-conferencia"), [](Context& c) {
        c.main.RzToolButton4Click();
        pictureComparison(c, QStringLiteral("05-conferencia"), c.main.FrmConferencia.data(), demoFrmConferencia);
    });
    steps.emplace_back(QStringLiteral("06-arquivo"), [](Context& c) {
        QFileDialog dialog(&c.main, QStringLiteral("Abrir"));
        // The program's own dialog setup and filter conversion are used, so the picture follows
        // them when they change.
        QtDialogService::setUpOpenDialog(dialog);
        dialog.setNameFilter(QtDialogService::qtNameFilter(QStringLiteral("Arquivos XML|*.xml")));
        dialog.setDirectory(c.samplesFolder);
        dialog.show();
        settle(800); // the folder is listed in the background
        const bool ok = c.save(&dialog, QStringLiteral("06-arquivo"));
        dialog.close();
        if (!ok)
            throw std::runtime_error("picture not saved");
    });
    steps.emplace_back(QStringLiteral("07-impressao"), [](Context& c) {
        QPrinter printer;
        QPrintDialog dialog(&printer, &c.main);
        dialog.show();
        const bool ok = c.save(&dialog, QStringLiteral("07-impressao"));
        dialog.close();
        if (!ok)
            throw std::runtime_error("picture not saved");
    });
    // Copied at the start of each run, so a step added while the tour is running waits for the
    // next run.
    for (const auto& s : extraSteps())
        steps.push_back(s);

    int failures = 0;
    for (auto& [name, step] : steps) {
        // Set before the step starts, because messageShown reads both; resetting the count makes
        // each step's messages start at 01 again.
        currentStep_ = name;
        messageCount_ = 0;
        try {
            step(context);
        } catch (const std::exception& e) {
            ++failures;
            report(QStringLiteral("Falha na etapa %1 das imagens: %2").arg(name, QString::fromUtf8(e.what())));
        } catch (...) {
            // Covers anything thrown that is not a std::exception, which has no text to report.
            ++failures;
            report(QStringLiteral("Falha na etapa %1 das imagens.").arg(name));
        }
    }
    // Steps may leave a comparison window open, the next one replacing it; this closes whichever
    // is still there at the end.
    main_.closeOpenChild();
    // Standard output carries only the paths, one per line, so a script can read the list apart
    // from the error messages.
    for (const QString& f : std::as_const(saved))
        std::printf("%s\n", f.toLocal8Bit().constData());
    std::fflush(stdout);
    // Zero means that no step threw; a picture folder that cannot be created returns 1 before any
    // step runs.
    return failures;
}

} // namespace vx
