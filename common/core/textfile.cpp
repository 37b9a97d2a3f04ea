// SPDX-License-Identifier: GPL-3.0-or-later
#include "textfile.h"

#include "errorchannel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

#ifndef Q_OS_WIN
// The system's own words for an error no message of ours names.
QString systemWords(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
#endif

// Windows-1251 from 0x80 up to 0xBF; from 0xC0 on the alphabet follows in
// order. 0x98 has no character and decodes as ICU decodes it.
const char16_t Win1251Upper[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// What the reader must not take however it fails.
void throwIfTooBig(const QString& path, qint64 size, qint64 maxBytes)
{
    if (size > maxBytes)
        throw FileError(path, QStringLiteral("файл слишком велик (больше %1 КБ)").arg(maxBytes / 1024));
}

// Reads until the end, at most maxBytes + 1 bytes (one more tells a file that
// grew past the limit). read(buffer, size) returns the count, 0 at the end,
// or -1 on an error.
template <typename Read>
QByteArray readBounded(const QString& path, qint64 sizeNow, qint64 maxBytes, Read read)
{
    QByteArray bytes;
    bytes.resize(qsizetype(sizeNow) + 1);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size()) {
            throwIfTooBig(path, used, maxBytes);
            bytes.resize(qMin<qint64>(maxBytes + 1, qint64(bytes.size()) * 2 + 4096));
        }
        const qint64 got = read(bytes.data() + used, bytes.size() - used);
        if (got < 0)
            throw FileError(path, QStringLiteral("ошибка чтения"));
        if (got == 0)
            break;
        used += qsizetype(got);
    }
    throwIfTooBig(path, used, maxBytes);
    bytes.truncate(used);
    return bytes;
}

#ifndef Q_OS_WIN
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

#endif

} // namespace

#ifndef Q_OS_WIN
bool isDataFile(const QString& path)
{
    QByteArray name;
    const FolderCloser folder{folderOf(QFile::encodeName(path), name)};
    struct stat info {};
    return folder.fd != -1 && ::fstatat(folder.fd, name.constData(), &info, 0) == 0 && S_ISREG(info.st_mode);
}
#endif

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
    if (bytes.startsWith("\xFF\xFE"))
        return TextEncoding::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return TextEncoding::Utf16BE;
    const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; });
    return beyondAscii && firstInvalidUtf8(bytes) < 0 ? TextEncoding::Utf8 : TextEncoding::Windows1251;
}

QString commentFileProblem(const QByteArray& bytes)
{
    const TextEncoding encoding = commentEncoding(bytes);
    if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE) {
        const QString text = textFromCommentFile(bytes);
        bool lone = false;
        for (qsizetype i = 0; i < text.size() && !lone; ++i) {
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            else
                lone = text[i].isSurrogate();
        }
        if (bytes.size() % 2 != 0 || lone)
            return QStringLiteral("текст в кодировке UTF-16 испорчен (сохраните файл в UTF-8)");
        return {};
    }
    if (bytes.contains('\0'))
        return QStringLiteral("файл не в UTF-8 и не в Windows-1251: в нём нулевые байты, так бывает с UTF-16 "
                              "без метки порядка байтов (сохраните файл в UTF-8)");
    return {};
}

QString textFromCommentFile(const QByteArray& bytes)
{
    switch (commentEncoding(bytes)) {
    case TextEncoding::Windows1251:
        return textFromWin1251(bytes);
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        // Unit by unit after the mark; a last odd byte is dropped
        // (commentFileProblem refuses such a file).
        const bool little = commentEncoding(bytes) == TextEncoding::Utf16LE;
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
        QString text(bytes.size() / 2 - 1, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const uchar a = p[2 + 2 * i], b = p[3 + 2 * i];
            text[i] = QChar(little ? char16_t(a | b << 8) : char16_t(b | a << 8));
        }
        return withUniformBreaks(std::move(text));
    }
    case TextEncoding::Utf8:
        break;
    }
    const qsizetype mark = bytes.startsWith(ByteOrderMark) ? 3 : 0;
    return withUniformBreaks(QString::fromUtf8(bytes.constData() + mark, bytes.size() - mark));
}

QString loadCommentText(const QString& path)
{
    const QByteArray bytes = readDataFile(path, MaxTextBytes);
    if (const QString problem = commentFileProblem(bytes); !problem.isEmpty())
        throw FileError(path, problem);
    return textFromCommentFile(bytes);
}

QString decodeWin1251(const QByteArray& bytes)
{
    // A table of our own: a Qt without ICU (Qt for Windows) has no codec for
    // it, and every platform decodes alike.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const uchar b = uchar(c);
        *out++ = b < 0x80 ? QChar(b) : b < 0xC0 ? QChar(Win1251Upper[b - 0x80]) : QChar(char16_t(0x0410 + (b - 0xC0)));
    }
    return text;
}

