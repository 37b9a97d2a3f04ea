// SPDX-License-Identifier: GPL-3.0-or-later
// The cache of lessons known to keep their designed places: its key changes
// with anything the measurement depends on, and a cache file that is missing,
// odd or hostile only means measuring again.
#include <QTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "windows/designcache.h"
#include "files.h"

using namespace ruletest;

namespace {

// Builds a fresh list on each call, so a test can edit its copy and still compare it with the
// unedited lesson.
QList<Question> lesson()
{
    return {Question{QStringLiteral("Первый вопрос"), {{QStringLiteral("да"), true}, {QStringLiteral("нет"), false}}, 0},
            Question{QStringLiteral("Второй вопрос"), {{QStringLiteral("один"), false}, {QStringLiteral("два"), true}}, 0}};
}

// Passed as the second part of the key; the tests vary it to stand for a change in the
// surroundings while the lesson stays the same.
const QByteArray Context = "fonts and scale";

} // namespace

class TestDesignCache : public QObject {
    Q_OBJECT
private slots:
    void keyFollowsWhatIsMeasured()
    {
        const QByteArray key = designKey(lesson(), Context);
        QCOMPARE(key.size(), 64);
        // Equal input has to give an equal key, or a remembered lesson would never be found again.
        QCOMPARE(designKey(lesson(), Context), key);
        QVERIFY(designKey(lesson(), "another font") != key);

        QList<Question> edited = lesson();
        edited[1].options[0].text = QStringLiteral("три");
        QVERIFY(designKey(edited, Context) != key);

        // The same words, another split between a question and its options.
        QList<Question> moved = lesson();
        // Joined end to end the texts stay the same, "Первый вопрос" + "да" + "нет", so a key
        // taken over the bare concatenation would miss this edit.
        moved[0].text += moved[0].options[0].text;
        moved[0].options[0].text.clear();
        QVERIFY(designKey(moved, Context) != key);

        QList<Question> fewer = lesson();
        fewer[1].options.removeLast();
        QVERIFY(designKey(fewer, Context) != key);
    }

    void cacheFileFound_data()
    {
        const QByteArray key = designKey(lesson(), Context);
        const QByteArray other = designKey(lesson(), "other");
        QTest::addColumn<QByteArray>("contents");   // "-" for no file, "/" for a folder
        QTest::addColumn<bool>("known");
        QTest::newRow("no file") << QByteArray("-") << false;
        QTest::newRow("a folder in its place") << QByteArray("/") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("another lesson") << other + '\n' << false;
        QTest::newRow("the key among others") << other + '\n' + key + '\n' << true;
        QTest::newRow("without a last line end") << key << true;
        // The CR stays in front of the line end, so the line is not exactly the key.
        QTest::newRow("with CR LF") << other + "\r\n" + key + "\r\n" << false;
        QTest::newRow("upper case") << key.toUpper() + '\n' << false;
        // The length 3 is needed: without it the array would end at the leading NUL, leaving the
        // bare key, which counts as known.
        QTest::newRow("binary") << QByteArray("\0\xff\x01", 3) + key << false;
        // The key has a line of its own here, after 5001 other bytes, so only the size of the file
        // can make it unknown.
        QTest::newRow("larger than a cache grows") << QByteArray(5000, 'a') + '\n' + key << false;
    }

    void cacheFileFound()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, known);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("designed-lessons"));
        // Empty contents match neither marker and so do create a file, of no bytes.
        if (contents == "/")
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("designed-lessons")));
        else if (contents != "-")
            QVERIFY(testsupport::writeFile(file, contents));
        QCOMPARE(designKnownToHold(file, designKey(lesson(), Context)), known);
    }

    void remembersTheNewestLessons()
    {
        QTemporaryDir dir;
        // Neither folder exists yet, so remembering the first key has to create both.
        const QString file = dir.filePath(QStringLiteral("new/folder/designed-lessons"));
        QList<QByteArray> keys;
        for (int i = 0; i < DesignCacheKeys + 3; ++i) {
            keys << designKey(lesson(), Context + QByteArray::number(i));
            rememberDesignHolds(file, keys.back());
        }
        // Keys 0 to DesignCacheKeys + 2 were remembered, three more than are kept: 0, 1 and 2 are
        // dropped, and 3 is the oldest left.
        QVERIFY(!designKnownToHold(file, keys[2]));
        QVERIFY(designKnownToHold(file, keys[3]));
        QVERIFY(designKnownToHold(file, keys.back()));
        // Remembered again, an old key does not crowd out a newer one.
        rememberDesignHolds(file, keys[3]);
        QVERIFY(designKnownToHold(file, keys[4]));
        // A key of 64 characters and its line end take 65 bytes, so 63 keys (4095 bytes) are the
        // most that fit.
        QVERIFY(QFileInfo(file).size() <= 4096);
    }

    void unwritableCacheIsLeftAlone()
    {
        QTemporaryDir dir;
        QVERIFY(testsupport::writeFile(dir.filePath(QStringLiteral("a file")), "not a folder"));
        // A regular file stands where the folder should be, so creating the path fails whatever
        // rights the user has.
        const QString file = dir.filePath(QStringLiteral("a file/designed-lessons"));
        const QByteArray key = designKey(lesson(), Context);
        rememberDesignHolds(file, key);
        QVERIFY(!designKnownToHold(file, key));
    }

    void cacheLivesInTheUsersCacheFolder()
    {
#ifdef Q_OS_WIN
        QSKIP("XDG_CACHE_HOME names the cache folder on Linux; Windows has %LOCALAPPDATA%");
#endif
        QTemporaryDir dir;
        // Has to be set before the path is asked for. It stays set for the rest of the process,
        // but this test runs last and the others pass their own paths.
        qputenv("XDG_CACHE_HOME", dir.path().toLocal8Bit());
        QCOMPARE(designCacheFile(), dir.filePath(QStringLiteral("ruletest/designed-lessons")));
    }
};

// No application object is created, so the cache functions have to work without one.
QTEST_APPLESS_MAIN(TestDesignCache)
#include "tst_ruletest_designcache.moc"
