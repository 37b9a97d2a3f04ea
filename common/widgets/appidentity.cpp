// SPDX-License-Identifier: GPL-3.0-or-later
#include "appidentity.h"

#include <QDir>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QSysInfo>
#include <QtEndian>

namespace appidentity {

QString desktopFileId()
{
    return QStringLiteral(DESKTOP_FILE_ID);
}

namespace {

// One size of the icon: bare ARGB pixels, where the program keeps them.
struct Picture {
    int side = 0;
    QByteArray pixels;
};

// The icon as the build rendered it. Each size becomes a pixmap only when it is
// asked for, over the pixels built into the program, in the very form a window's
// icon is handed to the window system: nothing is decoded or converted, and no
// copy is kept.
class BuiltInIcon : public QIconEngine {
public:
    explicit BuiltInIcon(QList<Picture> pictures) : m_pictures(std::move(pictures)) {}

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const Picture& p : m_pictures)
            sizes << QSize(p.side, p.side);
        return sizes;
    }

    // Like any icon of pictures: the smallest at least as large as asked,
    // else the largest; scaled down to fit, never up.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const Picture* p = bestFor(size);
        if (!p)
            return {};
        QSize actual(p->side, p->side);
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const Picture* p = bestFor(size);
        if (!p)
            return {};
        QPixmap pixmap = QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(p->pixels.constData()),
                                                   p->side, p->side, p->side * 4, QImage::Format_ARGB32),
                                            Qt::NoFormatConversion);
        const QSize actual = actualSize(size, mode, state);
        if (pixmap.size() != actual)
            pixmap = pixmap.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap(rect.size() * scale, mode, state);
        pm.setDevicePixelRatio(scale);
        const QSize shown = pm.deviceIndependentSize().toSize();
        painter->drawPixmap(QRect(rect.center() - QPoint(shown.width(), shown.height()) / 2, shown), pm);
    }

    QIconEngine* clone() const override { return new BuiltInIcon(m_pictures); }
    QString key() const override { return QStringLiteral("appidentity"); }

private:
    const Picture* bestFor(const QSize& size) const
    {
        const Picture* best = nullptr;
        for (const Picture& p : m_pictures) {
            const bool fits = p.side >= size.width() && p.side >= size.height();
            const bool bestFits = best && best->side >= size.width() && best->side >= size.height();
            if (!best || (fits && (!bestFits || p.side < best->side)) || (!fits && !bestFits && p.side > best->side))
                best = &p;
        }
        return best;
    }

    QList<Picture> m_pictures;
};

} // namespace

QIcon icon()
{
    QList<Picture> pictures;
    for (const QFileInfo& file : QDir(QStringLiteral(":/appicon")).entryInfoList(QDir::Files)) {
        const QResource resource(file.filePath());
        Picture p;
        p.side = file.baseName().toInt();
        // Stored uncompressed, the pixels are read where they lie.
        p.pixels = resource.compressionAlgorithm() == QResource::NoCompression
                       ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size())
                       : resource.uncompressedData();
        if (p.side <= 0 || p.pixels.size() != qsizetype(p.side) * p.side * 4)
            continue;
        // The words are stored little-endian; elsewhere they are turned round once.
        if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
            p.pixels.detach();
            qFromLittleEndian<quint32>(p.pixels.constData(), p.pixels.size() / 4, p.pixels.data());
        }
        pictures << p;
    }
    return QIcon(new BuiltInIcon(std::move(pictures)));
}

} // namespace appidentity
