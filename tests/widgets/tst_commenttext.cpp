// SPDX-License-Identifier: GPL-3.0-or-later
// Comment files as a teacher saves them: Windows-1251 as designed, or UTF-8
// from a modern editor, with or without the byte order mark, with any line ends.
#include "widgets/memo.h"
#include "core/errorchannel.h"
#include "core/textfile.h"
#include "windowtesting.h"

#include <QTemporaryDir>
#include <QTest>

using namespace widgets;
using namespace core;

class TestCommentText : public QObject {
    Q_OBJECT
private slots:
    void encodingAndText_data();
    void encodingAndText();
    void memoShowsEitherEncoding();
    void utf16WithItsMark_data();
    void utf16WithItsMark();
};

void TestCommentText::encodingAndText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("text");

    // «Ёж: ель.» in both encodings, and plain ASCII.
    const QByteArray cp1251 = "\xA8\xE6: \xE5\xEB\xFC.";
    const QByteArray utf8 = "\xD0\x81\xD0\xB6: \xD0\xB5\xD0\xBB\xD1\x8C.";
    const QString word = QStringLiteral("Ёж: ель.");

    QTest::newRow("Windows-1251") << cp1251 << false << word;
    QTest::newRow("UTF-8") << utf8 << true << word;
    QTest::newRow("UTF-8 with the byte order mark") << "\xEF\xBB\xBF" + utf8 << true << word;
    QTest::newRow("ASCII with the byte order mark") << QByteArray("\xEF\xBB\xBFok") << true << "ok";
    QTest::newRow("ASCII alone") << QByteArray("a - b") << false << "a - b";
    QTest::newRow("empty") << QByteArray() << false << "";
    // Windows-1251 whose bytes happen to form UTF-8 pairs ("Рђ" is D0 90 in
    // UTF-8 terms): still Windows-1251 when another byte breaks UTF-8.
    QTest::newRow("Windows-1251 with a UTF-8-like pair") << QByteArray("\xD0\x90 \xE5") << false << "Рђ е";
    QTest::newRow("UTF-8 cut in the middle of a letter") << QByteArray("\xD0\xB5\xD0") << false << "РµР";
    QTest::newRow("UTF-8 surrogate is not UTF-8") << QByteArray("\xED\xA0\x80") << false << QStringLiteral("н\u00A0Ђ");
    // Line ends of every kind, in both encodings.
    QTest::newRow("CR LF") << cp1251 + "\r\n" + cp1251 + "\r\n" << false << word + "\n" + word;
    QTest::newRow("LF, UTF-8") << utf8 + "\n" + utf8 << true << word + "\n" + word;
    QTest::newRow("lone CR, UTF-8") << utf8 + "\r" + utf8 + "\r" << true << word + "\n" + word;
    QTest::newRow("all three, UTF-8 with mark")
        << "\xEF\xBB\xBF" + utf8 + "\r\n\n\r" + utf8 << true << word + "\n\n\n" + word;
}

void TestCommentText::encodingAndText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QFETCH(QString, text);
    QCOMPARE(commentEncoding(bytes), utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1251);
    QCOMPARE(textFromCommentFile(bytes), text);
}

void TestCommentText::memoShowsEitherEncoding()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k1.txt"));
    Memo memo;
    for (const QByteArray& bytes : {QByteArray("\xCF\xE5\xF0\xE2\xE0\xFF\r\n\xE2\xF2\xEE\xF0\xE0\xFF\r\n"),
                                    QByteArray("\xEF\xBB\xBF\xD0\x9F\xD0\xB5\xD1\x80\xD0\xB2\xD0\xB0\xD1\x8F\n"
                                               "\xD0\xB2\xD1\x82\xD0\xBE\xD1\x80\xD0\xB0\xD1\x8F")}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        memo.loadFromFile(path);
        QCOMPARE(windowtests::memoLines(&memo), (QStringList{"Первая", "вторая"}));
    }
}

// Notepad's «Юникод» (UTF-16 LE with its mark) and «Юникод Big Endian» are
// read right; UTF-16 that is cut off, or text with NUL bytes that no mark
// explains, is refused by the file's name rather than shown as noise.
void TestCommentText::utf16WithItsMark_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");      // when read
    QTest::addColumn<QString>("refusal");   // empty: read
    const QString word = QStringLiteral("Ёж:\r\nель 𝄞");
    const QString shown = QStringLiteral("Ёж:\nель 𝄞");
    QByteArray le("\xFF\xFE"), be("\xFE\xFF");
    for (QChar c : word) {
        le += char(c.unicode() & 0xFF);
        le += char(c.unicode() >> 8);
        be += char(c.unicode() >> 8);
        be += char(c.unicode() & 0xFF);
    }
    QTest::newRow("UTF-16 LE") << le << shown << QString();
    QTest::newRow("UTF-16 BE") << be << shown << QString();
    QTest::newRow("UTF-16 LE cut off") << le.chopped(1) << QString() << "UTF-16 испорчен";
    QTest::newRow("UTF-16 LE, a lone surrogate") << le.chopped(2) << QString() << "UTF-16 испорчен";
    QTest::newRow("UTF-16 LE without its mark") << le.mid(2) << QString() << "нулевые байты";
}

void TestCommentText::utf16WithItsMark()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    QCOMPARE(commentFileProblem(bytes).isEmpty(), refusal.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k1.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    try {
        QCOMPARE(loadCommentText(path), text);
        QVERIFY(refusal.isEmpty());
    } catch (const FileError& e) {
        QVERIFY2(!refusal.isEmpty() && e.message().contains(path) && e.reason().contains(refusal),
                 qPrintable(e.message()));
    }
}

QTEST_MAIN(TestCommentText)
#include "tst_commenttext.moc"
