// drawpictures: draws every picture of punctdrill and writes it as a Windows
// bitmap (24-bit, uncompressed).
//
//   QT_QPA_PLATFORM=offscreen drawpictures <outdir>
//
// writes into <outdir>:
//   im0.bmp                   welcome picture of the test window (before the check)
//   im5.bmp im4.bmp im3.bmp im2.bmp   grade pictures of the test window
//   rno.bmp                   header picture of the work-on-errors window
//   1.bmp ... 12.bmp          number pictures of the twelve result slots
//   ro.bmp rp.bmp             wrong mark (red cross), right mark (green tick)
//
// Every picture is drawn by one function below, in the coordinates of the control
// that shows it (test window picture 201 x 289, header 161 x 153, slot 57 x 57).
// The picture controls stretch any bitmap to their size, so SCALE may be raised to
// write larger bitmaps of the same aspect; the drawing code does not change.
//
// To change a text or a colour, edit the named constants in the first section.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QtMath>
#include <cstdio>
#include <functional>

namespace {

// ---------------------------------------------------------------------------
// What a teacher may want to change
// ---------------------------------------------------------------------------

// Bitmap pixels per pixel of the control that shows the picture.
constexpr int SCALE = 1;

// Sizes of the controls that show the pictures (width x height).
constexpr int TEST_W = 201, TEST_H = 289;     // test window, Image1
constexpr int HEADER_W = 161, HEADER_H = 153; // work-on-errors window, Image1
constexpr int SLOT = 57;                      // result slots, Image2..Image13

// Typefaces (fonts-liberation).
const QString SANS = QStringLiteral("Liberation Sans");
const QString SERIF = QStringLiteral("Liberation Serif");

// Texts.
const QString WELCOME_TITLE = QStringLiteral("Удачи!");
const QString WELCOME_LINE1 = QStringLiteral("Вставь нужный");
const QString WELCOME_LINE2 = QStringLiteral("знак препинания");
const QString WELCOME_SIGNS[4] = {QStringLiteral(","), QStringLiteral(";"),
                                  QStringLiteral(":"), QStringLiteral("—")};
const QString HEADER_LINE1 = QStringLiteral("Работа над");
const QString HEADER_LINE2 = QStringLiteral("ошибками");
const QString HEADER_SAMPLE_LEFT = QStringLiteral("ветер");   // "Рванул ветер — ель …"
const QString HEADER_SAMPLE_RIGHT = QStringLiteral("ель");
const QString HEADER_WRONG_SIGN = QStringLiteral(",");   // crossed out, a red dash above it

// Ink and paper.
const QColor INK_DARK("#1f2d4d");        // titles
const QColor INK_BLUE("#1c4fa8");        // "handwriting" in the notebooks
const QColor INK_RED("#d62828");         // corrections
const QColor PAPER("#fffdf5");
const QColor PAPER_RULE("#a9c6ea");      // ruled lines
const QColor PAPER_MARGIN("#f08080");    // red margin line
const QColor SPIRAL("#7d8597");
const QColor WELCOME_SKY_TOP("#dff1ff");
const QColor WELCOME_SKY_BOTTOM("#b9defc");
const QColor SIGN_TILES[4] = {QColor("#3a86ff"), QColor("#8338ec"),
                              QColor("#2a9d8f"), QColor("#ff7f11")};
const QColor PENCIL_BODY("#ffc300"), PENCIL_EDGE("#d49a00"), PENCIL_WOOD("#f1d2a2"),
             PENCIL_LEAD("#3d3d3d"), PENCIL_ERASER("#f4978e"), PENCIL_BAND("#b0b7c3");
const QColor PEN_RED_BODY("#e63946"), PEN_RED_DARK("#a4161a");
const QColor HEADER_BAND("#1d3557");
const QColor FACE("#ffd166"), FACE_EDGE("#c9952b"), FACE_FEATURES("#3b2a1a"),
             CHEEK("#ff9f9f");

// One grade picture: big digit, colours, face and the verdict.
enum class Mood { Delighted, Happy, Calm, Sad };
struct Grade {
    const char* file;
    QString digit;
    QString verdict;
    QColor light;   // background, top
    QColor mid;     // background, bottom
    QColor main;    // disc behind the digit, verdict text
    QColor ring;    // ring round the disc
    Mood mood;
    int stars;      // small stars round the disc
};
const Grade GRADES[] = {
    {"im5.bmp", "5", QStringLiteral("Отлично!"), QColor("#e9f9e4"), QColor("#bfeab0"),
     QColor("#2b9348"), QColor("#ffc300"), Mood::Delighted, 5},
    {"im4.bmp", "4", QStringLiteral("Хорошо!"), QColor("#e5f6fb"), QColor("#bde6f3"),
     QColor("#1f8fbf"), QColor("#80d39b"), Mood::Happy, 2},
    {"im3.bmp", "3", QStringLiteral("Удовлетворительно"), QColor("#fff3e0"), QColor("#ffd9a8"),
     QColor("#f77f00"), QColor("#ffb703"), Mood::Calm, 0},
    {"im2.bmp", "2", QStringLiteral("Нужно повторить"), QColor("#ffeaea"), QColor("#ffc4c4"),
     QColor("#d62828"), QColor("#f28482"), Mood::Sad, 0},
};

// Result slots.
const QColor TILE_FILL_TOP("#f4f1ea"), TILE_FILL_BOTTOM("#dcd6c8"), TILE_EDGE("#8d8776"),
             TILE_NUMBER("#33415c");
const QColor WRONG_FILL("#ffe3e3"), WRONG_EDGE("#d62828"), WRONG_MARK("#e01e1e");
const QColor RIGHT_FILL("#e3f8e0"), RIGHT_EDGE("#2b9348"), RIGHT_MARK("#1e9e3a");

// ---------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------

QFont font(const QString& family, qreal px, bool bold = false)
{
    QFont f(family);
    f.setPixelSize(qMax(1, qRound(px)));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The largest font of at most maxPx pixels whose text fits into the width.
QFont fittingFont(const QString& family, qreal maxPx, bool bold, const QString& text, qreal width)
{
    qreal px = maxPx;
    QFont f = font(family, px, bold);
    while (px > 6 && QFontMetricsF(f).horizontalAdvance(text) > width) {
        px -= 0.5;
        f.setPixelSize(qRound(px));
    }
    return f;
}

// Text centred on a point, optionally with a soft outline for legibility.
void centredText(QPainter& p, const QPointF& centre, const QString& text, const QFont& f,
                 const QColor& colour, const QColor& outline = Qt::transparent, qreal outlineWidth = 0)
{
    QFontMetricsF fm(f);
    const qreal w = fm.horizontalAdvance(text);
    // Centre on the cap height rather than the full ascent: looks centred for digits and capitals.
    const QPointF base(centre.x() - w / 2, centre.y() + fm.capHeight() / 2);
    QPainterPath path;
    path.addText(base, f, text);
    if (outline.alpha() > 0 && outlineWidth > 0) {
        p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

QPolygonF star(const QPointF& c, qreal outer, qreal inner, qreal turnDeg = -90)
{
    QPolygonF poly;
    for (int i = 0; i < 10; ++i) {
        const qreal r = (i % 2 == 0) ? outer : inner;
        const qreal a = qDegreesToRadians(turnDeg + i * 36.0);
        poly << QPointF(c.x() + r * qCos(a), c.y() + r * qSin(a));
    }
    return poly;
}

void verticalGradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// A ruled notebook page with a red margin; rings along the top when spiral is set.
void notebookPage(QPainter& p, const QRectF& page, qreal ruleStep, bool spiral)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(page.translated(3, 3), 6, 6);  // shadow
    p.setBrush(PAPER);
    p.setPen(QPen(QColor("#c9c2ad"), 1));
    p.drawRoundedRect(page, 6, 6);

    p.setPen(QPen(PAPER_RULE, 1));
    for (qreal y = page.top() + ruleStep * 1.5; y < page.bottom() - 4; y += ruleStep)
        p.drawLine(QPointF(page.left() + 3, y), QPointF(page.right() - 3, y));
    p.setPen(QPen(PAPER_MARGIN, 1.2));
    const qreal marginX = page.left() + page.width() * 0.13;
    p.drawLine(QPointF(marginX, page.top() + 2), QPointF(marginX, page.bottom() - 2));

    if (spiral) {
        const int rings = 7;
        const qreal step = page.width() / rings;
        for (int i = 0; i < rings; ++i) {
            const qreal x = page.left() + step * (i + 0.5);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor("#5c5c5c"));
            p.drawEllipse(QPointF(x, page.top() + 6), 2.6, 2.6);  // hole
            p.setPen(QPen(SPIRAL, 2.4, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(x - 4, page.top() - 6, 8, 14), 0, 180 * 16);
        }
    }
}

// A pencil lying from tail (eraser) to tip, width w.
void pencil(QPainter& p, const QPointF& tail, const QPointF& tip, qreal w)
{
    const QLineF axis(tail, tip);
    p.save();
    p.translate(tail);
    p.rotate(-axis.angle());
    const qreal len = axis.length();
    const qreal h = w / 2;
    const qreal eraser = w * 0.9, band = w * 0.45, cone = w * 1.5, lead = cone * 0.35;
    // shadow
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawRoundedRect(QRectF(2, -h + 3, len - cone, w), 2, 2);
    // eraser and metal band
    p.setBrush(PENCIL_ERASER);
    p.drawRoundedRect(QRectF(0, -h, eraser + 2, w), h * 0.6, h * 0.6);
    p.setBrush(PENCIL_BAND);
    p.drawRect(QRectF(eraser, -h, band, w));
    // body with a darker edge stripe
    const qreal bodyStart = eraser + band, bodyEnd = len - cone;
    p.setBrush(PENCIL_BODY);
    p.drawRect(QRectF(bodyStart, -h, bodyEnd - bodyStart, w));
    p.setBrush(PENCIL_EDGE);
    p.drawRect(QRectF(bodyStart, h * 0.35, bodyEnd - bodyStart, h * 0.65));
    // sharpened wood and lead
    QPolygonF wood;
    wood << QPointF(bodyEnd, -h) << QPointF(len, 0) << QPointF(bodyEnd, h);
    p.setBrush(PENCIL_WOOD);
    p.drawPolygon(wood);
    QPolygonF leadTip;
    leadTip << QPointF(len - lead, -h * lead / cone) << QPointF(len, 0)
            << QPointF(len - lead, h * lead / cone);
    p.setBrush(PENCIL_LEAD);
    p.drawPolygon(leadTip);
    p.restore();
}

// A red pen lying from tail to tip, width w.
void redPen(QPainter& p, const QPointF& tail, const QPointF& tip, qreal w)
{
    const QLineF axis(tail, tip);
    p.save();
    p.translate(tail);
    p.rotate(-axis.angle());
    const qreal len = axis.length(), h = w / 2, cone = w * 1.3;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawRoundedRect(QRectF(2, -h + 3, len - cone, w), h, h);
    p.setBrush(PEN_RED_BODY);
    p.drawRoundedRect(QRectF(0, -h, len - cone + 1, w), h, h);
    p.setBrush(PEN_RED_DARK);
    p.drawRect(QRectF(len * 0.15, -h, w * 0.5, w));               // ring
    p.drawRoundedRect(QRectF(len * 0.05, -h - 1.5, len * 0.35, 2.2), 1, 1);  // clip
    QPolygonF nib;
    nib << QPointF(len - cone, -h * 0.8) << QPointF(len, 0) << QPointF(len - cone, h * 0.8);
    p.setBrush(QColor("#c0c0c0"));
    p.drawPolygon(nib);
    p.setBrush(PEN_RED_DARK);
    p.drawEllipse(QPointF(len - 1.2, 0), 1.4, 1.4);
    p.restore();
}

// A round smiling (or not) face.
void face(QPainter& p, const QPointF& c, qreal r, Mood mood)
{
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.4), r * 1.4);
    g.setColorAt(0, FACE.lighter(118));
    g.setColorAt(1, FACE);
    p.setPen(QPen(FACE_EDGE, qMax<qreal>(1.5, r * 0.07)));
    p.setBrush(g);
    p.drawEllipse(c, r, r);

    const qreal eyeDx = r * 0.36, eyeY = c.y() - r * 0.22;
    p.setPen(Qt::NoPen);
    p.setBrush(FACE_FEATURES);
    QPen line(FACE_FEATURES, qMax<qreal>(1.8, r * 0.1), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    if (mood == Mood::Delighted) {
        // happily closed eyes: little arches
        p.setPen(line);
        p.setBrush(Qt::NoBrush);
        for (int s : {-1, 1}) {
            const QRectF eye(c.x() + s * eyeDx - r * 0.15, eyeY - r * 0.1, r * 0.3, r * 0.26);
            p.drawArc(eye, 20 * 16, 140 * 16);
        }
    } else {
        for (int s : {-1, 1})
            p.drawEllipse(QPointF(c.x() + s * eyeDx, eyeY), r * 0.09, r * 0.13);
    }

    // cheeks
    if (mood == Mood::Delighted || mood == Mood::Happy) {
        p.setPen(Qt::NoPen);
        QColor cheek = CHEEK;
        cheek.setAlpha(150);
        p.setBrush(cheek);
        for (int s : {-1, 1})
            p.drawEllipse(QPointF(c.x() + s * r * 0.58, c.y() + r * 0.18), r * 0.14, r * 0.09);
    }

    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    const qreal mouthY = c.y() + r * 0.28;
    switch (mood) {
    case Mood::Delighted: {  // open smile
        QPainterPath mouth;
        mouth.moveTo(c.x() - r * 0.45, mouthY - r * 0.08);
        mouth.quadTo(c.x(), mouthY + r * 0.6, c.x() + r * 0.45, mouthY - r * 0.08);
        mouth.closeSubpath();
        p.setBrush(QColor("#8c2f39"));
        p.drawPath(mouth);
        break;
    }
    case Mood::Happy: {
        QPainterPath mouth;
        mouth.moveTo(c.x() - r * 0.4, mouthY - r * 0.05);
        mouth.quadTo(c.x(), mouthY + r * 0.4, c.x() + r * 0.4, mouthY - r * 0.05);
        p.drawPath(mouth);
        break;
    }
    case Mood::Calm: {  // a slight, thoughtful smile
        QPainterPath mouth;
        mouth.moveTo(c.x() - r * 0.3, mouthY + r * 0.06);
        mouth.quadTo(c.x(), mouthY + r * 0.16, c.x() + r * 0.3, mouthY + r * 0.02);
        p.drawPath(mouth);
        break;
    }
    case Mood::Sad: {
        QPainterPath mouth;
        mouth.moveTo(c.x() - r * 0.32, mouthY + r * 0.2);
        mouth.quadTo(c.x(), mouthY - r * 0.12, c.x() + r * 0.32, mouthY + r * 0.2);
        p.drawPath(mouth);
        // a small tear
        QPainterPath tear;
        const QPointF t(c.x() + eyeDx + r * 0.05, eyeY + r * 0.22);
        tear.moveTo(t);
        tear.cubicTo(t + QPointF(-r * 0.12, r * 0.18), t + QPointF(r * 0.12, r * 0.18), t);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#4cc9f0"));
        p.drawPath(tear);
        break;
    }
    }
}

// A rounded square tile filling the picture, with a vertical gradient.
void tile(QPainter& p, qreal size, const QColor& top, const QColor& bottom, const QColor& edge)
{
    const QRectF r(1.5, 1.5, size - 3, size - 3);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(edge, 2));
    p.setBrush(g);
    p.drawRoundedRect(r, size * 0.16, size * 0.16);
    // a soft highlight along the top edge
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(r.left() + size * 0.18, r.top() + 2.5), QPointF(r.right() - size * 0.18, r.top() + 2.5));
}

