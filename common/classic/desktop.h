#pragma once
// Window geometry as the windows were designed: outer sizes, designed places,
// desktop centring.
class QWidget;

namespace classic {

enum class Border {
    Sizeable,      // sizeable frame; system menu, minimise and close buttons
    SizeableBare,  // sizeable frame; a title bar without any buttons
    Dialog,        // fixed-size dialog frame; a title bar without any buttons
};

// Frame added around the client area by a classic window: the tables give outer
// sizes, Qt sizes the client.
inline constexpr int FrameWidth = 8;
inline constexpr int FrameHeight = 34;

void setOuterGeometry(QWidget* window, int left, int top, int outerWidth, int outerHeight);
// Client size of a window whose outer size is given.
void setOuterSize(QWidget* window, int outerWidth, int outerHeight);

// Places the window in the middle of the desktop (all monitors together): (desktop - window) / 2 in each
// direction, rounded down and at least 0.
void centreOnDesktop(QWidget* window);

} // namespace classic
