#pragma once
// Review aids of a comparison window, added to its screen without changing
// what it already shows: the summary of the rows in the bottom strip, the
// find bar (Ctrl+F), the closing check of the balances (beside the buttons)
// with its "Fechamento" column and filter, differing cells of marked rows drawn apart, keyboard
// shortcuts for the five buttons (Alt+I, Alt+A, Alt+S, Alt+L, Alt+P), the
// last files used in the file box and the column widths remembered per window.
#include "comparison/BalanceClosing.h"
#include "comparison/RowDifferences.h"

#include <QObject>
#include <QString>
#include <vector>

class QCheckBox;
class QLabel;
class QTimer;

namespace vx {

class ComparisonView;
class ElidedLabel;
class FindBar;

class ComparisonReviewTools : public QObject {
    Q_OBJECT
public:
    explicit ComparisonReviewTools(ComparisonView& view);
    ~ComparisonReviewTools() override;

    ElidedLabel* summaryLabel() const { return summary_; }
    FindBar* findBar() const { return findBar_; }
    QCheckBox* closingBox() const { return closingBox_; }       // "Conferir fechamento dos saldos"
    QCheckBox* unclosedOnlyBox() const { return unclosedBox_; } // "Mostrar apenas sem fechamento"

    // Moves the grid to the next row (after the current one, as shown) that
    // matches `text`; false, with a note in the find bar, when none does.
    bool findNext(const QString& text);
    // The grid rows shown now (0 .. rows - 1; the closing filter narrows them).
    std::vector<int> visibleRows() const;
    // Recomputes the summary label.
    void updateSummary();

private:
    void addToStrips();
    void installShortcuts();
    void setClosingCheck(bool on);
    void applyClosingFilter();
    void tableChanged();
    void restoreColumnWidths();
    void rememberInsertedFile();
    void showRecentFiles();
    QString settingsKey() const;

    ComparisonView& view_;
    RowDifferences differences_;
    BalanceClosing closing_;
    FindBar* findBar_ = nullptr;
    ElidedLabel* summary_ = nullptr;
    QCheckBox* closingBox_ = nullptr;
    QCheckBox* unclosedBox_ = nullptr;
    std::vector<int> widths_;     // the grid's column widths as last seen, saved when the window goes
    bool summaryPending_ = false; // a recount of the summary is queued
};

} // namespace vx
