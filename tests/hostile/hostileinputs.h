// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files well under the size caps that once froze punctdrill or exhausted its
// memory, made on demand rather than kept as megabytes in the source tree. The
// fuzz replay reads them (written by writehostileinputs), and the benchmark
// times each family with them.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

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

} // namespace hostile
