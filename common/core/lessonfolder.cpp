// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonfolder.h"

#include <QDir>
#include <QFileInfo>

namespace lesson {

namespace {

QString environment(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

} // namespace

QStringList dataFolders()
{
    QStringList folders;
    QString home = environment("XDG_DATA_HOME");
    if (home.isEmpty() || QDir::isRelativePath(home))
        home = QDir::homePath() + QStringLiteral("/.local/share");
    folders << QDir::cleanPath(home);

    QString shared = environment("XDG_DATA_DIRS");
    if (shared.isEmpty())
        shared = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& folder : shared.split(u':', Qt::SkipEmptyParts))
        if (!QDir::isRelativePath(folder) && !folders.contains(QDir::cleanPath(folder)))
            folders << QDir::cleanPath(folder);
    return folders;
}

QString findLessonFolder(const QString& name, const QString& markerFile)
{
    for (const QString& folder : dataFolders()) {
        const QString candidate = folder + u'/' + name;
        if (QFileInfo(candidate + u'/' + markerFile).isFile())
            return candidate;
    }
    return {};
}

} // namespace lesson
