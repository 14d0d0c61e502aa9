#pragma once
// The find bar of a comparison window (Ctrl+F): a text box for an account
// code, part of an account name or of an identity text; Enter or "Próximo"
// asks for the next match, Esc closes the bar. A short note says when nothing
// matched.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vx {

class FindBar : public QWidget {
    Q_OBJECT
public:
    explicit FindBar(QWidget* parent = nullptr);

    QLineEdit* textBox() const { return text_; }
    QString text() const;
    // Opens the bar with the focus in its text box.
    void open();
    // The note beside the box ("Nada encontrado", or empty).
    void setNote(const QString& note);
    QString note() const;

signals:
    void findNext(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* text_ = nullptr;
    QPushButton* next_ = nullptr;
    QLabel* note_ = nullptr;
};

} // namespace vx
