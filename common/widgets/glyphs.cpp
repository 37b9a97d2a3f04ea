// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace widgets {

namespace {

// Each glyph is drawn on a 16 x 16 grid and rendered at a few sizes.
template <typename Draw>
QIcon drawnIcon(Draw draw)
{
    QIcon icon;
    for (int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        draw(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon okGlyph()
{
    return drawnIcon([](QPainter& p) {
        QPainterPath tick;
        tick.moveTo(2.5, 8.5);
        tick.lineTo(6.5, 12.5);
        tick.lineTo(13.5, 3.5);
        p.setPen(QPen(QColor(0, 100, 0), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
        p.setPen(QPen(QColor(0, 170, 0), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
    });
}

QIcon closeGlyph()
{
    return drawnIcon([](QPainter& p) {
        // The door frame, the dark doorway and the door swung open towards us.
        p.setPen(QPen(QColor(90, 60, 20), 1));
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(QRectF(5.5, 1.5, 8, 13));
        QPolygonF door;
        door << QPointF(5.5, 1.5) << QPointF(2, 3) << QPointF(2, 16) << QPointF(5.5, 14.5);
        p.setBrush(QColor(190, 130, 50));
        p.drawPolygon(door);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 220, 60));
        p.drawEllipse(QPointF(4.3, 8.8), 0.8, 0.8);   // the handle
    });
}

} // namespace widgets
