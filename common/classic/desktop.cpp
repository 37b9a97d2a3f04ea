#include "desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace classic {

void setOuterSize(QWidget* window, int outerWidth, int outerHeight)
{
    window->resize(outerWidth - FrameWidth, outerHeight - FrameHeight);
}

void setOuterGeometry(QWidget* window, int left, int top, int outerWidth, int outerHeight)
{
    setOuterSize(window, outerWidth, outerHeight);
    window->move(left, top);   // a top-level move places the frame
}

void centreOnDesktop(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desk = screen->virtualGeometry();   // the whole desktop, all monitors
    // Before the first showing the frame is not known yet: assume the classic one.
    QSize outer = window->frameGeometry().size();
    if (!window->testAttribute(Qt::WA_WState_Created) || outer == window->size())
        outer = window->size() + QSize(FrameWidth, FrameHeight);
    const int left = std::max(0, (desk.width() - outer.width()) / 2);
    const int top = std::max(0, (desk.height() - outer.height()) / 2);
    window->move(desk.left() + left, desk.top() + top);
}

} // namespace classic
