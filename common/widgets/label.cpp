// SPDX-License-Identifier: GPL-3.0-or-later
#include "label.h"

#include <QPainter>
#include <algorithm>

namespace widgets {

namespace {

// Never closer than this below the font's own height: lines must not touch.
constexpr int MostTightening = 3;

// Breaks the text into lines of the given width, their tops `pitch` apart;
// returns how many lines there are.
int layOut(QTextLayout& layout, int width, int pitch)
{
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int count = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, count * pitch));
        ++count;
    }
    layout.endLayout();
    return count;
}

} // namespace

Label::Label(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);   // runs of spaces are the gaps under blanks
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);    // opaque, in the parent's colour
    setMargin(0);
    setIndent(0);
}

void Label::setCaption(const QString& caption)
{
    // An empty caption is measured as one space, so the label keeps a size.
    const bool sized = m_fitsCaption && !wordWrap();
    setCaption(caption, sized ? fontMetrics().horizontalAdvance(caption.isEmpty() ? QStringLiteral(" ") : caption) : 0);
}

void Label::setCaption(const QString& caption, int advance)
{
    setText(caption);
    if (m_fitsCaption && !wordWrap())
        resize(advance, fontMetrics().height());
    nameAfterHeading();
}

void Label::setHeading(const Label* heading)
{
    m_heading = heading;
    nameAfterHeading();
}

void Label::nameAfterHeading()
{
    if (m_heading)
        setAccessibleName(m_heading->caption().trimmed() + QLatin1Char(' ') + caption());
}

const Label::Lines& Label::wrappedLines() const
{
    if (m_lines && m_lines->text == text() && m_lines->size == size() && m_lines->font == font())
        return *m_lines;
    auto lines = std::make_unique<Lines>();
    lines->text = text();
    lines->size = size();
    lines->font = font();
    const QFontMetrics metrics = fontMetrics();
    lines->pitch = metrics.lineSpacing();
    auto layout = std::make_unique<QTextLayout>(text(), font());
    const int count = layOut(*layout, width(), metrics.lineSpacing());
    if (count >= 2 && (count - 1) * metrics.lineSpacing() + metrics.height() > height()) {
        const int fitting = (height() - metrics.height()) / (count - 1);
        lines->pitch = std::clamp(fitting, metrics.height() - MostTightening, metrics.lineSpacing());
    }
    if (lines->pitch != metrics.lineSpacing()) {
        // Where the lines break does not depend on their pitch: move them up.
        for (int k = 0; k < count; ++k)
            layout->lineAt(k).setPosition(QPointF(0, k * lines->pitch));
        lines->layout = std::move(layout);
    }
    m_lines = std::move(lines);
    return *m_lines;
}

int Label::linePitch() const
{
    if (!wordWrap() || m_fitsCaption)
        return fontMetrics().lineSpacing();
    return wrappedLines().pitch;
}

void Label::paintEvent(QPaintEvent* e)
{
    const QTextLayout* closedUp = (!wordWrap() || m_fitsCaption) ? nullptr : wrappedLines().layout.get();
    if (!closedUp) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    closedUp->draw(&painter, QPointF(0, 0));
}

} // namespace widgets
