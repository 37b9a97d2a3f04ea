// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files well under the size caps that once froze punctdrill or exhausted its
// memory, made on demand rather than kept as megabytes in the source tree. The
// fuzz replay reads them (written by writehostileinputs), and the benchmark
// times each family with them.
#include "lessonframe.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <utility>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace hostile {

struct Input {
    QString name;      // a file name: what it holds
    QByteArray bytes;
};

// A help file whose topic 1 has body; topic 2 exists for links.
inline QByteArray helpTopic(const QByteArray& body, const QByteArray& title = "Справочник")
{
    return "[topic 1] " + title + "\n" + body + "\n[topic 2] Другая\nx\n";
}

// Fills a file up to about `bytes` bytes with unit.
inline QByteArray repeatedTo(const QByteArray& unit, qsizetype bytes)
{
    return unit.repeated(qMax<qsizetype>(1, bytes / unit.size()));
}

inline QList<Input> helpInputs()
{
    const QByteArray acute = "\xCC\x81";               // U+0301, two bytes
    const QByteArray zwj = "\xE2\x80\x8D";             // U+200D
    const QByteArray man = "\xF0\x9F\x91\xA8";         // U+1F468
    const qsizetype mb = 1000 * 1000;
    QList<Input> inputs;
    inputs.append({"combining-marks-100k.hlp", helpTopic("а" + repeatedTo(acute, 100 * 1000))});
    inputs.append({"combining-marks-1m.hlp", helpTopic("а" + repeatedTo(acute, mb))});
    inputs.append({"combining-marks-many-lines.hlp", helpTopic(repeatedTo("а" + acute.repeated(500) + "\n", mb))});
    inputs.append({"zwj-run.hlp", helpTopic(repeatedTo(man + zwj, 200 * 1000))});
    inputs.append({"list-10k.hlp", helpTopic(repeatedTo("- a\n", 40 * 1000))});
    inputs.append({"list-250k.hlp", helpTopic(repeatedTo("- a\n", mb))});
    {
        // Many links to one topic with a long title.
        const QByteArray longTitle = repeatedTo("Длинное название ", 5000);
        QByteArray links = repeatedTo("[[2]] ", 10 * 1000);
        inputs.append({"links-to-long-title-15k.hlp",
                       "[topic 1] Т\n" + links + "\n[topic 2] " + longTitle + "\nx\n"});
        const QByteArray title300 = QByteArray(300, 'T');
        links = repeatedTo("[[2]]", mb - 400);
        inputs.append({"links-to-300-character-title-1m.hlp",
                       "[topic 1] Т\n" + links + "\n[topic 2] " + title300 + "\nx\n"});
    }
    inputs.append({"emphases-100k.hlp", helpTopic(QByteArray("*a*, ").repeated(100 * 1000))});
    inputs.append({"escaped-stars-1m.hlp", helpTopic(repeatedTo("\\*", mb))});
    inputs.append({"punctuation-1m.hlp", helpTopic(repeatedTo("!?.,;:()<>&\"'", mb))});
    inputs.append({"title-500k.hlp", "[topic 1] " + QByteArray(500 * 1000, 'T') + "\nx\n"});
    inputs.append({"long-line-1m.hlp", helpTopic(QByteArray(mb, 'x'))});
    inputs.append({"short-lines-1m.hlp", helpTopic(repeatedTo("x\n", mb))});
    // Just under what one topic may expand to: shown, not refused.
    inputs.append({"at-cap-2000-lines-of-words.hlp",
                   helpTopic(QByteArray("Слово, *слово* и ещё одно слово в строке.\n").repeated(1999))});
    inputs.append({"at-cap-10000-runs.hlp", helpTopic(QByteArray("*a* ").repeated(4999))});
    inputs.append({"at-cap-99000-marks.hlp", helpTopic("а" + acute.repeated(99000))});
    {
        QByteArray topics;
        for (int i = 1; topics.size() < mb - 100; ++i)
            topics += "[topic " + QByteArray::number(i) + "]a\nb\n";
        inputs.append({"topics-1m.hlp", topics});
    }
    return inputs;
}

