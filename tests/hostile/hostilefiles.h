// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bitmaps built byte by byte, so that a test can say exactly what is wrong with one.
#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QtEndian>
#include <functional>
#include <optional>

namespace hostile {

struct Bitmap {
    int width = 1;
    int height = 1;             // negative: stored top-down
    int bpp = 8;
    quint32 compression = 0;    // 1: RLE8, 2: RLE4
    QList<QRgb> palette;
    std::optional<quint32> colourCount;   // the header's count; default: the palette's size
    std::optional<quint32> pixelsAt;      // default: right after the palette
    QByteArray pixels;                    // rows or a run-length stream

    QByteArray bytes() const
    {
        QByteArray palettePart;
        for (QRgb c : palette) {
            palettePart.append(char(qBlue(c)));
            palettePart.append(char(qGreen(c)));
            palettePart.append(char(qRed(c)));
            palettePart.append('\0');
        }
        const quint32 at = pixelsAt.value_or(quint32(54 + palettePart.size()));
        QByteArray b(54, '\0');
        b[0] = 'B';
        b[1] = 'M';
        qToLittleEndian<quint32>(at, b.data() + 10);
        qToLittleEndian<quint32>(40, b.data() + 14);
        qToLittleEndian<qint32>(width, b.data() + 18);
        qToLittleEndian<qint32>(height, b.data() + 22);
        qToLittleEndian<quint16>(1, b.data() + 26);
        qToLittleEndian<quint16>(quint16(bpp), b.data() + 28);
        qToLittleEndian<quint32>(compression, b.data() + 30);
        qToLittleEndian<quint32>(quint32(pixels.size()), b.data() + 34);
        qToLittleEndian<quint32>(colourCount.value_or(quint32(palette.size())), b.data() + 46);
        b += palettePart;
        if (quint32(b.size()) < at)
            b.append(QByteArray(at - b.size(), '\0'));
        else
            b.truncate(at);   // the pixels overlap the palette
        b += pixels;
        qToLittleEndian<quint32>(quint32(b.size()), b.data() + 2);
        return b;
    }
};

// Uncompressed rows, bottom row first, each padded to four bytes; index(x, y)
// with y = 0 at the top. Above 8 bits a pixel every pixel is black.
inline QByteArray rows(int width, int height, int bpp, const std::function<int(int, int)>& index)
{
    const int stride = ((width * bpp + 31) / 32) * 4;
    QByteArray out;
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < width && bpp <= 8; ++x) {
            const int bit = x * bpp;
            const int shift = 8 - bpp - bit % 8;
            row[bit / 8] = char(uchar(row[bit / 8]) | (index(x, y) << shift));
        }
        out += row;
    }
    return out;
}

inline QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

} // namespace hostile
