/*
 * Shows a search strip and reports what to look for, leaving the search to whoever receives
 * findNext. Return in the box and the button send the same signal, and setNote shows a remark
 * beside them. Closing hides the bar without clearing it, so the last text is still there when
 * open() runs.
 */
#include "forms/FindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace vx {

FindBar::FindBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FindBar"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(8, 2, 8, 2);
    h->setSpacing(6);
    auto* label = new QLabel(QStringLiteral("Localizar:"), this);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("EdtLocalizar"));
    text_->setPlaceholderText(QStringLiteral("código da conta, parte do nome da conta ou da conta corrente"));
    text_->setMinimumWidth(320);
    label->setBuddy(text_);
    next_ = new QPushButton(QStringLiteral("Próximo"), this);
    next_->setObjectName(QStringLiteral("BtnProximo"));
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("LblLocalizar"));
    auto* close = new QToolButton(this);
    close->setText(QStringLiteral("×"));
    close->setToolTip(QStringLiteral("Fechar (Esc)"));
    h->addWidget(label);
    h->addWidget(text_);
    h->addWidget(next_);
    h->addWidget(note_, 1);
    h->addWidget(close);

    connect(text_, &QLineEdit::returnPressed, this, [this] { emit findNext(text()); });
    connect(next_, &QPushButton::clicked, this, [this] { emit findNext(text()); });
    // Any change of the text clears the note, so a note must be set after the text it is about.
    connect(text_, &QLineEdit::textChanged, this, [this] { setNote({}); });
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    // Hidden explicitly, so showing the parent does not bring the bar up with it.
    hide();
}

QString FindBar::text() const
{
    return text_->text();
}

void FindBar::open()
{
    show();
    text_->setFocus(Qt::ShortcutFocusReason);
    text_->selectAll();
}

void FindBar::setNote(const QString& note)
{
    note_->setText(note);
}

QString FindBar::note() const
{
    return note_->text();
}

void FindBar::keyPressEvent(QKeyEvent* event)
{
    // The text box ignores Escape, so the key arrives here from it; accepting it keeps it from
    // going on to the parent window.
    if (event->key() == Qt::Key_Escape) {
        hide();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vx
