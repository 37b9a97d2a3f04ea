// SPDX-License-Identifier: GPL-3.0-or-later
#include "files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "core/textfile.h"

#ifndef Q_OS_WIN
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace testsupport {

// Truncate drops any older content, so the file ends up with just these bytes. A write that takes
// fewer bytes than given counts as a failure too.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray win1251(const QString& text)
{
    // The reverse of the programs' own table (a Qt without ICU has no codec);
    // a character it lacks becomes '?'.
    static const QHash<QChar, char> bytes = [] {
        QHash<QChar, char> table;
        QByteArray every;
        // Every byte value is decoded in one go, so the character at position b belongs to byte b;
        // this needs a decoder that gives one QChar per byte.
        for (int b = 0; b < 256; ++b)
            every.append(char(b));
        const QString decoded = core::decodeWin1251(every);
        for (int b = 0; b < 256; ++b)
            table.insert(decoded.at(b), char(b));
        return table;
    }();
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text)
        out.append(bytes.value(c, '?'));
    return out;
}

} // namespace testsupport

#ifndef Q_OS_WIN
namespace testsupport {

namespace {

void addState(QMap<QByteArray, QByteArray>& state, const QByteArray& root, const QByteArray& relative)
{
    const QByteArray path = relative == "." ? root : root + '/' + relative;
    // lstat describes a link itself, not its target. A failed call is recorded as a value, so the
    // path still takes part in the comparison.
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) {
        state.insert(relative, "unreadable");
        return;
    }
    // The mode in octal carries the type bits as well: a plain file with rights 644 gives
    // "100644". The ctime shows a rewrite even when the mtime was set back afterwards.
    QByteArray entry = QByteArray::number(uint(st.st_mode), 8) + ' ' + QByteArray::number(uint(st.st_uid)) + ':'
        + QByteArray::number(uint(st.st_gid)) + " mtime " + QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.'
        + QByteArray::number(qint64(st.st_mtim.tv_nsec)) + " ctime " + QByteArray::number(qint64(st.st_ctim.tv_sec))
        + '.' + QByteArray::number(qint64(st.st_ctim.tv_nsec)) + ' ';
    if (S_ISLNK(st.st_mode)) {
        // readlink adds no terminator, so its return value sets the length; a failure (-1) leaves
        // the target empty.
        QByteArray target(4096, '\0');
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        entry += "-> " + target.left(n < 0 ? 0 : n);
    } else if (S_ISREG(st.st_mode)) {
        // Opened without following a link and never for writing; a FIFO or a
        // device is not opened at all.
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        QByteArray bytes;
        char buf[65536];
        for (ssize_t got; fd >= 0 && (got = ::read(fd, buf, sizeof buf)) > 0;)
            bytes.append(buf, got);
        if (fd >= 0)
            ::close(fd);
        entry += "bytes " + bytes.toHex();
    }
    state.insert(relative, entry);
    // A link to a folder stops here, so the walk cannot circle or leave the root.
    if (!S_ISDIR(st.st_mode))
        return;
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return;
    // The names are copied and the folder closed before the recursion, so open handles do not pile
    // up with depth. Their order does not matter, as the map sorts its keys.
    QList<QByteArray> names;
    while (const dirent* e = ::readdir(dir))
        if (qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0)
            names << QByteArray(e->d_name);
    ::closedir(dir);
    for (const QByteArray& name : names)
        addState(state, root, relative == "." ? name : relative + '/' + name);
}

} // namespace

QMap<QByteArray, QByteArray> treeState(const QByteArray& root)
{
    QMap<QByteArray, QByteArray> state;
    addState(state, root, ".");
    return state;
}

} // namespace testsupport
#endif
