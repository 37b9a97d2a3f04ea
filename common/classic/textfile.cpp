// SPDX-License-Identifier: GPL-3.0-or-later
#include "textfile.h"

#include "errorreport.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <stdexcept>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace classic {

namespace {


} // namespace

QString decodeWin1251(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1251");
    if (!decoder.isValid())   // Qt built without its codecs: a fault of the installation
        throw std::runtime_error("this Qt has no Windows-1251 codec");
    return decoder.decode(bytes);
}

QByteArray readDataFile(const QString& path, qint64 maxBytes)
{
    const QByteArray native = QFile::encodeName(path);
    auto failure = [&path](int error) {
        if (error == ENOENT || error == ENOTDIR)
            return FileError(path, QStringLiteral("файл не найден"));
        if (error == ENXIO || error == EWOULDBLOCK)   // a socket, or a device with no one behind it
            return FileError(path, QStringLiteral("это не обычный файл"));
        return FileError(path, QStringLiteral("нет доступа к файлу"));
    };
    auto checkType = [&path](const struct stat& info) {
        if (S_ISDIR(info.st_mode))
            throw FileError(path, QStringLiteral("это папка, а не файл"));
        if (!S_ISREG(info.st_mode))
            throw FileError(path, QStringLiteral("это не обычный файл"));
    };

    // The type is checked before the open too: opening a device may itself do
    // something (rewind a tape, take a serial line). The check after the open
    // covers a file swapped in between.
    struct stat info {};
    if (::stat(native.constData(), &info) != 0)
        throw failure(errno);
    checkType(info);

    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw failure(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    if (::fstat(fd, &info) != 0)
        throw FileError(path, QStringLiteral("ошибка чтения"));
    checkType(info);
    const QString tooBig = QStringLiteral("файл слишком велик (больше %1 КБ)").arg(maxBytes / 1024);
    if (info.st_size > maxBytes)
        throw FileError(path, tooBig);

    // The file may still grow while it is read: never take more than the limit.
    QByteArray bytes;
    bytes.resize(qsizetype(info.st_size) + 1);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > maxBytes)
                throw FileError(path, tooBig);
            bytes.resize(qMin<qint64>(maxBytes + 1, qint64(bytes.size()) * 2 + 4096));
        }
        const ssize_t got = ::read(fd, bytes.data() + used, size_t(bytes.size() - used));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(path, QStringLiteral("ошибка чтения"));
        }
        if (got == 0)
            break;
        used += got;
    }
    if (used > maxBytes)
        throw FileError(path, tooBig);
    bytes.truncate(used);
    return bytes;
}

QString loadWin1251Text(const QString& path)
{
    return textFromWin1251(readDataFile(path, MaxTextBytes));
}

QString textFromWin1251(const QByteArray& bytes)
{
    QString text = decodeWin1251(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);   // the last line's break adds no empty line
    return text;
}

} // namespace classic
