// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <iterator>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace lesson {

namespace {

QString environment(const char* name)
{
    // Wide characters on Windows: a user's folder may hold any letters.
    return qEnvironmentVariable(name);
}

#ifdef Q_OS_WIN
// The folder of the running .exe; asked of Windows, since no application
// object may exist yet.
QString programFolder()
{
    wchar_t buffer[32768];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, DWORD(std::size(buffer)));
    if (n == 0 || n >= std::size(buffer))
        return {};
    return QFileInfo(QString::fromWCharArray(buffer, int(n))).absolutePath();
}
#endif

} // namespace

#ifdef Q_OS_WIN
QStringList dataFolders()
{
    // A teacher's own lessons (%APPDATA%, which follows a roaming profile),
    // the school's for every user of the machine (%PROGRAMDATA%), then those
    // installed beside the program.
    QStringList folders;
    for (const QString& folder : {environment("APPDATA"), environment("PROGRAMDATA"), programFolder()}) {
        if (folder.isEmpty() || QDir::isRelativePath(folder))
            continue;
        const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
        if (!folders.contains(clean, Qt::CaseInsensitive))
            folders << clean;
    }
    return folders;
}
#else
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
#endif

QString findLessonFolder(const QString& name, const QString& markerFile)
{
    for (const QString& folder : dataFolders()) {
        const QString candidate = folder + u'/' + name;
        if (QFileInfo(candidate + u'/' + markerFile).isFile())
            return candidate;
    }
    return {};
}

QString folderProblem(const QString& folder, const QString& markerFile)
{
    // Taken as it is, an empty name would be the current folder: where an
    // installed program runs, that is its own lesson.
    if (folder.isEmpty())
        return QStringLiteral("Папка урока не указана: вместо её имени пустая строка.");
    const QFileInfo info(folder);
    const QString path = QDir::toNativeSeparators(info.absoluteFilePath());
    if (!info.exists())
        return QStringLiteral("Папка урока не найдена: %1").arg(path);
    if (!info.isDir())
        return QStringLiteral("Указан файл, а не папка урока: %1 (в папке урока лежит %2)").arg(path, markerFile);
    bool opens = info.isReadable();
#ifndef Q_OS_WIN
    opens = opens && info.isExecutable();   // a folder's x bit lets one reach its files
#endif
    if (!opens)
        return QStringLiteral("Папка урока не открывается: %1").arg(path);
    return {};
}

} // namespace lesson
