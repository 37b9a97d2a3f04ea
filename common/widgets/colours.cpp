// SPDX-License-Identifier: GPL-3.0-or-later
#include "colours.h"

#include "core/errorchannel.h"
#include "sidetable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

namespace widgets {

namespace {

// The text colour a control was given by its design, where it was given one,
// and the named colour of a ground; every control's colours are looked up
// through its parents.
struct DesignedColours {
    std::optional<QColor> text;
    std::optional<Colour> textName;
    std::optional<Colour> ground;
};

SideTable<DesignedColours>& designedColours()
{
    static SideTable<DesignedColours> table;
    return table;
}

const DesignedColours* designedColoursOf(const QWidget* w)
{
    return designedColours().find(w);
}

DesignedColours& designedColoursFor(QWidget* w)
{
    return designedColours().entryFor(w);
}

// A system colour as the design saw it, on the classic light desktop.
QColor classicColour(Colour c)
{
    switch (c) {
    case Colour::Window: return QColor(255, 255, 255);
    case Colour::WindowText: return QColor(0, 0, 0);
    case Colour::InfoBk: return QColor(255, 255, 225);
    case Colour::BtnFace: return QColor(240, 240, 240);
    default: return toQColor(c);
    }
}

bool isSystemColour(Colour c)
{
    return c == Colour::Window || c == Colour::WindowText || c == Colour::InfoBk || c == Colour::BtnFace;
}

// The named text colour a control was designed with, if any.
std::optional<Colour> namedText(const QWidget* w)
{
    for (const QWidget* at = w; at; at = at->isWindow() ? nullptr : at->parentWidget()) {
        const DesignedColours* designed = designedColoursOf(at);
        if (designed && designed->textName)
            return designed->textName;
        if (designed && designed->text)
            return std::nullopt;
    }
    return std::nullopt;
}

// A text drawn in a fixed colour that is its ground's classic colour was meant
// to stay unseen (a white label on a window's white): it stays so on the
// scheme's ground.
bool unseenByDesign(const QWidget* w)
{
    const std::optional<Colour> text = namedText(w);
    if (!text || isSystemColour(*text))
        return false;
    for (const QWidget* at = w; at; at = at->isWindow() ? nullptr : at->parentWidget()) {
        const DesignedColours* designed = designedColoursOf(at);
        if (designed && designed->ground)
            return classicColour(*designed->ground) == toQColor(*text);
        if (at != w && at->autoFillBackground() && at->testAttribute(Qt::WA_SetPalette))
            return false;   // painted in a colour of no name
    }
    return false;
}

double luminance(const QColor& c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

QColor mixed(const QColor& from, const QColor& to, double share)
{
    auto channel = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

// What a control paints its text with, and the ground it paints it on.
struct Roles {
    QPalette::ColorRole text;
    QPalette::ColorRole ground;
};

Roles rolesOf(const QWidget* w)
{
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return {QPalette::Text, QPalette::Base};
    if (qobject_cast<const QPushButton*>(w))
        return {QPalette::ButtonText, QPalette::Button};
    return {QPalette::WindowText, QPalette::Window};
}

// The designed text colour: the control's own, else the nearest one above it in
// its window, else the scheme's.
QColor designedText(const QWidget* w, QPalette::ColorRole role)
{
    for (const QWidget* at = w; at; at = at->isWindow() ? nullptr : at->parentWidget()) {
        const DesignedColours* designed = designedColoursOf(at);
        if (designed && designed->text)
            return *designed->text;
    }
    return QApplication::palette(w).color(QPalette::Active, role);
}

void paintTextWith(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    bool changed = false;
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            if (pal.color(group, role) != c) {
                pal.setColor(group, role, c);
                changed = true;
            }
    if (changed)
        w->setPalette(pal);
}

// The least contrast of a text colour against any of the grounds.
double leastContrast(const QColor& text, const QList<QColor>& grounds)
{
    double least = 21;
    for (const QColor& g : grounds)
        least = std::min(least, contrastRatio(text, g));
    return least;
}

void makeLegible(QWidget* w)
{
    const Roles roles = rolesOf(w);
    const QColor wanted = designedText(w, roles.text);
    const QColor ground = w->palette().color(QPalette::Active, roles.ground);
    QList<QColor> grounds{ground};
    // A style paints a button's face a shade lighter or darker than its colour.
    if (roles.ground == QPalette::Button)
        grounds << mixed(ground, QColor(255, 255, 255), 0.15) << mixed(ground, QColor(0, 0, 0), 0.15);
    const QColor chosen = unseenByDesign(w) ? ground : legibleOn(wanted, grounds);
    // A control that keeps the scheme's colour keeps following the scheme.
    const DesignedColours* designed = designedColoursOf(w);
    if (chosen != w->palette().color(QPalette::Active, roles.text) || (designed && designed->text))
        paintTextWith(w, chosen);
}

bool showsText(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || w->inherits("QLabel");
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor legibleOn(const QColor& wanted, const QColor& ground)
{
    return legibleOn(wanted, QList<QColor>{ground});
}

QColor legibleOn(const QColor& wanted, const QList<QColor>& grounds)
{
    if (leastContrast(wanted, grounds) >= LegibleContrast)
        return wanted;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor extreme = leastContrast(black, grounds) >= leastContrast(white, grounds) ? black : white;
    constexpr int Steps = 20;
    for (int step = 1; step < Steps; ++step) {
        const QColor c = mixed(wanted, extreme, double(step) / Steps);
        if (leastContrast(c, grounds) >= LegibleContrast)
            return c;
    }
    return extreme;
}

void keepLegible(QWidget* w)
{
    if (showsText(w))
        makeLegible(w);
    for (QWidget* child : w->findChildren<QWidget*>()) {
        if (child->window() == w->window() && showsText(child))
            makeLegible(child);
    }
}

QColor toQColor(Colour c)
{
    const QPalette pal = QApplication::palette();
    switch (c) {
    case Colour::Red: return QColor(255, 0, 0);
    case Colour::Aqua: return QColor(0, 255, 255);
    case Colour::Yellow: return QColor(255, 255, 0);
    case Colour::Lime: return QColor(0, 255, 0);
    case Colour::MedGray: return QColor(160, 160, 164);
    case Colour::Navy: return QColor(0, 0, 128);
    case Colour::Blue: return QColor(0, 0, 255);
    case Colour::White: return QColor(255, 255, 255);
    case Colour::Black: return QColor(0, 0, 0);
    case Colour::Maroon: return QColor(128, 0, 0);
    case Colour::Window: return pal.color(QPalette::Base);
    case Colour::WindowText: return pal.color(QPalette::Text);
    case Colour::InfoBk: return pal.color(QPalette::ToolTipBase);
    case Colour::BtnFace: return pal.color(QPalette::Button);
    case Colour::Inherit: break;
    }
    return QColor();
}

namespace {

void fillWith(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    // Window is what containers, labels and check boxes fill with; Base is what
    // edit boxes and memos fill with. A classic control has one colour for both.
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Base, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace

void setColour(QWidget* w, Colour c)
{
    fillWith(w, toQColor(c));
    designedColoursFor(w).ground = c;
    keepLegible(w);
}

void setColour(QWidget* w, const QColor& c)
{
    fillWith(w, c);
    if (designedColoursOf(w))
        designedColoursFor(w).ground.reset();
    keepLegible(w);
}

QColor colourOf(const QWidget* w)
{
    return w->palette().color(QPalette::Window);
}

void setTextColour(QWidget* w, const QColor& c)
{
    DesignedColours& designed = designedColoursFor(w);
    designed.text = c;
    designed.textName.reset();
    keepLegible(w);
}

void setTextColour(QWidget* w, Colour c)
{
    DesignedColours& designed = designedColoursFor(w);
    designed.text = toQColor(c);
    designed.textName = c;
    keepLegible(w);
}

} // namespace widgets
