// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturebox.h"

#include "core/errorchannel.h"
#include "core/textfile.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>
#include <cstdlib>
#include <new>
#include <optional>

namespace widgets {

namespace {

quint32 u32(const QByteArray& b, qint64 at) { return qFromLittleEndian<quint32>(b.constData() + at); }
qint32 i32(const QByteArray& b, qint64 at) { return qFromLittleEndian<qint32>(b.constData() + at); }
quint16 u16(const QByteArray& b, qint64 at) { return qFromLittleEndian<quint16>(b.constData() + at); }

QString damaged() { return QStringLiteral("это не рисунок BMP или он повреждён"); }

constexpr qint64 FileHeader = 14;
constexpr qint64 MaxSide = 20000;

enum Compression : quint32 { Plain = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

// Where the parts of a bitmap lie, as its headers say.
struct Layout {
    qint64 width = 0;
    qint64 height = 0;
    bool topDown = false;
    int bpp = 0;
    quint32 compression = Plain;
    qint64 paletteAt = 0;
    int entryBytes = 4;    // 3 in the oldest header
    int colours = 0;       // palette entries; none above 8 bits a pixel
    qint64 pixelsAt = 0;
    qint64 pixelBytes = 0; // the rows, or the run-length stream
};

struct Checked {
    std::optional<Layout> layout;
    bool tooLarge = false;
};

// The headers are checked against each other and against the file's length
// before anything is decoded: Qt decodes a short file "successfully" with junk
// rows, and reads a palette that runs into the pixels as if it were one.
Checked check(const QByteArray& b)
{
    Checked result;
    const qint64 size = b.size();
    if (size < FileHeader + 4 || b[0] != 'B' || b[1] != 'M')
        return result;
    const qint64 infoSize = u32(b, 14);
    // The header sizes Qt reads; it would take any other for the oldest one.
    if (infoSize != 12 && infoSize != 40 && infoSize != 64 && infoSize != 108 && infoSize != 124)
        return result;
    if (FileHeader + infoSize > size)
        return result;

    Layout l;
    qint64 planes, colourCount = 0, sizeImage = 0;
    if (infoSize == 12) {
        l.width = u16(b, 18);
        l.height = u16(b, 20);
        planes = u16(b, 22);
        l.bpp = u16(b, 24);
        l.entryBytes = 3;
    } else {
        l.width = i32(b, 18);
        const qint64 height = i32(b, 22);
        l.topDown = height < 0;
        l.height = std::llabs(height);
        planes = u16(b, 26);
        l.bpp = u16(b, 28);
        l.compression = u32(b, 30);
        sizeImage = u32(b, 34);
        colourCount = u32(b, 46);
    }
    if (l.width <= 0 || l.height <= 0 || l.width > MaxSide || l.height > MaxSide || planes != 1)
        return result;
    if (l.bpp != 1 && l.bpp != 4 && l.bpp != 8 && l.bpp != 16 && l.bpp != 24 && l.bpp != 32)
        return result;
    switch (l.compression) {
    case Plain:
        break;
    case Rle8:
    case Rle4:
        // Run-length pictures are stored bottom-up only.
        if (l.bpp != (l.compression == Rle8 ? 8 : 4) || l.topDown || sizeImage == 0)
            return result;
        break;
    case BitFields:
        if (l.bpp != 16 && l.bpp != 32)
            return result;
        break;
    default:
        return result;
    }

    // After the header: the colour masks of a short header, then the palette.
    qint64 at = FileHeader + infoSize;
    if (l.compression == BitFields && infoSize < 108)
        at += 12;
    if (l.bpp <= 8) {
        l.colours = int(colourCount ? qMin<qint64>(colourCount, 257) : 1 << l.bpp);
        if (l.colours > 256)
            return result;
        l.paletteAt = at;
        at += qint64(l.colours) * l.entryBytes;
    }
    // A palette that runs into the pixels is no palette: the colours would be
    // read from the pixels, and the pixels from beyond them.
    l.pixelsAt = u32(b, 10);
    if (l.pixelsAt < at || l.pixelsAt > size)
        return result;
    if (l.compression == Rle8 || l.compression == Rle4)
        l.pixelBytes = sizeImage;
    else
        l.pixelBytes = ((l.width * l.bpp + 31) / 32) * 4 * l.height;
    if (l.pixelsAt + l.pixelBytes > size)
        return result;

    if (l.width * l.height > MaxPicturePixels) {
        result.tooLarge = true;
        return result;
    }
    result.layout = l;
    return result;
}

QList<QRgb> paletteOf(const QByteArray& b, const Layout& l)
{
    QList<QRgb> palette;
    palette.reserve(l.colours);
    const auto* entry = reinterpret_cast<const uchar*>(b.constData() + l.paletteAt);
    for (int i = 0; i < l.colours; ++i, entry += l.entryBytes)
        palette.append(qRgb(entry[2], entry[1], entry[0]));
    return palette;
}

// Qt decodes run-length pictures but leaves the pixels a stream skips (by a
// jump, or by ending early) as whatever the memory held, so we decode them
// ourselves. Skipped pixels take the palette's first colour, as most programs
// show them. A stream that writes outside the picture, names a colour the
// palette lacks or has no end mark is a damaged file.
//
// A kilobyte of stream may claim millions of pixels. The stream is decoded a
// row at a time, and a picture larger than twice the kept size is sampled as
// it goes (every factor-th pixel of every factor-th row), so that no picture
// ever takes more than that in memory, nor time to fill pixels never kept.
QImage decodeRunLength(const QByteArray& b, const Layout& l)
{
    const QList<QRgb> palette = paletteOf(b, l);
    const QRgb background = palette.first();
    const qint64 factor = qMax<qint64>(1, (qMax(l.width, l.height) + 2 * MaxKeptSide - 1) / (2 * MaxKeptSide));
    const int outWidth = int((l.width + factor - 1) / factor);
    const int outHeight = int((l.height + factor - 1) / factor);
    QImage image(outWidth, outHeight, QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    image.fill(background);

    QList<QRgb> row(l.width, background);   // the row the stream writes now
    bool rowWritten = false;
    const bool four = l.compression == Rle4;
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + l.pixelsAt);
    const uchar* const end = p + l.pixelBytes;
    qint64 x = 0, y = 0;   // y from the bottom row
    // Keeps the row in the picture when it is one that is kept, and clears it.
    auto leaveRow = [&] {
        if (!rowWritten)
            return;
        if (y % factor == 0 && y < l.height) {
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(int(outHeight - 1 - y / factor)));
            for (int i = 0; i < outWidth; ++i)
                out[i] = row.at(i * factor);
        }
        row.fill(background);
        rowWritten = false;
    };
    auto put = [&](qint64 count, auto indexAt) {
        if (y >= l.height || x + count > l.width)
            return false;
        for (qint64 i = 0; i < count; ++i) {
            const int index = indexAt(i);
            if (index >= palette.size())
                return false;
            row[x + i] = palette.at(index);
        }
        rowWritten = true;
        x += count;
        return true;
    };
    auto nibble = [](uchar byte, qint64 i) { return i % 2 ? byte & 0x0F : byte >> 4; };