inline QList<Input> commentInputs()
{
    const qsizetype mb = 1024 * 1024;
    return {
        {"lf-lines-1m.txt", repeatedTo("a\n", mb)},
        {"cr-only-1m.txt", QByteArray(mb, '\r')},
        {"lf-only-1m.txt", QByteArray(mb, '\n')},
        {"cr-lines-1m.txt", repeatedTo("a\r", mb)},
        {"crlf-words-1m.txt", repeatedTo("\xF1\xEB\xEE\xE2\xEE \r\n", mb)},
        {"utf8-lines-1m.txt", repeatedTo("\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE\n", mb)},
        {"combining-marks-1m.txt", "\xD0\xB0" + repeatedTo("\xCC\x81", mb - 2)},
    };
}

// Question files that ruletest accepts, each line under its length cap and the
// file under the size cap: the first ten questions of four options, so that
// the designed places are tried, then questions of ten options. `line` makes
// the text of each question or option from its number.
template <typename LineOf>
QByteArray questionsOf(LineOf line, qsizetype bytes = 1000 * 1000)
{
    QByteArray file;
    for (int q = 1; q <= 100; ++q) {
        QByteArray question = line(QByteArray::number(q) + ". ") + '\n';
        const int options = q <= 10 ? 4 : 10;
        for (int k = 1; k <= options; ++k)
            question += (k == 1 ? "  + " : "  - ") + line(QByteArray::number(q) + '.' + QByteArray::number(k) + ". ") + '\n';
        if (file.size() + question.size() > bytes)
            break;
        file += question;
    }
    return file;
}

inline QList<Input> questionInputs()
{
    const QByteArray acute = "\xCC\x81";   // U+0301
    const QByteArray letter = "\xD0\xB0";  // а
    // Characters on a line at most: the parser's cap is 1,000.
    const int room = 990;
    auto oneRun = [&](const QByteArray& number) { return number + letter + acute.repeated(room - number.size() - 1); };
    auto runsOf15 = [&](const QByteArray& number) {
        return number + (letter + acute.repeated(15)).repeated((room - number.size()) / 16);
    };
    auto stressed = [&](const QByteArray& number) {
        return number + (letter + acute + ' ').repeated((room - number.size()) / 3);
    };
    return {
        {"combining-marks-one-run-a-line-100k.txt", questionsOf(oneRun, 100 * 1000)},
        {"combining-marks-one-run-a-line-1m.txt", questionsOf(oneRun)},
        {"combining-marks-runs-of-15-1m.txt", questionsOf(runsOf15)},
        {"stressed-letters-1m.txt", questionsOf(stressed)},
    };
}

// A run-length bitmap of width x height that ends at once: a kilobyte of file,
// every pixel the palette's first colour.
inline QByteArray runLengthBomb(int width, int height, bool four = false)
{
    const int colours = four ? 16 : 256;
    const QByteArray stream("\x00\x01", 2);
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    const quint32 at = quint32(54 + 4 * colours);
    qToLittleEndian<quint32>(at + quint32(stream.size()), b.data() + 2);
    qToLittleEndian<quint32>(at, b.data() + 10);
    qToLittleEndian<quint32>(40, b.data() + 14);
    qToLittleEndian<qint32>(width, b.data() + 18);
    qToLittleEndian<qint32>(height, b.data() + 22);
    qToLittleEndian<quint16>(1, b.data() + 26);
    qToLittleEndian<quint16>(four ? 4 : 8, b.data() + 28);
    qToLittleEndian<quint32>(four ? 2 : 1, b.data() + 30);
    qToLittleEndian<quint32>(quint32(stream.size()), b.data() + 34);
    qToLittleEndian<quint32>(quint32(colours), b.data() + 46);
    for (int i = 0; i < colours; ++i)
        b += QByteArray(1, char(i)) + QByteArray(1, char(255 - i)) + QByteArray(1, char(i * 7)) + QByteArray(1, '\0');
    return b + stream;
}

