// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QWidget>

namespace widgets {

void installFontSubstitutes()
{
    // Liberation fonts share the metrics of the Windows typefaces, so texts and
    // the gaps laid out for them keep their widths. Only where the designed
    // typeface is missing: on Windows it is the real one.
    const QStringList installed = QFontDatabase::families();
    const auto substitute = [&installed](const QString& designed, const QString& twin) {
        if (!installed.contains(designed, Qt::CaseInsensitive))
            QFont::insertSubstitution(designed, twin);
    };
    substitute(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    substitute(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

QFont pixelFont(const char* family, int px, unsigned style)
{
    // The installed twin by its own name: a family that is not installed sends
    // each new font through the system's whole fallback search first.
    QFont f(QFont::substitute(QString::fromLatin1(family)));
    f.setPixelSize(px);
    f.setBold(style & Bold);
    f.setItalic(style & Italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

DefaultFontWhileBuilding::DefaultFontWhileBuilding(const QFont& font)
    : m_system(QApplication::font())
{
    QApplication::setFont(font);
}

void DefaultFontWhileBuilding::restore()
{
    if (!m_restored)
        QApplication::setFont(m_system);
    m_restored = true;
}

void applyFont(QWidget* w, const FontSpec& spec)
{
    if (spec.family)
        w->setFont(pixelFont(spec.family, spec.px, spec.style));
    if (spec.colour != Colour::Inherit)
        setTextColour(w, spec.colour);
}

} // namespace widgets