    while (end - p >= 2) {
        const uchar count = p[0], code = p[1];
        p += 2;
        if (count > 0) {   // a run of one index, or of two alternating ones
            if (!put(count, [&](qint64 i) { return four ? nibble(code, i) : code; }))
                return {};
        } else if (code == 0) {   // end of line
            leaveRow();
            x = 0;
            ++y;
        } else if (code == 1) {   // end of picture
            leaveRow();
            return image;
        } else if (code == 2) {   // a jump right and up
            if (end - p < 2)
                return {};
            if (p[1] > 0)
                leaveRow();
            x += p[0];
            y += p[1];
            p += 2;
            if (x > l.width || y > l.height)
                return {};
        } else {   // indices as they are, padded to a whole 16-bit word
            const qint64 bytes = four ? (code + 1) / 2 : code;
            const qint64 padded = bytes + (bytes & 1);
            if (end - p < padded)
                return {};
            const uchar* literal = p;
            if (!put(code, [&](qint64 i) { return four ? nibble(literal[i / 2], i) : literal[i]; }))
                return {};
            p += padded;
        }
    }
    return {};
}

// Plain 24-bit rows, the form our own pictures and most paint programs save:
// read straight into the picture. Qt's reader goes through a device a few
// bytes at a time and costs several times as long, at every start.
QImage decodeTrueColour(const QByteArray& b, const Layout& l)
{
    QImage image(int(l.width), int(l.height), QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    const qint64 stride = ((l.width * 24 + 31) / 32) * 4;
    const auto* pixels = reinterpret_cast<const uchar*>(b.constData() + l.pixelsAt);
    for (qint64 y = 0; y < l.height; ++y) {
        const uchar* in = pixels + (l.topDown ? y : l.height - 1 - y) * stride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (qint64 x = 0; x < l.width; ++x, in += 3)
            out[x] = qRgb(in[2], in[1], in[0]);
    }
    return image;
}

// Every pixel of an indexed picture names a colour of its palette. Qt takes
// the indices as they are and its painting then reads past the palette.
bool indicesInPalette(const QImage& image)
{
    const int colours = image.colorCount();
    if (image.depth() == 1) {
        if (colours >= 2)
            return true;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelIndex(x, y) >= colours)
                    return false;
            }
        }
    } else if (image.format() == QImage::Format_Indexed8 && colours < 256) {
        for (int y = 0; y < image.height(); ++y) {
            const uchar* row = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                if (row[x] >= colours)
                    return false;
            }
        }
    }
    return true;
}