#ifdef Q_OS_WIN
namespace {

// The names Windows gives its devices in every folder: opening one of them
// (COM1, a printer) would talk to the device, not read a file.
bool isDeviceName(const QString& path)
{
    if (path.startsWith(QLatin1String("\\\\.\\")) || path.startsWith(QLatin1String("//./")))
        return true;
    const QString base = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList fixed = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                      QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (fixed.contains(base))
        return true;
    return base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT")))
           && base.at(3) >= QLatin1Char('1') && base.at(3) <= QLatin1Char('9');
}

FileError windowsFailure(const QString& path, DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
        return FileError(path, QStringLiteral("файл не найден"));
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return FileError(path, QStringLiteral("нет доступа к файлу"));
    case ERROR_FILENAME_EXCED_RANGE:
        return FileError(path, QStringLiteral("слишком длинное имя файла или путь к нему"));
    case ERROR_TOO_MANY_OPEN_FILES:
        return FileError(path, QStringLiteral("открыто слишком много файлов"));
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return FileError(path, QStringLiteral("не хватает памяти, чтобы открыть файл"));
    case ERROR_READ_FAULT:
    case ERROR_CRC:
        return FileError(path, QStringLiteral("ошибка чтения с диска"));
    default: {
        wchar_t* words = nullptr;
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
        const QString said = words ? QString::fromWCharArray(words).trimmed() : QString::number(error);
        LocalFree(words);
        return FileError(path, QStringLiteral("файл не открывается (%1)").arg(said));
    }
    }
}

} // namespace

bool isDataFile(const QString& path)
{
    if (isDeviceName(path))
        return false;
    const QString native = QDir::toNativeSeparators(path);
    WIN32_FILE_ATTRIBUTE_DATA attributes {};
    return GetFileAttributesExW(reinterpret_cast<const wchar_t*>(native.utf16()), GetFileExInfoStandard, &attributes)
           && !(attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

QByteArray readDataFile(const QString& path, qint64 maxBytes)
{
    // Wide-character paths: the ANSI code page cannot name every file.
    const QString native = QDir::toNativeSeparators(path);
    const auto* wide = reinterpret_cast<const wchar_t*>(native.utf16());

    // The type is checked before the open, as on Linux: a device is never
    // opened. The check after the open covers a file swapped in between.
    if (isDeviceName(path))
        throw FileError(path, QStringLiteral("это не обычный файл"));
    WIN32_FILE_ATTRIBUTE_DATA attributes {};
    if (!GetFileAttributesExW(wide, GetFileExInfoStandard, &attributes))
        throw windowsFailure(path, GetLastError());
    if (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        throw FileError(path, QStringLiteral("это папка, а не файл"));

    // Others may go on writing the file (a teacher's editor); the handle is
    // not inherited by programs we start.
    const HANDLE file = CreateFileW(wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw windowsFailure(path, GetLastError());
    struct Closer {
        HANDLE handle;
        ~Closer() { CloseHandle(handle); }
    } closer{file};

    BY_HANDLE_FILE_INFORMATION info {};
    if (GetFileType(file) != FILE_TYPE_DISK)
        throw FileError(path, QStringLiteral("это не обычный файл"));
    if (!GetFileInformationByHandle(file, &info))
        throw FileError(path, QStringLiteral("ошибка чтения"));
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        throw FileError(path, QStringLiteral("это папка, а не файл"));
    const qint64 size = (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    throwIfTooBig(path, size, maxBytes);

    return readBounded(path, size, maxBytes, [file](char* buffer, qsizetype count) -> qint64 {
        DWORD got = 0;
        if (!ReadFile(file, buffer, DWORD(qMin<qsizetype>(count, 1 << 30)), &got, nullptr))
            return -1;
        return got;
    });
}
#else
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

    throwIfTooBig(path, info.st_size, maxBytes);

    // The file may still grow while it is read: never take more than the limit.
    return readBounded(path, info.st_size, maxBytes, [fd](char* buffer, qsizetype size) -> qint64 {
        for (;;) {
            const ssize_t got = ::read(fd, buffer, size_t(size));
            if (got >= 0 || errno != EINTR)
                return got;
        }
    });
}

#endif

QString loadWin1251Text(const QString& path)
{
    return textFromWin1251(readDataFile(path, MaxTextBytes));
}

QString textFromWin1251(const QByteArray& bytes)
{
    return withUniformBreaks(decodeWin1251(bytes));
}

} // namespace core
