// SPDX-License-Identifier: GPL-3.0-or-later
#include "blankedit.h"

#include "accessibility.h"

#include "core/blanksign.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <limits>

namespace widgets {

BlankEdit::BlankEdit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(0, 0, 0, 0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMaxLength(std::numeric_limits<int>::max());
    setText(QString::fromLatin1(Placeholder));
    describe();
    // A sign put in by the program is told at once; one typed, when the focus
    // leaves (told while typing, it would be read out after each key).
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!hasFocus())
            describe();
    });
}

void BlankEdit::setVerdict(const QString& verdict, const QString& judgedText)
{
    m_verdict = verdict;
    m_judgedSign = core::signOf(judgedText);
    describe();
}

void BlankEdit::sayFirst(const QString& lead)
{
    if (m_name.isNull())
        m_name = accessibleName();
    setAccessibleName(lead + QLatin1Char(' ') + m_name);
}

void BlankEdit::setContext(const QString& context)
{
    m_context = context;
    describe();
}

void BlankEdit::describe()
{
    QStringList parts{signInWords(text())};
    if (!m_verdict.isEmpty())
        parts << (core::signOf(text()) == m_judgedSign ? m_verdict
                                                        : m_verdict + QStringLiteral(", изменено после проверки"));
    if (!m_context.isEmpty())
        parts << m_context;
    const QString description = parts.join(QStringLiteral(". "));
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}

void BlankEdit::forgetLead()
{
    if (!m_name.isNull()) {
        setAccessibleName(m_name);
        m_name = QString();
    }
}

void BlankEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    forgetLead();
    describe();
}

void BlankEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // The whole text is selected whenever the focus arrives by the keyboard or
    // is moved by the program, so a typed sign replaces what was there. A mouse
    // click places the caret; returning to the window keeps what was there. A
    // lone placeholder is replaced by a typed sign in every case (keyPressEvent).
    switch (e->reason()) {
    case Qt::MouseFocusReason:
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
        break;
    default:
        selectAll();
    }
}

void BlankEdit::keyPressEvent(QKeyEvent* e)
{
    // Enter and Shift+Enter both type the Enter character.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && !(e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))) {
        e->accept();   // swallowed: the text never receives it
        emit enterPressed();
        return;
    }
    if (e->key() == Qt::Key_Menu || (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier)) {
        e->accept();
        emit menuKeyPressed();
        return;
    }
    // A sign typed into a blank that holds only the placeholder replaces it,
    // wherever the caret stands: after a click too, "_," would look wrong.
    // A shortcut (Ctrl+X) acts on the text as it is; AltGr may come as Ctrl+Alt.
    const QString typed = e->text();
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool shortcut = (mods & (Qt::ControlModifier | Qt::MetaModifier)) && !(mods & Qt::AltModifier);
    if (!typed.isEmpty() && typed.front().isPrint() && !shortcut)
        replacePlaceholder();
    QLineEdit::keyPressEvent(e);
}

void BlankEdit::inputMethodEvent(QInputMethodEvent* e)
{
    if (!e->commitString().isEmpty())
        replacePlaceholder();
    QLineEdit::inputMethodEvent(e);
}

void BlankEdit::replacePlaceholder()
{
    if (text() == QLatin1String(Placeholder) && !isReadOnly())
        selectAll();
}

void BlankEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    emit doubleClicked();
}

void BlankEdit::contextMenuEvent(QContextMenuEvent* e)
{
    // Where the system turns the menu key into a context-menu request.
    if (e->reason() == QContextMenuEvent::Keyboard) {
        e->accept();
        emit menuKeyPressed();
        return;
    }
    QLineEdit::contextMenuEvent(e);
}

bool moveFocusTo(QWidget* control)
{
    if (!control || !control->isEnabled() || !control->isVisibleTo(control->window())
        || control->focusPolicy() == Qt::NoFocus)
        return false;
    control->setFocus(Qt::OtherFocusReason);
    // Also when the window is not active yet: the edit shows its text selected
    // as soon as it gets the focus.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
    return true;
}

void disableControl(QWidget* control)
{
    if (control->hasFocus())
        control->clearFocus();
    control->setEnabled(false);
}

} // namespace widgets
