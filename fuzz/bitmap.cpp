// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzing the picture loader: any bytes are either refused with a FileError or
// decoded into a 32-bit picture, which then draws scaled into a picture
// control's size the way the control paints it.
#include "core/errorchannel.h"
#include "widgets/picturebox.h"

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QImage picture;
    try {
        picture = widgets::decodeBitmap(bytes, QStringLiteral("img/im0.bmp"));
    } catch (const core::FileError&) {
        return 0;
    }
    if (picture.isNull()
        || (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)) {
        std::fprintf(stderr, "a picture was accepted in format %d: painting it would use a palette\n",
                     int(picture.format()));
        std::abort();
    }
    // The test window's picture, and one smaller than most pictures.
    for (const QSize area : {QSize(201, 289), QSize(7, 5)}) {
        QImage target(area, QImage::Format_RGB32);
        target.fill(Qt::white);
        QPainter painter(&target);
        widgets::drawStretched(painter, target.rect(), picture);
    }
    return 0;
}
