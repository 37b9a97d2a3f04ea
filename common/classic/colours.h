// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The named colours the windows were designed with. Fixed colours have fixed RGB
// values; system colours follow the desktop palette while it is a light one.
// Under a dark scheme the fixed colours (red, navy, maroon...) would meet light
// text or dark grounds they were never drawn against, so the windows keep the
// classic light colours for their system colours instead.
#include <QColor>
#include <QPalette>

class QWidget;

namespace classic {

enum class Colour {
    Inherit,     // take the parent's colour
    Red, Aqua, Yellow, Lime, MedGray, Navy, Blue, White, Black, Maroon,
    Window,      // the system's window background
    WindowText,  // the system's window text
    InfoBk,      // the system's tooltip background
    BtnFace,     // the system's button face
};

QColor toQColor(Colour c);

// True for a palette whose text is lighter than its ground.
bool isDarkScheme(const QPalette& palette);
// The palette the windows take their system colours from: the application's
// while it is light, the light one the style was designed with otherwise.
QPalette schemePalette();
// What a window is given under a dark scheme (nothing changes under a light one).
void useLightScheme(QWidget* window);

// Background colour of a control or window; children that inherit follow it.
void setColour(QWidget* w, const QColor& c);
inline void setColour(QWidget* w, Colour c) { setColour(w, toQColor(c)); }
QColor colourOf(const QWidget* w);

// Text colour of a control (all text roles).
void setTextColour(QWidget* w, const QColor& c);

} // namespace classic
