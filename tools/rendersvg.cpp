// rendersvg: renders an SVG picture at a given size and writes it as a Windows
// bitmap (24-bit, uncompressed, on white) or as a PNG with transparency, by the
// output file's extension.
//
//   rendersvg <in.svg> <out.bmp|out.png> <width> <height>
//
// Fails (message on stderr naming the file, exit code 1, nothing written) when
// the SVG cannot be read or parsed.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv)
{
    // Text in the pictures needs the font database, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool okWidth = false, okHeight = false;
    const int width = args.size() == 5 ? args.at(3).toInt(&okWidth) : 0;
    const int height = args.size() == 5 ? args.at(4).toInt(&okHeight) : 0;
    if (args.size() != 5 || !okWidth || !okHeight || width <= 0 || height <= 0) {
        std::fprintf(stderr, "usage: rendersvg <in.svg> <out.bmp|out.png> <width> <height>\n");
        return 2;
    }
    const QString in = args.at(1);
    const QString out = args.at(2);

    QFile file(in);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: rendersvg: cannot read the file\n", qPrintable(in));
        return 1;
    }
    QSvgRenderer renderer(file.readAll());
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s: rendersvg: not a valid SVG picture\n", qPrintable(in));
        return 1;
    }

    const bool bitmap = out.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(bitmap ? Qt::white : Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                               | QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }
    const bool written = bitmap ? image.convertToFormat(QImage::Format_RGB888).save(out, "BMP")
                                : image.save(out, "PNG");
    if (!written) {
        std::fprintf(stderr, "%s: rendersvg: cannot write the file\n", qPrintable(out));
        return 1;
    }
    return 0;
}