QImage decodeByQt(const QByteArray& bytes, const Layout& l)
{
    // The built-in reader alone: left to guess, the reader would first load
    // every image plugin installed and ask each of them about the bytes.
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull() || image.size() != QSize(int(l.width), int(l.height)))
        return {};
    if (image.colorCount() > 0 || image.format() == QImage::Format_Indexed8) {
        if (!indicesInPalette(image))
            return {};
    }
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (image.isNull())
            throw std::bad_alloc();
    }
    return image;
}

} // namespace

QImage decodeBitmap(const QByteArray& bytes, const QString& path)
{
    const Checked checked = check(bytes);
    if (checked.tooLarge) {
        throw core::FileError(path, QStringLiteral("рисунок слишком велик (больше %1 млн точек)")
                                  .arg(MaxPicturePixels / (1000 * 1000)));
    }
    if (!checked.layout)
        throw core::FileError(path, damaged());
    const Layout& layout = *checked.layout;
    QImage image;
    if (layout.compression == Rle8 || layout.compression == Rle4)
        image = decodeRunLength(bytes, layout);
    else if (layout.compression == Plain && layout.bpp == 24)
        image = decodeTrueColour(bytes, layout);
    else
        image = decodeByQt(bytes, layout);
    if (image.isNull())
        throw core::FileError(path, damaged());
    if (image.width() > MaxKeptSide || image.height() > MaxKeptSide) {
        // A large step first without smoothing, which costs little; the last
        // step smoothed, which gives the look.
        if (image.width() > 4 * MaxKeptSide || image.height() > 4 * MaxKeptSide)
            image = image.scaled(2 * MaxKeptSide, 2 * MaxKeptSide, Qt::KeepAspectRatio, Qt::FastTransformation);
        if (!image.isNull())
            image = image.scaled(MaxKeptSide, MaxKeptSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (image.isNull())
            throw std::bad_alloc();
    }
    return image;
}

QImage loadBitmap(const QString& path)
{
    return decodeBitmap(core::readDataFile(path, core::MaxPictureBytes), path);
}

void drawStretched(QPainter& painter, const QRect& target, const QImage& picture)
{
    if (picture.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    painter.restore();
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
}

void PictureBox::loadFromFile(const QString& path)
{
    setPicture(loadBitmap(path), path);   // throws: the old picture stays
}

void PictureBox::setPicture(const QImage& picture, const QString& path)
{
    m_picture = picture;
    m_source = path;
    update();
}

void PictureBox::clear()
{
    m_picture = QImage();
    m_source.clear();
    update();
}

void PictureCache::show(PictureBox* box, const QString& path)
{
    auto known = m_pictures.constFind(path);
    if (known == m_pictures.constEnd())
        known = m_pictures.insert(path, loadBitmap(path));
    box->setPicture(*known, path);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    drawStretched(p, rect(), m_picture);
}

} // namespace widgets