inline QList<Input> bitmapInputs()
{
    return {
        {"rle8-bomb-4096x4096.bmp", runLengthBomb(4096, 4096)},
        {"rle4-bomb-4096x4096.bmp", runLengthBomb(4096, 4096, true)},
        {"rle8-bomb-4000x3000.bmp", runLengthBomb(4000, 3000)},
        {"rle8-bomb-20000x600.bmp", runLengthBomb(20000, 600)},
    };
}

// A lesson folder of punctdrill that once froze, garbled or misled its
// report: the folder's own name (bytes, as a file system holds them; empty for
// a plain one) and its exercise files, each replacing the sound one of
// soundLessonFiles().
struct LessonInput {
    QString name;
    QByteArray folderName;
    QList<std::pair<QString, QByteArray>> files;   // "exercises/test.txt" and so on
};

// A sound lesson of ten blanks in each set: training 1-10, control 11-20.
inline QList<std::pair<QString, QByteArray>> soundLessonFiles()
{
    QByteArray test, training, control;
    for (int i = 1; i <= 10; ++i) {
        const QByteArray n = QByteArray::number(i), c = QByteArray::number(i + 10);
        test += "Река [;] текла\n";
        training += "Река [;] текла\n  " + n + " подсказка: да\n  " + n + " пояснение: да\n";
        control += "Река [;] текла\n  " + c + " пояснение: да\n";
    }
    QList<std::pair<QString, QByteArray>> files = {
        {"exercises/test.txt", test}, {"exercises/training.txt", training}, {"exercises/control.txt", control}};
    for (int i = 1; i <= 10; ++i) {
        files.append({"text/k" + QString::number(i) + ".txt", "Комментарий"});
        files.append({"img/" + QString::number(i) + ".bmp", "BM"});
    }
    files.append(testsupport::lessonFrame());
    return files;
}

inline QList<LessonInput> lessonInputs()
{
    const QByteArray acute = "\xCC\x81";
    const QByteArray marks = "Река [," + acute.repeated(1980) + "] текла\n";
    QByteArray malformed;   // fifty problems in each file, and more
    for (int i = 0; i < 60; ++i)
        malformed += "  не строка подсказки\n";
    QByteArray deep;   // with a temporary folder's path before it, about 4,080 characters
    while (deep.size() < 4050 - 201)
        deep += QByteArray(200, 'd') + '/';
    deep += QByteArray(4050 - deep.size(), 'e');
    return {
        {"combining-marks-in-unknown-signs", {},
         {{"exercises/test.txt", marks}, {"exercises/training.txt", marks}, {"exercises/control.txt", marks}}},
        {"150-problems", {},
         {{"exercises/test.txt", "Река [;] текла\n" + malformed},
          {"exercises/training.txt", "Река [;] текла\n" + malformed},
          {"exercises/control.txt", "Река [;] текла\n" + malformed}}},
        {"stray-bracket-in-training", {}, {{"exercises/training.txt", "Река ;] текла\n"}}},
        {"percent-signs-in-the-folder-name", "урок %1 %2 %3", {{"exercises/test.txt", "Река [!] текла\n"}}},
        {"c1-control-and-bidi-override", {}, {{"exercises/test.txt", "Река [\xC2\x9B" "31m] \xE2\x80\xAE" "текла\n"}}},
        {"bands-9999", {}, {{"exercises/test.txt", "@оценки: 9999 9999 9999\nРека [;] текла\n"}}},
        {"bands-beyond-the-set", {}, {{"exercises/control.txt", "@оценки: 0 50 100\n" + soundLessonFiles()[2].second}}},
        {"bands-in-fullwidth-digits", {}, {{"exercises/test.txt", "@оценки: \xEF\xBC\x90 \xEF\xBC\x92 \xEF\xBC\x94\nРека [;] текла\n"}}},
        {"folder-name-not-utf-8", "\xff\xfe урок", {}},
        {"escape-sequences-in-the-folder-name", "урок \x1b]0;чужой заголовок\x07 \x1b[2J", {}},
        {"path-of-4080-characters", deep, {}},
    };
}

