// SPDX-License-Identifier: GPL-3.0-or-later
#include "wrapcheckbox.h"

#include "colours.h"

#include <QApplication>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace widgets {

WrapCheckBox::WrapCheckBox(QWidget* parent) : QCheckBox(parent)
{
}

// The caption gets what the indicator and its spacing leave of the width, over the full height:
// with 13 and 4 pixels in a box 100 wide, it starts at 17 and is 83 wide. A box narrower than that
// gives width 0, not a negative one.
QRect WrapCheckBox::textRect() const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
    const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, this);
    const int left = indicator.width() + spacing;
    return QRect(left, 0, std::max(0, width() - left), height());
}

QSize WrapCheckBox::sizeHint() const
{
    return QCheckBox::sizeHint();
}

void WrapCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);

    QStyleOptionButton box = opt;
    // The square keeps the scheme's edit colours whatever the box's colour, as
    // classic check boxes do.
    const QPalette system = QApplication::palette(this);
    box.palette.setColor(QPalette::Base, system.color(QPalette::Base));
    box.palette.setColor(QPalette::Text, system.color(QPalette::Text));
    QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
    // Only the top moves, to centre the square beside a caption of several lines: 13 pixels in a
    // height of 40 start at 13.
    indicator.moveTop((height() - indicator.height()) / 2);
    box.rect = indicator;
    p.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);

    // Without Qt::TextShowMnemonic an ampersand in the caption is drawn as it stands.
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | (m_wrap ? Qt::TextWordWrap : 0);
    const QRect area = textRect();
    // The active group is used even in a window in the background, so the caption changes colour
    // only when disabled.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                             QPalette::WindowText));
    p.drawText(area, flags, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Measured with the same area and flags as the drawing, the frame follows the wrapped
        // lines; it is a pixel wider on either side, but cut at the widget's edge.
        focus.rect = p.boundingRect(area, flags, text()).adjusted(-1, 0, 1, 0) & rect();
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrapCheckBox::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);   // the caption is part of the box
}

} // namespace widgets