// ---------------------------------------------------------------------------
// The pictures, one function each; (w, h) is the size of the showing control.
// ---------------------------------------------------------------------------

// im0: welcome before the check.
void drawWelcome(QPainter& p, qreal w, qreal h)
{
    verticalGradient(p, QRectF(0, 0, w, h), WELCOME_SKY_TOP, WELCOME_SKY_BOTTOM);
    // a few light confetti dots
    const QPointF dots[] = {{18, 20}, {182, 30}, {30, 62}, {176, 70}, {12, 150}, {190, 140}};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        QColor c = SIGN_TILES[i % 4];
        c.setAlpha(110);
        p.setBrush(c);
        p.drawEllipse(dots[i], 3.5, 3.5);
    }

    centredText(p, QPointF(w / 2, 32), WELCOME_TITLE, font(SERIF, 40, true), INK_DARK, Qt::white, 4);

    // notebook with the four signs
    const QRectF page(22, 62, w - 44, 146);
    notebookPage(p, page, 17, true);
    const qreal cellW = (page.width() - 36) / 2, cellH = 52;
    for (int i = 0; i < 4; ++i) {
        const int col = i % 2, row = i / 2;
        const QRectF cell(page.left() + 14 + col * (cellW + 8), page.top() + 18 + row * (cellH + 10),
                          cellW, cellH);
        p.setPen(Qt::NoPen);
        p.setBrush(SIGN_TILES[i]);
        p.drawRoundedRect(cell, 10, 10);
        // all four on one baseline, as they stand in a line of text
        centredText(p, cell.center(), WELCOME_SIGNS[i], font(SERIF, 50, true), Qt::white);
    }

    const QFont small = font(SANS, 16, true);
    centredText(p, QPointF(w / 2, 228), WELCOME_LINE1, small, INK_DARK);
    centredText(p, QPointF(w / 2, 248), WELCOME_LINE2, small, INK_DARK);

    pencil(p, QPointF(24, 278), QPointF(180, 264), 13);
}

