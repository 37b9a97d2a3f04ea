// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window geometry as the windows were designed: outer sizes, designed places,
// desktop centring. A window opens at its designed size and place when it fits
// the free area of its screen, else moved onto that screen. One that does not
// fit even then takes the free area's size, and its controls scroll within it.
#include <QPoint>
#include <QRect>
#include <functional>

class QKeyEvent;
class QObject;
class QScreen;
class QWidget;

namespace widgets {

enum class Border {
    Sizeable,      // sizeable frame; system menu, minimise and close buttons
    SizeableBare,  // sizeable frame; a title bar without any buttons
    Dialog,        // fixed-size dialog frame; a title bar without any buttons
};

// Frame added around the client area by a classic window: the tables give outer
// sizes, Qt sizes the client.
inline constexpr int FrameWidth = 8;
inline constexpr int FrameHeight = 34;

// Sizes and places a window: its designed size, or the free area's when it does
// not fit (its controls then lie on a scrolled page, see clientArea).
void setOuterGeometry(QWidget* window, int left, int top, int outerWidth, int outerHeight);
// Client size of a window whose outer size is given: its designed size.
void setOuterSize(QWidget* window, int outerWidth, int outerHeight);
// The frame cannot be resized by the pupil (the size follows the screen still).
void keepFixedSize(QWidget* window);
// The window has no working maximise button, also where the window manager
// shows one: a maximised window goes back to its size.
void refuseMaximise(QWidget* window);
// Where the window's controls lie: the window itself, or the scrolled page that
// holds them while the window is smaller than designed.
QWidget* clientArea(QWidget* window);

// Places the window in the middle of its screen: (screen - window) / 2 in each
// direction, rounded down, then moved onto the screen's free area if it sticks
// out; one built from a table is first fitted to that area (see setOuterGeometry).
void centreOnDesktop(QWidget* window);

// The screen a window belongs on: that of the window it was opened from (its
// parent), else the one under `place` (its designed outer rectangle), else the
// primary screen.
QScreen* homeScreen(const QWidget* window, const QRect& place = QRect());

// Gives the window the keyboard focus, also where no window manager hands it to
// a window that appears, and also while the window it was opened from is
// active (asking the window itself, as Qt may take a window opened from the
// active one for active already).
void takeKeyboard(QWidget* window);
// For a window that hides while it has the keyboard: the window it was opened
// from takes it back, once the hiding is done, unless another took it meanwhile.
void handKeyboardBack(QWidget* window);

// For a window's keyPressEvent: Esc alone, wherever the window's focus is,
// runs `close` inside the guard. True when the key was that Esc and is taken.
bool closesOnEscape(const QKeyEvent* event, const std::function<void()>& close);

// Runs `then` inside the guard once, as soon as the event loop is free after
// `watched` is first painted, unless `context` is gone by then: what the first
// frame does not show waits until the pupil sees the window.
void afterFirstPaint(QWidget* watched, QObject* context, std::function<void()> then);

// Where an outer rectangle goes within an area: where it is when it fits;
// otherwise moved just far enough to lie inside. One wider or taller than the
// area keeps its left or top edge on the area's, so its title bar stays reachable.
QPoint fitInto(const QRect& outer, const QRect& area);

// Where a window may be put on the screen's free area: the free area, less a
// pixel on the far edges at a fractional scale.
QRect placingArea(const QScreen* screen);

} // namespace widgets