// The sound lesson's files, with the input's in place of their namesakes.
inline auto lessonFilesWith(const hostile::LessonInput& input)
{
    auto files = hostile::soundLessonFiles();
    for (const auto& [name, bytes] : input.files)
        for (auto& file : files)
            if (file.first == name)
                file.second = bytes;
    return files;
}

#ifndef Q_OS_WIN   // paths in bytes, of any length
// Writes a lesson folder at the native path `folder` (any bytes, any length):
// the sound lesson with the input's files in place of its own.
inline bool writeLesson(const QByteArray& folder, const hostile::LessonInput& input)
{
    const auto files = lessonFilesWith(input);
    // Made from the top down and relative to each folder made, so that no
    // call needs the whole of a long path.
    const int top = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    auto makeAt = [](int at, const QByteArray& path) {
        int fd = ::dup(at);
        for (const QByteArray& part : path.split('/')) {
            if (part.isEmpty())
                continue;
            ::mkdirat(fd, part.constData(), 0700);
            const int next = ::openat(fd, part.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = next;
            if (fd < 0)
                break;
        }
        return fd;
    };
    const int root = makeAt(top, folder);
    bool written = root >= 0;
    for (const auto& [name, bytes] : files) {
        if (!written)
            break;
        const QByteArray native = name.toUtf8();
        const qsizetype slash = native.lastIndexOf('/');
        const int dir = makeAt(root, native.left(slash));
        const int fd = dir < 0 ? -1
            : ::openat(dir, native.mid(slash + 1).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        written = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
        if (fd >= 0)
            ::close(fd);
        if (dir >= 0)
            ::close(dir);
    }
    if (root >= 0)
        ::close(root);
    ::close(top);
    return written;
}

// A temporary folder for hostile lessons, removed with all it holds however
// long or strange its paths: QTemporaryDir goes by text paths.
class LessonRoot {
public:
    LessonRoot()
    {
        QByteArray name = QDir::tempPath().toUtf8() + "/hostile-lesson-XXXXXX";
        if (::mkdtemp(name.data()))
            m_path = name;
    }
    ~LessonRoot()
    {
        if (m_path.isEmpty())
            return;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execlp("rm", "rm", "-rf", "--", m_path.constData(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        if (pid > 0)
            ::waitpid(pid, &status, 0);
    }
    LessonRoot(const LessonRoot&) = delete;
    LessonRoot& operator=(const LessonRoot&) = delete;

    // The lesson folder of `input` inside, named as it asks.
    QByteArray folderFor(const LessonInput& input) const
    {
        return m_path + '/' + (input.folderName.isEmpty() ? QByteArray("lesson") : input.folderName);
    }
    const QByteArray& path() const { return m_path; }

private:
    QByteArray m_path;
};

#else
// Windows: paths are text (UTF-8 here), through Qt.
inline bool writeLesson(const QByteArray& folder, const hostile::LessonInput& input)
{
    const auto files = lessonFilesWith(input);
    const QString root = QString::fromUtf8(folder);
    for (const auto& [name, bytes] : files) {
        const QString path = root + u'/' + name;
        QFile out(path);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || out.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

class LessonRoot {
public:
    QByteArray folderFor(const LessonInput& input) const
    {
        return m_dir.path().toUtf8() + '/' + (input.folderName.isEmpty() ? QByteArray("lesson") : input.folderName);
    }
    QByteArray path() const { return m_dir.path().toUtf8(); }

private:
    QTemporaryDir m_dir;
};
#endif

} // namespace hostile
