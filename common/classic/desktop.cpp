// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace classic {

void setOuterSize(QWidget* window, int outerWidth, int outerHeight)
{
    window->resize(outerWidth - FrameWidth, outerHeight - FrameHeight);
}

QScreen* homeScreen(const QWidget* window, const QRect& place)
{
    if (const QWidget* opener = window->parentWidget())
        if (QScreen* s = opener->window()->screen())
            return s;
    if (place.isValid())
        if (QScreen* s = QGuiApplication::screenAt(place.center()))
            return s;
    if (window->isVisible() && window->screen())
        return window->screen();
    return QGuiApplication::primaryScreen();
}

QPoint fitInto(const QRect& outer, const QRect& area)
{
    auto fit = [](int start, int length, int areaStart, int areaLength) {
        const int highest = areaStart + areaLength - length;
        return std::max(areaStart, std::min(start, highest));
    };
    return {fit(outer.left(), outer.width(), area.left(), area.width()),
            fit(outer.top(), outer.height(), area.top(), area.height())};
}

void takeKeyboard(QWidget* window)
{
    if (QWindow* handle = window->windowHandle())
        handle->requestActivate();
    else
        window->activateWindow();
}

void handKeyboardBack(QWidget* window)
{
    QWidget* opener = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!opener || !window->windowHandle() || QGuiApplication::focusWindow() != window->windowHandle())
        return;
    QTimer::singleShot(0, opener, [opener, hidden = QPointer<QWidget>(window)] {
        QWidget* active = QApplication::activeWindow();
        const bool stillHidden = !hidden || !hidden->isVisible();
        if (stillHidden && opener->isVisible() && (!active || active == hidden))
            takeKeyboard(opener);
    });
}

void setOuterGeometry(QWidget* window, int left, int top, int outerWidth, int outerHeight)
{
    setOuterSize(window, outerWidth, outerHeight);
    const QRect designed(left, top, outerWidth, outerHeight);
    QPoint place = designed.topLeft();
    if (const QScreen* screen = homeScreen(window, designed))
        place = fitInto(designed, screen->availableGeometry());
    window->move(place);   // a top-level move places the frame
}

void centreOnDesktop(QWidget* window)
{
    const QScreen* screen = homeScreen(window);
    if (!screen)
        return;
    const QRect desk = screen->geometry();
    // Before the first showing the frame is not known yet: assume the classic one.
    QSize outer = window->frameGeometry().size();
    if (!window->testAttribute(Qt::WA_WState_Created) || outer == window->size())
        outer = window->size() + QSize(FrameWidth, FrameHeight);
    const QPoint centred(desk.left() + (desk.width() - outer.width()) / 2,
                         desk.top() + (desk.height() - outer.height()) / 2);
    window->move(fitInto(QRect(centred, outer), screen->availableGeometry()));
}

} // namespace classic
