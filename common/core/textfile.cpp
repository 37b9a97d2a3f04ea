// SPDX-License-Identifier: GPL-3.0-or-later
#include "textfile.h"

#include "errorchannel.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

const char ByteOrderMark[] = "\xEF\xBB\xBF";

// Line breaks made uniform: CR LF, a lone CR and a lone LF each become '\n'; a
// final break adds no empty line.
QString withUniformBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);   // the last line's break adds no empty line
    return text;
}

// The system's own words for an error no message of ours names.
QString systemWords(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A path longer than one call of the system takes (PATH_MAX) is walked
// folder by folder: a program may work inside a folder whose files' paths are
// that long. The folder of the path's last name (AT_FDCWD for a short path,
// -1 with errno on failure), and that name in `last`.
int folderOf(const QByteArray& native, QByteArray& last)
{
    const qsizetype slash = native.lastIndexOf('/');
    if (native.size() < PATH_MAX || slash < 0) {
        last = native;
        return AT_FDCWD;
    }
    last = native.mid(slash + 1);
    int dir = ::open(native.startsWith('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (const QByteArray& part : native.left(slash).split('/')) {
        if (part.isEmpty() || dir < 0)
            continue;
        const int next = ::openat(dir, part.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const int error = errno;
        ::close(dir);
        errno = error;
        dir = next;
    }
    return dir;
}

struct FolderCloser {
    int fd;
    ~FolderCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

bool isDataFile(const QString& path)
{
    QByteArray name;
    const FolderCloser folder{folderOf(QFile::encodeName(path), name)};
    struct stat info {};
    return folder.fd != -1 && ::fstatat(folder.fd, name.constData(), &info, 0) == 0 && S_ISREG(info.st_mode);
}

qsizetype firstInvalidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        unsigned lo = 0x80, hi = 0xBF;   // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) lo = 0xA0;          // overlong
            if (c == 0xED) hi = 0x9F;          // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) lo = 0x90;          // overlong
            if (c == 0xF4) hi = 0x8F;          // above U+10FFFF
        } else {
            return i;
        }
        if (i + extra >= n)
            return i;
        if (p[i + 1] < lo || p[i + 1] > hi)
            return i;
        for (int k = 2; k <= extra; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return i;
        i += extra + 1;
    }
    return -1;
}

TextEncoding commentEncoding(const QByteArray& bytes)
{
    if (bytes.startsWith(ByteOrderMark))
        return TextEncoding::Utf8;
    const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; });
    return beyondAscii && firstInvalidUtf8(bytes) < 0 ? TextEncoding::Utf8 : TextEncoding::Windows1251;
}

QString textFromCommentFile(const QByteArray& bytes)
{
    if (commentEncoding(bytes) == TextEncoding::Windows1251)
        return textFromWin1251(bytes);
    const qsizetype mark = bytes.startsWith(ByteOrderMark) ? 3 : 0;
    return withUniformBreaks(QString::fromUtf8(bytes.constData() + mark, bytes.size() - mark));
}

QString loadCommentText(const QString& path)
{
    return textFromCommentFile(readDataFile(path, MaxTextBytes));
}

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
    // Each failure in its own words.
    auto failure = [&path](int error) {
        switch (error) {
        case ENOENT:
        case ENOTDIR:
            return FileError(path, QStringLiteral("файл не найден"));
        case ENXIO:         // a socket, or a device with no one behind it
        case EWOULDBLOCK:
            return FileError(path, QStringLiteral("это не обычный файл"));
        case EACCES:
        case EPERM:
            return FileError(path, QStringLiteral("нет доступа к файлу"));
        case ELOOP:
            return FileError(path, QStringLiteral("ссылки на файл замкнуты в круг (символическая ссылка указывает сама на себя)"));
        case ENAMETOOLONG:
            return FileError(path, QStringLiteral("слишком длинное имя файла или путь к нему"));
        case EMFILE:
        case ENFILE:
            return FileError(path, QStringLiteral("открыто слишком много файлов"));
        case ENOMEM:
            return FileError(path, QStringLiteral("не хватает памяти, чтобы открыть файл"));
        case EIO:
            return FileError(path, QStringLiteral("ошибка чтения с диска"));
        default:
            return FileError(path, QStringLiteral("файл не открывается (%1)").arg(systemWords(error)));
        }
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
    QByteArray name;
    const FolderCloser folder{folderOf(native, name)};
    if (folder.fd == -1)
        throw failure(errno);
    struct stat info {};
    if (::fstatat(folder.fd, name.constData(), &info, 0) != 0)
        throw failure(errno);
    checkType(info);

    const int fd = ::openat(folder.fd, name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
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
    return withUniformBreaks(decodeWin1251(bytes));
}

} // namespace core
