// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fonts are given as the windows were designed with them: typeface, character
// height in pixels, style. Missing Windows typefaces map to their metric-compatible twins.
#include <QFont>
#include "colours.h"

namespace widgets {

enum FontStyle : unsigned { Regular = 0, Bold = 1, Italic = 2, BoldItalic = Bold | Italic };

struct FontSpec {
    const char* family = nullptr;   // nullptr: the control keeps its parent's font
    int px = 0;
    unsigned style = Regular;
    Colour colour = Colour::Inherit;
};

inline constexpr const char* TimesNewRoman = "Times New Roman";
inline constexpr const char* MsSansSerif = "MS Sans Serif";

// Registers the typeface substitutes once per application.
void installFontSubstitutes();

QFont pixelFont(const char* family, int px, unsigned style = Regular);

// Makes `font` the application's default font until restore(). An edit box lays
// out its empty text once in the default font before it gets its own; with the
// windows' font as the default while they are built, start-up reads no font
// file that no text shows. Message boxes and the help keep the system's font.
class DefaultFontWhileBuilding {
public:
    explicit DefaultFontWhileBuilding(const QFont& font);
    ~DefaultFontWhileBuilding() { restore(); }
    DefaultFontWhileBuilding(const DefaultFontWhileBuilding&) = delete;
    DefaultFontWhileBuilding& operator=(const DefaultFontWhileBuilding&) = delete;
    void restore();

private:
    QFont m_system;
    bool m_restored = false;
};
// Applies family, size, style and (unless Inherit) the text colour.
void applyFont(QWidget* w, const FontSpec& f);

} // namespace widgets
