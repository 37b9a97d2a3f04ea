#include "commentwindow.h"

#include "classic/blankedit.h"
#include "classic/desktop.h"
#include "classic/errorreport.h"
#include "classic/formbuilder.h"
#include "classic/memo.h"

#include <QKeyEvent>
#include <QPushButton>

using namespace classic;

namespace {

const WindowSpec Window = {
    "Form3", "Комментарий", 0, 0, 467 + FrameWidth, 327 + FrameHeight, Border::Dialog,
    Colour::InfoBk, {MsSansSerif, 11, Regular, Colour::WindowText}};

const Control Controls[] = {
    {Kind::Memo, "Memo1", nullptr, 24, 16, 425, 225, {TimesNewRoman, 19, Regular, Colour::WindowText},
     1, "", VScrollBar, Colour::InfoBk, "Комментарий"},
    {Kind::Button, "Button1", nullptr, 128, 264, 217, 33, {TimesNewRoman, 16, BoldItalic, Colour::WindowText},
     0, "Закрыть", HandCursor},
};

} // namespace

CommentWindow::CommentWindow(QWidget* parent) : QWidget(parent)
{
    setupWindow(this, Window);
    buildForm(this, Controls);
    m_memo = control<Memo>(this, "Memo1");
    m_close = control<QPushButton>(this, "Button1");
    connect(m_close, &QPushButton::clicked, this, [this] { guarded([&] { Button1Click(); }); });
    m_close->installEventFilter(this);
    m_close->setFocus();   // the first tab stop takes the focus on first showing
}

void CommentWindow::showComment(const QString& path)
{
    centreOnDesktop(this);
    setVisible(true);
    m_memo->loadFromFile(path);
}

void CommentWindow::Button1Click()
{
    setVisible(false);
}

void CommentWindow::Button1KeyPress()
{
    setVisible(false);
}

bool CommentWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Every key that types a character closes the window: letters, Space, Enter,
    // Esc, Backspace. Tab still moves the focus.
    if (watched == m_close && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
            guarded([&] { Button1KeyPress(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
