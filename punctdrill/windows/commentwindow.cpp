// SPDX-License-Identifier: GPL-3.0-or-later
#include "commentwindow.h"

#include "widgets/accessibility.h"
#include "widgets/desktop.h"
#include "core/errorchannel.h"
#include "widgets/formbuilder.h"
#include "widgets/memo.h"

#include <QKeyEvent>
#include <exception>
#include <QPushButton>

namespace punctdrill {

using namespace widgets;
using namespace core;

namespace {

const WindowSpec Window = {
    "Form3", "Комментарий", 0, 0, 467 + FrameWidth, 327 + FrameHeight, Border::Dialog,
    Colour::InfoBk, {MsSansSerif, 11, Regular, Colour::WindowText}};

} // namespace

std::span<const Control> CommentWindow::layout()
{
    static const Control rows[] = {
        // kind       name       parent   left top  width height font                                            tab text
        {Kind::Memo,   "Memo1",   nullptr, 24,  16,  425, 225, {TimesNewRoman, 19, Regular, Colour::WindowText},   1, "",
         VScrollBar, Colour::InfoBk, to<&CommentWindow::m_commentText>, "Комментарий"},
        {Kind::Button, "Button1", nullptr, 128, 264, 217, 33,  {TimesNewRoman, 16, BoldItalic, Colour::WindowText}, 0,
         "Закрыть", HandCursor, Colour::Inherit, to<&CommentWindow::m_close>},
    };
    return rows;
}

CommentWindow::CommentWindow(QWidget* parent) : QWidget(parent)
{
    setupWindow(this, Window);
    build();
}

CommentWindow::CommentWindow(Deferred, QWidget* parent) : QWidget(parent)
{
    setupWindow(this, Window);
}

void CommentWindow::setVisible(bool visible)
{
    if (visible && !m_built)
        build();
    QWidget::setVisible(visible);
}

void CommentWindow::build()
{
    m_built = true;
    buildForm(this, layout());
    connectGuarded(m_close, &QPushButton::clicked, this, &CommentWindow::closeComment);
    m_close->installEventFilter(this);
}

void CommentWindow::showComment(const QString& path, const QString& about)
{
    // The menu key may come as a key and as a context-menu request: the
    // comment already shown is not shown and read again.
    if (isVisible() && path == m_shownPath)
        return;
    if (!m_built)
        build();
    // The text is read in before the window shows, so that a screen reader
    // reads it once, with the blank it is about, as it reads «Закрыть» where
    // the focus is. A file that cannot be read is reported once the window is
    // shown.
    std::exception_ptr failure;
    try {
        m_commentText->loadFromFile(path);
        m_shownPath = path;
    } catch (...) {
        failure = std::current_exception();
        m_shownPath.clear();
    }
    const QString text = failure ? QString() : m_commentText->toPlainText().simplified();
    m_close->setAccessibleDescription(about.isEmpty()  ? text
                                      : text.isEmpty() ? about
                                                       : about + QStringLiteral(". ") + text);
    centreOnDesktop(this);
    setVisible(true);
    // The keyboard follows the window, also where no window manager hands the
    // focus to a window that appears: a typed key must not land in the blank behind.
    takeKeyboard(this);
    if (failure)
        std::rethrow_exception(failure);
}

void CommentWindow::closeComment()
{
    setVisible(false);
}

void CommentWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc closes the window wherever its focus is.
    if (!closesOnEscape(event, [this] { closeComment(); }))
        QWidget::keyPressEvent(event);
}

void CommentWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    handKeyboardBack(this);
}

bool CommentWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Every key that types a character closes the window: letters, Space, Enter,
    // Esc, Backspace. Tab still moves the focus.
    if (watched == m_close && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
            guarded([this] { closeComment(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace punctdrill
