// SPDX-License-Identifier: GPL-3.0-or-later
#include "appidentity.h"

#include <QDir>

namespace appidentity {

QString desktopFileId()
{
    return QStringLiteral(DESKTOP_FILE_ID);
}

QIcon icon()
{
    QIcon result;
    for (const QFileInfo& png : QDir(QStringLiteral(":/appicon")).entryInfoList(QDir::Files))
        result.addFile(png.filePath());
    return result;
}

} // namespace appidentity
