// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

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
    // A set of those taken: a long list costs no more than its length.
    QSet<QString> taken{folders.first()};
    for (const QString& entry : shared.split(u':', Qt::SkipEmptyParts)) {
        const QString folder = QDir::cleanPath(entry);
        if (!QDir::isRelativePath(folder) && !taken.contains(folder)) {
            taken.insert(folder);
            folders << folder;
        }
    }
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
