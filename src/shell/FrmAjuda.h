#pragma once
// The help dialog: how to compare two files, in four labels, and a close button.
#include <QDialog>

class QLabel;
class QPushButton;

namespace vx {

class TFrmAjuda : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAjuda(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* btnanalise = nullptr;

public slots:
    void btnanaliseClick();
};

} // namespace vx
