#include "lettericon.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace ruletest {

namespace {

// One letter as a filled outline with a thin dark edge, so that it reads on light
// and dark title bars alike.
void drawLetter(QPainter& p, const QString& letter, const QFont& font, QPointF baseline,
                const QColor& fill)
{
    QPainterPath path;
    path.addText(baseline, font, letter);
    p.setPen(QPen(QColor(64, 0, 0), 1.2));
    p.setBrush(fill);
    p.drawPath(path);
}

} // namespace

QImage letterIconImage()
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(26);
    font.setBold(true);

    // Я stands behind, up and to the right; А stands in front, down and to the left.
    drawLetter(p, QStringLiteral("Я"), font, QPointF(11, 20), QColor(255, 0, 0));
    drawLetter(p, QStringLiteral("А"), font, QPointF(1, 30), QColor(255, 255, 0));
    p.end();
    return image;
}

QIcon letterIcon()
{
    return QIcon(QPixmap::fromImage(letterIconImage()));
}

} // namespace ruletest
