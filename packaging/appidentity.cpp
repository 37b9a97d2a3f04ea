// SPDX-License-Identifier: GPL-3.0-or-later
#include "appidentity.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

namespace appidentity {

QString desktopFileId()
{
    return QStringLiteral(DESKTOP_FILE_ID);
}

QIcon icon()
{
    QIcon result;
    for (const QFileInfo& png : QDir(QStringLiteral(":/appicon")).entryInfoList(QDir::Files)) {
        // Read as PNG by the built-in reader: left to guess, the reader would
        // first load every image plugin installed and ask each about the file.
        QImageReader reader(png.filePath(), "png");
        reader.setAutoDetectImageFormat(false);
        result.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return result;
}

} // namespace appidentity
