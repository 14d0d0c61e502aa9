#pragma once
// The window of a report's preview: the pages (painted as they come into
// sight), a toolbar to move between pages, zoom, print and save as PDF. A
// print or PDF is written on a worker under the wait dialog, which offers
// "Cancelar": a cancelled PDF leaves no file, and an earlier file of that
// name as it was; a cancelled print job is aborted where the printer allows,
// and the user is told whether it was. The pages in sight are not painted
// meanwhile (the worker walks the same report).
#include <QDialog>
#include <QString>
#include <exception>

class QAction;
class QLabel;
class QSpinBox;

namespace vx {

class ComparisonReport;
class ReportPageView;

class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    // `suggestedPdfPath`: the file the save and print dialogs propose.
    ReportPreviewDialog(ComparisonReport& report, const QString& suggestedPdfPath, QWidget* parent = nullptr);
    ~ReportPreviewDialog() override;

    ReportPageView* pageView() const { return view_; }
    // An error raised while a page was painted (the dialog closes then).
    std::exception_ptr failure() const { return failure_; }

    // The toolbar's commands, also for tests.
    void printReport();
    void savePdf();
    // Writes the report into `path` under the wait dialog; false when the
    // user cancelled (nothing written then).
    bool writePdf(const QString& path);

private:
    void buildToolbar();
    void paintPage(QPainter& painter, int page);
    void pageShown(int page);
    void zoomBy(double factor);

    ComparisonReport& report_;
    QString suggestedPdfPath_;
    ReportPageView* view_ = nullptr;
    QSpinBox* pageNumber_ = nullptr;
    QLabel* pageTotal_ = nullptr;
    QLabel* zoomText_ = nullptr;
    std::exception_ptr failure_;
};

} // namespace vx
