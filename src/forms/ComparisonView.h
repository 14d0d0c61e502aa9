#pragma once
// The screen of a comparison window, shared by the ledger-account and the
// current-account windows: the file strip (label, file box, five command
// buttons), the red description strip of the current row, the grid over the
// comparison table and the strip with the display choices. It binds the
// widgets to the window logic (ComparisonWindow) in both directions and runs
// the logic's handlers; the subclasses add the title area and the columns.
#include "forms/MemTableModel.h"

#include <QFont>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QRadioButton;
class QTableView;
class QAction;
class QModelIndex;

namespace vx {

class ComparisonReport;
class ComparisonWindow;
class ComparisonGridDelegate;
class ComparisonReviewTools;
class CommandButton;
class ElidedLabel;
class FileBox;

class ComparisonView : public QWidget {
    Q_OBJECT
public:
    ~ComparisonView() override;

    ComparisonWindow& logic() { return *logic_; }
    FileBox* fileBox() const { return EdtArq1_; }
    QTableView* grid() const { return DBGrid3_; }
    MemTableModel* model() const { return model_; }
    ComparisonGridDelegate* delegate() const { return delegate_; }
    QLabel* descriptionLabel() const { return DBText1_; }
    // The strip above the grid that names the two files and the save time.
    ElidedLabel* filesLabel() const { return filesLabel_; }
    QAction* exportAction() const { return exportAction_; }
    // Summary, find bar, closing check, shortcuts, recent files, column widths.
    ComparisonReviewTools* reviewTools() const { return reviewTools_; }

    // Text of the description strip: DESCSITUACAO of the current row.
    QString currentDescription() const;

    // Inserts a file as the user does: its path in the file box, then "Inserir Dados".
    void insertFile(const QString& path);

    // Opens the report preview of "Imprimir Dados".
    void openReportPreview();
    // Above how many pages "Imprimir Dados" offers to print only the
    // inconsistencies (0: the report's own limit, 1,000).
    void setLargeReportPages(int pages) { largeReportPages_ = pages; }
    // The printed analysis of this window over its comparison table.
    virtual std::unique_ptr<ComparisonReport> makeReport() = 0;

    // Writes the rows as shown, with the grid's columns and the status, to a
    // spreadsheet (.xlsx) or CSV file chosen in a save dialog.
    void exportSpreadsheet();

protected:
    // The Tahoma font at a size in pixels, as the window titles are laid out.
    static QFont tahomaPixels(int pixels, bool bold);
    struct Layout {
        QWidget* titleArea = nullptr; // above the file strip
        QString fileLabel;            // "Arquivo Conta ..."
        QFont fileLabelFont;
        QFont descriptionFont;
        std::vector<MemTableModel::Column> columns;
        bool analyticBox = false; // "Filtra apenas Contas Analiticas"
        QString exportName;       // suggested file name, without extension
        QString reportName;       // suggested PDF name of the printed analysis
    };

    explicit ComparisonView(std::unique_ptr<ComparisonWindow> logic, QWidget* parent);
    void assemble(Layout layout);

    // The grid's current cell moved (or the rows changed).
    virtual void currentCellChanged();

    // Runs a handler of the logic; whatever happens, the screen shows the
    // table and the controls as they are afterwards. Its errors go to the
    // exception handler (see GuardedSlot.h).
    void runHandler(const std::function<void()>& handler);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* makeFileStrip(const Layout& layout);
    QWidget* makeDescriptionStrip(const Layout& layout);
    QWidget* makeBottomStrip(const Layout& layout);
    ElidedLabel* makeFilesStrip();
    // The line of the files the comparison holds, as they are now.
    void showFiles();
    void makeGrid(const Layout& layout);
    void fitColumnsToHeadings();
    void connectLogic();
    void syncControlsFromLogic();
    void refresh();
    void gridCurrentChanged(const QModelIndex& current);
    void showTableCurrentRow();
    void exportRows();

    std::unique_ptr<ComparisonWindow> logic_;
    bool shown_ = false;
    // A handler is running (it may wait for a long step in an event loop); a
    // close asked for meanwhile is done once it has returned.
    int handlersRunning_ = 0;
    bool closeAfterHandler_ = false;
    void setComparisonBusy(bool busy);
    bool syncing_ = false;
    QString exportName_;
    QString reportName_;
    int largeReportPages_ = 0;

    FileBox* EdtArq1_ = nullptr;
    CommandButton* btnok_ = nullptr;
    CommandButton* btnanalise_ = nullptr;
    CommandButton* RzBitBtn4_ = nullptr;
    CommandButton* RzBitBtn1_ = nullptr;
    CommandButton* RzBitBtn3_ = nullptr;
    QLabel* DBText1_ = nullptr;
    ElidedLabel* filesLabel_ = nullptr;
    QTableView* DBGrid3_ = nullptr;
    MemTableModel* model_ = nullptr;
    ComparisonGridDelegate* delegate_ = nullptr;
    QRadioButton* RadioButton1_ = nullptr;
    QRadioButton* RadioButton2_ = nullptr;
    QCheckBox* CheckBox1_ = nullptr;
    QAction* exportAction_ = nullptr;
    ComparisonReviewTools* reviewTools_ = nullptr;
};

} // namespace vx
