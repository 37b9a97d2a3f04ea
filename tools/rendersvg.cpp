// SPDX-License-Identifier: GPL-3.0-or-later
// rendersvg: renders a picture from its SVG source and writes it as a Windows
// bitmap (24-bit, uncompressed, on white), as a PNG with transparency, or as
// bare pixels (.argb: one 32-bit ARGB word per pixel, not premultiplied, in
// little-endian byte order, row by row, no header; what a program builds into
// itself to use without decoding), or as a Windows icon (.ico: the picture at
// 16, 24, 32, 48, 64 and 256 pixels, each stored as PNG; the size given must
// be square), by the output file's extension.
//
//   rendersvg <in.svg> <out.bmp|out.png|out.argb|out.ico> <width> <height>
//
// The renderer draws SVG Tiny 1.2 and quietly leaves out whatever else an editor
// may have saved (filters, masks, clipping, markers, text on a path). So that a
// picture never comes out different from what the editor showed, such parts stop
// the run, as do a broken file, a font that is not installed and a drawing whose
// shape (its viewBox) differs from the size it is rendered at. Each problem is
// reported on stderr as "file:line: what is wrong"; nothing is written then and
// the exit code is 1 (2 for a wrong command line).
#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const QString svgNamespace = QStringLiteral("http://www.w3.org/2000/svg");

// Elements the renderer draws or uses.
const QSet<QString> drawnElements = {
    "svg", "g", "defs", "title", "desc", "metadata", "switch", "a", "use", "style",
    "rect", "circle", "ellipse", "line", "polyline", "polygon", "path", "image",
    "text", "tspan", "textArea", "tbreak", "linearGradient", "radialGradient", "stop",
    "solidColor"};

// Properties it ignores; "none" is harmless.
const QStringList ignoredProperties = {"filter", "mask", "clip-path", "marker-start",
                                       "marker-mid", "marker-end"};

const QSet<QString> genericFonts = {"serif", "sans-serif", "monospace"};

QString inputPath;
QStringList problems;
QtMessageHandler defaultHandler = nullptr;

// The renderer's own complaints (an unknown reference, a bad value) are problems
// too. Where Qt would keep its run-time files does not matter to a tool that
// writes one named file, so that notice (common when building as root) is dropped.
void collectRendererMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    if (type != QtDebugMsg && type != QtInfoMsg && context.category
        && std::strcmp(context.category, "qt.svg") == 0) {
        QString text = message;
        text.replace(QLatin1String("<input>"), inputPath);
        problems << text;
        return;
    }
    defaultHandler(type, context, message);
}

// Properties of one element: its attributes, overridden by its style="a: b; c: d".
QHash<QString, QString> propertiesOf(const QXmlStreamAttributes& attributes)
{
    QHash<QString, QString> properties;
    for (const QXmlStreamAttribute& a : attributes)
        if (a.namespaceUri().isEmpty())
            properties.insert(a.name().toString(), a.value().toString().trimmed());
    for (const QString& declaration : properties.value(QStringLiteral("style")).split(';')) {
        const int colon = declaration.indexOf(':');
        if (colon > 0)
            properties.insert(declaration.left(colon).trimmed(), declaration.mid(colon + 1).trimmed());
    }
    return properties;
}

// What the renderer would leave out or draw differently, found in the source itself.
void checkSource(const QByteArray& source)
{
    const QStringList installed = QFontDatabase::families();
    QXmlStreamReader xml(source);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString at = QStringLiteral("%1:%2: ").arg(inputPath).arg(xml.lineNumber());
        const QString name = xml.name().toString();
        const bool svg = xml.namespaceUri().isEmpty() || xml.namespaceUri() == svgNamespace;
        if (!svg)
            continue;  // an editor's own notes (inkscape:, sodipodi:, rdf:) draw nothing
        if (!drawnElements.contains(name))
            problems << at + QStringLiteral("<%1> would be left out: only SVG Tiny 1.2 is drawn; remove it").arg(name);

        const QHash<QString, QString> properties = propertiesOf(xml.attributes());
        for (const QString& property : ignoredProperties) {
            const QString value = properties.value(property);
            if (!value.isEmpty() && value != QLatin1String("none"))
                problems << at + QStringLiteral("%1 would be left out: only SVG Tiny 1.2 is drawn; remove it").arg(property);
        }
        const QString families = properties.value(QStringLiteral("font-family"));
        if (!families.isEmpty()) {
            QString first = families.section(',', 0, 0).trimmed();
            if (first.size() >= 2 && (first.startsWith('\'') || first.startsWith('"')))
                first = first.mid(1, first.size() - 2);
            if (!genericFonts.contains(first) && !installed.contains(first, Qt::CaseInsensitive))
                problems << at + QStringLiteral("font \"%1\" is not installed").arg(first);
        }
    }
    if (xml.hasError())
        problems << QStringLiteral("%1:%2:%3: %4")
                        .arg(inputPath)
                        .arg(xml.lineNumber())
                        .arg(xml.columnNumber())
                        .arg(xml.errorString());
}

