#pragma once
// The named colours of the classic toolkit. Fixed colours have fixed RGB values;
// system colours follow the desktop palette.
#include <QColor>

class QWidget;

namespace classic {

enum class Colour {
    Inherit,     // take the parent's colour (the toolkit's ParentColor)
    Red, Aqua, Yellow, Lime, MedGray, Navy, Blue, White, Black, Maroon,
    Window,      // clWindow: window background
    WindowText,  // clWindowText
    InfoBk,      // clInfoBk: tooltip background
    BtnFace,     // clBtnFace
};

QColor toQColor(Colour c);

// Background colour of a control or window; children that inherit follow it.
void setColour(QWidget* w, const QColor& c);
inline void setColour(QWidget* w, Colour c) { setColour(w, toQColor(c)); }
QColor colourOf(const QWidget* w);

// Text colour of a control (all text roles).
void setTextColour(QWidget* w, const QColor& c);
QColor textColourOf(const QWidget* w);

} // namespace classic
