// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The named colours the windows were designed with. Fixed colours have fixed RGB
// values; system colours follow the desktop's colour scheme, dark and high
// contrast ones too. Wherever a text meets a ground it was not drawn against (a
// light scheme text on an aqua blank, a maroon question on a dark tooltip
// colour), the text takes the nearest colour that stays legible.
#include <QColor>
#include <QList>
#include <QPalette>

class QWidget;

namespace widgets {

enum class Colour {
    Inherit,     // take the parent's colour
    Red, Aqua, Yellow, Lime, MedGray, Navy, Blue, White, Black, Maroon,
    Window,      // the system's window background
    WindowText,  // the system's window text
    InfoBk,      // the system's tooltip background
    BtnFace,     // the system's button face
};

QColor toQColor(Colour c);

// The least contrast a text keeps against its ground.
inline constexpr double LegibleContrast = 4.5;
// Contrast ratio of two colours, from 1 (the same) to 21 (black and white).
double contrastRatio(const QColor& a, const QColor& b);
// The wanted text colour when it is legible on the ground; else the least
// change of it, towards black or white, that is.
QColor legibleOn(const QColor& wanted, const QColor& ground);
// The same, legible on each of several grounds.
QColor legibleOn(const QColor& wanted, const QList<QColor>& grounds);
// Every text control at or under w (within its window) gets its designed text
// colour, or the nearest legible one on the ground it is painted on now.
void keepLegible(QWidget* w);

// Background colour of a control or window; children that inherit follow it.
void setColour(QWidget* w, const QColor& c);
void setColour(QWidget* w, Colour c);
QColor colourOf(const QWidget* w);

// Text colour of a control (all text roles), as designed; kept legible.
void setTextColour(QWidget* w, const QColor& c);
void setTextColour(QWidget* w, Colour c);

} // namespace widgets