// im5, im4, im3, im2: the grade.
void drawGrade(QPainter& p, qreal w, qreal h, const Grade& g)
{
    verticalGradient(p, QRectF(0, 0, w, h), g.light, g.mid);

    // the big digit on a disc with a ring
    const QPointF discCentre(w / 2, 96);
    const qreal discR = 72;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(discCentre + QPointF(3, 4), discR + 6, discR + 6);
    p.setBrush(g.ring);
    p.drawEllipse(discCentre, discR + 6, discR + 6);
    QRadialGradient disc(discCentre - QPointF(discR * 0.35, discR * 0.45), discR * 1.5);
    disc.setColorAt(0, g.main.lighter(135));
    disc.setColorAt(1, g.main);
    p.setBrush(disc);
    p.drawEllipse(discCentre, discR, discR);
    centredText(p, discCentre, g.digit, font(SANS, 128, true), Qt::white, g.main.darker(140), 5);

    // little gold stars round the disc
    const QPointF starSpots[] = {{24, 26}, {178, 26}, {20, 170}, {181, 170}, {100, 8}};
    for (int i = 0; i < g.stars && i < 5; ++i) {
        p.setPen(QPen(QColor("#b07d00"), 1));
        p.setBrush(QColor("#ffd60a"));
        p.drawPolygon(star(starSpots[i], i == 4 ? 9 : 12, i == 4 ? 4 : 5));
    }

    face(p, QPointF(w / 2, 216), 30, g.mood);

    // the verdict on a white ribbon
    const QRectF ribbon(8, h - 42, w - 16, 34);
    p.setPen(QPen(g.main, 2));
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRoundedRect(ribbon, 12, 12);
    const QFont vf = fittingFont(SANS, 24, true, g.verdict, ribbon.width() - 12);
    centredText(p, ribbon.center(), g.verdict, vf, g.main.darker(115));
}

