// SPDX-License-Identifier: GPL-3.0-or-later
#include "label.h"

#include <QPainter>
#include <QTextLayout>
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
    setText(caption);
    // An empty caption is measured as one space, so the label keeps a size.
    if (m_fitsCaption && !wordWrap())
        resize(fontMetrics().horizontalAdvance(caption.isEmpty() ? QStringLiteral(" ") : caption),
               fontMetrics().height());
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

int Label::wrappedLineCount() const
{
    QTextLayout layout(text(), font());
    return layOut(layout, width(), fontMetrics().lineSpacing());
}

int Label::linePitch() const
{
    const QFontMetrics metrics = fontMetrics();
    if (!wordWrap() || m_fitsCaption)
        return metrics.lineSpacing();
    const int lines = wrappedLineCount();
    if (lines < 2 || (lines - 1) * metrics.lineSpacing() + metrics.height() <= height())
        return metrics.lineSpacing();
    const int fitting = (height() - metrics.height()) / (lines - 1);
    return std::clamp(fitting, metrics.height() - MostTightening, metrics.lineSpacing());
}

void Label::paintEvent(QPaintEvent* e)
{
    const int pitch = linePitch();
    if (pitch == fontMetrics().lineSpacing()) {
        QLabel::paintEvent(e);
        return;
    }
    QTextLayout layout(text(), font());
    layOut(layout, width(), pitch);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, QPointF(0, 0));
}

} // namespace widgets
