#pragma once
// The help dialog: how to compare two files, what each of the three windows
// does, how to print and export the analysis, and a close button.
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
    QLabel* Label7 = nullptr; // printing and export
    QLabel* Label8 = nullptr; // the three windows
    QLabel* Label9 = nullptr; // choices, find and shortcuts
    QPushButton* btnanalise = nullptr;

public slots:
    void btnanaliseClick();
};

} // namespace vx
