#include "lettericon.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace ruletest {

namespace {

// One letter as a filled outline with a thin dark edge, so that it reads on light
// and dark title bars alike.
void drawLetter(QPainter& p, const QString& letter, const QFont& font, QPointF baseline,
                const QColor& fill, qreal edge)
{
    QPainterPath path;
    path.addText(baseline, font, letter);
    p.setPen(QPen(QColor(64, 0, 0), edge));
    p.setBrush(fill);
    p.drawPath(path);
}

// The picture at a given size, drawn on a 32-pixel grid.
QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(26);
    font.setBold(true);
    // A thinner edge at small sizes, where it would swallow the yellow.
    const qreal edge = size >= 32 ? 1.2 : 0.8;

    // Я stands behind, up and to the right; А stands in front, down and to the left.
    drawLetter(p, QStringLiteral("Я"), font, QPointF(11, 20), QColor(255, 0, 0), edge);
    drawLetter(p, QStringLiteral("А"), font, QPointF(1, 30), QColor(255, 255, 0), edge);
    p.end();
    return image;
}

} // namespace

QImage letterIconImage()
{
    return drawIcon(32);
}

QIcon letterIcon()
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(drawIcon(16)));
    icon.addPixmap(QPixmap::fromImage(letterIconImage()));
    return icon;
}

} // namespace ruletest
