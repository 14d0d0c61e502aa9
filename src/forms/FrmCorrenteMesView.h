#pragma once
// The current-account comparison window as the user sees it: the title panel
// with its objective text over the shared comparison screen. While the grid's
// selected column is the third ("NOME_CONTA"), resting the pointer on the grid
// shows the current row's element names (CAMPOS) as a balloon.
#include "forms/ComparisonView.h"

namespace vx {

class BalloonHint;
class TDM;
class TFrmCorrenteMes;

class FrmCorrenteMesView : public ComparisonView {
    Q_OBJECT
public:
    // `dataModule`: the one the window reads from (see ComparisonWindow).
    explicit FrmCorrenteMesView(TDM* dataModule, QWidget* parent = nullptr);

    TFrmCorrenteMes& correnteMes();
    // The grid's hint text now: CAMPOS of the current row while the selected
    // column is "NOME_CONTA", else empty (no hint).
    QString hintText() const;
    BalloonHint* balloon() const { return balloon_; }

protected:
    std::unique_ptr<ComparisonReport> makeReport() override;
    void currentCellChanged() override;

private:
    BalloonHint* balloon_ = nullptr;
};

} // namespace vx