// One PNG for each size, in the icon container Windows reads since Vista.
QByteArray iconFile(QSvgRenderer& renderer)
{
    const int sizes[] = {16, 24, 32, 48, 64, 256};
    QList<QByteArray> pngs;
    for (const int size : sizes) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                                   | QPainter::SmoothPixmapTransform);
            renderer.render(&painter, QRectF(0, 0, size, size));
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        pngs << png;
    }
    QByteArray out;
    auto put16 = [&out](quint16 v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto put32 = [&](quint32 v) { put16(quint16(v & 0xFFFF)); put16(quint16(v >> 16)); };
    put16(0);
    put16(1);   // an icon, not a cursor
    put16(quint16(pngs.size()));
    quint32 offset = 6 + 16 * quint32(pngs.size());
    for (qsizetype i = 0; i < pngs.size(); ++i) {
        const int size = sizes[i];
        out.append(char(size >= 256 ? 0 : size)).append(char(size >= 256 ? 0 : size));
        out.append(char(0)).append(char(0));   // no palette
        put16(1);    // planes
        put16(32);   // bits per pixel
        put32(quint32(pngs[i].size()));
        put32(offset);
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray& png : pngs)
        out += png;
    return out;
}

int fail()
{
    problems.removeDuplicates();  // the renderer repeats some complaints when it draws
    for (const QString& problem : std::as_const(problems))
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Text in the pictures needs the font database, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(collectRendererMessages);
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool okWidth = false, okHeight = false;
    const int width = args.size() == 5 ? args.at(3).toInt(&okWidth) : 0;
    const int height = args.size() == 5 ? args.at(4).toInt(&okHeight) : 0;
    if (args.size() != 5 || !okWidth || !okHeight || width <= 0 || height <= 0) {
        std::fprintf(stderr, "usage: rendersvg <in.svg> <out.bmp|out.png|out.argb|out.ico> <width> <height>\n");
        return 2;
    }
    inputPath = args.at(1);
    const QString out = args.at(2);

    QFile file(inputPath);
    if (!file.open(QIODevice::ReadOnly)) {
        problems << inputPath + QStringLiteral(": cannot read the file: ") + file.errorString();
        return fail();
    }
    const QByteArray source = file.readAll();
    checkSource(source);
    if (!problems.isEmpty())
        return fail();

    QSvgRenderer renderer(source);
    if (!renderer.isValid())
        problems << inputPath + QStringLiteral(": not an SVG picture");
    const QRectF box = renderer.viewBoxF();
    if (renderer.isValid()
        && (box.isEmpty() || std::abs(box.width() * height / box.height() - width) > 0.5))
        problems << QStringLiteral("%1: the drawing is %2 x %3 (its viewBox) but is shown at %4 x %5; "
                                   "give it that shape")
                        .arg(inputPath)
                        .arg(box.width())
                        .arg(box.height())
                        .arg(width)
                        .arg(height);
    if (!problems.isEmpty())
        return fail();

    const bool bitmap = out.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(bitmap ? Qt::white : Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                               | QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }
    if (!problems.isEmpty())
        return fail();

    bool written = false;
    if (out.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive)) {
        if (width != height) {
            problems << out + QStringLiteral(": an icon is square");
            return fail();
        }
        const QByteArray icon = iconFile(renderer);
        QFile ico(out);
        written = ico.open(QIODevice::WriteOnly) && ico.write(icon) == icon.size() && ico.flush();
    } else if (bitmap) {
        written = image.convertToFormat(QImage::Format_RGB888).save(out, "BMP");
    } else if (out.endsWith(QLatin1String(".argb"), Qt::CaseInsensitive)) {
        const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
        QByteArray words(qsizetype(width) * height * 4, Qt::Uninitialized);
        for (int y = 0; y < height; ++y)
            qToLittleEndian<quint32>(pixels.constScanLine(y), width, words.data() + qsizetype(y) * width * 4);
        QFile raw(out);
        written = raw.open(QIODevice::WriteOnly) && raw.write(words) == words.size() && raw.flush();
    } else {
        written = image.save(out, "PNG");
    }
    if (!written) {
        problems << out + QStringLiteral(": cannot write the file");
        return fail();
    }
    return 0;
}