// rno: header of the work-on-errors window.
void drawErrorsHeader(QPainter& p, qreal w, qreal h)
{
    p.fillRect(QRectF(0, 0, w, h), QColor("#e8eef7"));

    // title band
    const QRectF band(0, 0, w, 50);
    verticalGradient(p, band, HEADER_BAND.lighter(130), HEADER_BAND);
    const QFont tf = font(SERIF, 21, true);
    centredText(p, QPointF(w / 2, 15), HEADER_LINE1, tf, Qt::white);
    centredText(p, QPointF(w / 2, 36), HEADER_LINE2, tf, Qt::white);

    // a ruled page with a corrected sign: "ветер , ель" -> "ветер — ель"
    const QRectF page(10, 58, w - 20, h - 66);
    notebookPage(p, page, 15, false);

    const QFont hand = font(SERIF, 22, false);
    const QFontMetricsF fm(hand);
    const qreal baseY = page.top() + 55;  // on a ruled line
    const qreal leftX = page.left() + 26;
    p.setPen(INK_BLUE);
    p.setFont(hand);
    p.drawText(QPointF(leftX, baseY), HEADER_SAMPLE_LEFT);
    const qreal signX = leftX + fm.horizontalAdvance(HEADER_SAMPLE_LEFT) + 4;
    p.drawText(QPointF(signX, baseY), HEADER_WRONG_SIGN);
    const qreal rightX = signX + fm.horizontalAdvance(HEADER_WRONG_SIGN) + 14;
    p.drawText(QPointF(rightX, baseY), HEADER_SAMPLE_RIGHT);

    // the wrong comma crossed out, the dash written above it in red
    const QPointF comma(signX + fm.horizontalAdvance(HEADER_WRONG_SIGN) / 2, baseY);
    p.setPen(QPen(INK_RED, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(comma + QPointF(-6, 6), comma + QPointF(6, -8));
    // the dash, written by hand: a thick red stroke
    p.setPen(QPen(INK_RED, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(comma + QPointF(-10, -24), comma + QPointF(13, -25));
    // a red tick in the margin
    p.setPen(QPen(INK_RED, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(page.left() + 5, baseY - 8);
    tick.lineTo(page.left() + 9, baseY - 3);
    tick.lineTo(page.left() + 15, baseY - 14);
    p.drawPath(tick);

    redPen(p, QPointF(64, 148), QPointF(146, 124), 8);
}

// 1 .. 12: the number of a result slot on a neutral tile.
void drawNumber(QPainter& p, qreal size, int n)
{
    tile(p, size, TILE_FILL_TOP, TILE_FILL_BOTTOM, TILE_EDGE);
    const QString text = QString::number(n);
    const QFont f = fittingFont(SANS, size * 0.56, true, text, size * 0.72);
    centredText(p, QPointF(size / 2, size / 2 + 1), text, f, TILE_NUMBER);
}

// ro: wrong answer, a red cross.
void drawWrong(QPainter& p, qreal size)
{
    tile(p, size, WRONG_FILL.lighter(104), WRONG_FILL, WRONG_EDGE);
    const qreal m = size * 0.27;
    p.setPen(QPen(WRONG_MARK, size * 0.15, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(m, m), QPointF(size - m, size - m));
    p.drawLine(QPointF(size - m, m), QPointF(m, size - m));
}

// rp: right answer, a green tick.
void drawRight(QPainter& p, qreal size)
{
    tile(p, size, RIGHT_FILL.lighter(104), RIGHT_FILL, RIGHT_EDGE);
    QPainterPath tick;
    tick.moveTo(size * 0.22, size * 0.52);
    tick.lineTo(size * 0.43, size * 0.73);
    tick.lineTo(size * 0.80, size * 0.28);
    p.setPen(QPen(RIGHT_MARK, size * 0.15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------

bool writePicture(const QDir& dir, const QString& name, int w, int h,
                  const std::function<void(QPainter&)>& draw)
{
    QImage image(w * SCALE, h * SCALE, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                         | QPainter::SmoothPixmapTransform);
        p.scale(SCALE, SCALE);
        draw(p);
    }
    // 24-bit uncompressed Windows bitmap
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const QString path = dir.filePath(name);
    if (!rgb.save(path, "BMP")) {
        std::fprintf(stderr, "drawpictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: QT_QPA_PLATFORM=offscreen drawpictures <outdir>\n");
        return 2;
    }
    QDir dir(args.at(1));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "drawpictures: cannot create %s\n", qPrintable(args.at(1)));
        return 1;
    }

    bool ok = writePicture(dir, "im0.bmp", TEST_W, TEST_H,
                           [](QPainter& p) { drawWelcome(p, TEST_W, TEST_H); });
    for (const Grade& g : GRADES)
        ok = writePicture(dir, g.file, TEST_W, TEST_H,
                          [&g](QPainter& p) { drawGrade(p, TEST_W, TEST_H, g); }) && ok;
    ok = writePicture(dir, "rno.bmp", HEADER_W, HEADER_H,
                      [](QPainter& p) { drawErrorsHeader(p, HEADER_W, HEADER_H); }) && ok;
    for (int n = 1; n <= 12; ++n)
        ok = writePicture(dir, QString::number(n) + ".bmp", SLOT, SLOT,
                          [n](QPainter& p) { drawNumber(p, SLOT, n); }) && ok;
    ok = writePicture(dir, "ro.bmp", SLOT, SLOT, [](QPainter& p) { drawWrong(p, SLOT); }) && ok;
    ok = writePicture(dir, "rp.bmp", SLOT, SLOT, [](QPainter& p) { drawRight(p, SLOT); }) && ok;
    return ok ? 0 : 1;
}
