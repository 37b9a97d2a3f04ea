#include "picturebox.h"

#include "errorreport.h"
#include "textfile.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>
#include <cstdlib>

namespace classic {

namespace {

quint32 u32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
qint32 i32(const QByteArray& b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }
quint16 u16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

// Qt decodes a short BMP "successfully" with junk rows, so the headers are
// checked against the file's length before decoding.
bool isWholeBitmap(const QByteArray& b)
{
    constexpr qint64 FileHeader = 14;
    if (b.size() < FileHeader + 12 || b[0] != 'B' || b[1] != 'M')
        return false;
    const qint64 size = b.size();
    const qint64 offBits = u32(b, 10);
    const qint64 infoSize = u32(b, 14);
    if (infoSize < 12 || FileHeader + infoSize > size)
        return false;

    qint64 width, height, bpp, planes, compression = 0, sizeImage = 0;
    if (infoSize == 12) {
        width = u16(b, 18);
        height = u16(b, 20);
        planes = u16(b, 22);
        bpp = u16(b, 24);
    } else {
        if (infoSize < 40)
            return false;
        width = i32(b, 18);
        height = std::llabs(i32(b, 22));
        planes = u16(b, 26);
        bpp = u16(b, 28);
        compression = u32(b, 30);
        sizeImage = u32(b, 34);
    }
    if (width <= 0 || height <= 0 || width > 20000 || height > 20000 || planes != 1)
        return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return false;
    if (offBits < FileHeader + infoSize || offBits > size)
        return false;

    qint64 pixelBytes;
    switch (compression) {
    case 0:   // BI_RGB
    case 3:   // BI_BITFIELDS
    case 6:   // BI_ALPHABITFIELDS
        pixelBytes = ((width * bpp + 31) / 32) * 4 * height;
        break;
    case 1:   // RLE8
    case 2:   // RLE4
        if (sizeImage == 0)
            return false;
        pixelBytes = sizeImage;
        break;
    default:
        return false;
    }
    return offBits + pixelBytes <= size;
}

} // namespace

QImage loadBitmap(const QString& path)
{
    const QByteArray bytes = readDataFile(path, MaxPictureBytes);
    if (!isWholeBitmap(bytes))
        throw FileError(path, QStringLiteral("это не рисунок BMP или он повреждён"));
    // The built-in reader alone: left to guess, the reader would first load
    // every image plugin installed and ask each of them about the bytes.
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        throw FileError(path, QStringLiteral("это не рисунок BMP или он повреждён"));
    return image;
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
}

void PictureBox::loadFromFile(const QString& path)
{
    QImage image = loadBitmap(path);   // throws: the old picture stays
    m_picture = std::move(image);
    m_source = path;
    update();
}

void PictureBox::clear()
{
    m_picture = QImage();
    m_source.clear();
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), m_picture);
}

} // namespace classic
