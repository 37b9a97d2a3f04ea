#include "textfile.h"

#include "errorreport.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace classic {

namespace {

// Bytes 0x80..0xBF of Windows-1251; 0xC0..0xFF are А..я in order. Used where Qt
// was built without a Windows-1251 codec.
constexpr char16_t UpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

} // namespace

QString decodeWin1251ByTable(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            text.append(QChar(b));
        else if (b < 0xC0)
            text.append(QChar(UpperHalf[b - 0x80]));
        else
            text.append(QChar(0x0410 + (b - 0xC0)));
    }
    return text;
}

QString decodeWin1251(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1251");
    return decoder.isValid() ? decoder.decode(bytes) : decodeWin1251ByTable(bytes);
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
