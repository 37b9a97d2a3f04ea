// SPDX-License-Identifier: GPL-3.0-or-later
#include "colours.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <memory>

namespace classic {

bool isDarkScheme(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness()
        || palette.color(QPalette::Base).lightness() < palette.color(QPalette::Text).lightness();
}

namespace {

// The style's own light palette; a style whose standard palette is dark too
// gives way to Fusion's, which is light.
QPalette lightPalette()
{
    QPalette standard = QApplication::style()->standardPalette();
    if (!isDarkScheme(standard))
        return standard;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    if (fusion)
        standard = fusion->standardPalette();
    if (isDarkScheme(standard))   // last resort: the classic colours themselves
        standard = QPalette(QColor(0, 0, 0), QColor(240, 240, 240), QColor(255, 255, 255),
                            QColor(160, 160, 160), QColor(200, 200, 200), QColor(0, 0, 0),
                            QColor(255, 255, 255), QColor(255, 255, 255), QColor(240, 240, 240));
    return standard;
}

} // namespace

QPalette schemePalette()
{
    const QPalette app = QApplication::palette();
    return isDarkScheme(app) ? lightPalette() : app;
}

void useLightScheme(QWidget* window)
{
    if (isDarkScheme(QApplication::palette()))
        window->setPalette(lightPalette());
}

QColor toQColor(Colour c)
{
    const QPalette pal = schemePalette();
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

void setColour(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    // Window is what containers, labels and check boxes fill with; Base is what
    // edit boxes and memos fill with. A classic control has one colour for both.
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Base, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QColor colourOf(const QWidget* w)
{
    return w->palette().color(QPalette::Window);
}

void setTextColour(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::WindowText, c);
        pal.setColor(group, QPalette::Text, c);
        pal.setColor(group, QPalette::ButtonText, c);
    }
    w->setPalette(pal);
}

} // namespace classic
