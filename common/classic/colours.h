#pragma once
// The named colours the windows were designed with. Fixed colours have fixed RGB
// values; system colours follow the desktop palette.
#include <QColor>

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

// Background colour of a control or window; children that inherit follow it.
void setColour(QWidget* w, const QColor& c);
inline void setColour(QWidget* w, Colour c) { setColour(w, toQColor(c)); }
QColor colourOf(const QWidget* w);

// Text colour of a control (all text roles).
void setTextColour(QWidget* w, const QColor& c);

} // namespace classic
