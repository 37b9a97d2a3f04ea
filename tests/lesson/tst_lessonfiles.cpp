// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a lesson file as a teacher's editor may have saved it, reporting its
// problems, finding the lesson folder in the freedesktop data folders, and
// text from outside made safe for a window or a terminal.
#include "core/lessonfile.h"
#include "core/lessonfolder.h"
#include "core/safetext.h"
#include "core/textfile.h"

#ifndef Q_OS_WIN
#include "hostile/hostileinputs.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Feeds lesson text to the reader as raw bytes and checks either the lines that come back or the
// file, line and wording of the LessonError thrown. Most reading tests save their bytes through
// one helper into a single file in a folder shared by the whole run, so each fixture replaces the
// one before. Other tests build problems directly to check how reports are shortened, or pass
// strings through the functions that prepare text for a window or a terminal. The last ones point
// the environment variables for data folders at scratch folders and check which lesson is found;
// they change the environment of the whole process.
class TestLessonFiles : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // The same path is returned each time, and Truncate removes what a longer earlier fixture
    // left. The file is closed when the function returns, so the bytes are on disk before the
    // caller reads them. QVERIFY cannot be used in a function that returns a value, hence qFatal,
    // which ends the run.
    QString write(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("lesson.txt"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write the fixture");
        return path;
    }

private slots:
    void linesAsEditorsSaveThem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // Shared by the rows that differ only in line ends or a leading mark. Some end with a line
        // break and some do not, so a final break must not add an empty third line.
        const QStringList two = {QStringLiteral("один"), QStringLiteral("два")};
        QTest::newRow("LF") << QByteArray("один\nдва\n") << two;
        QTest::newRow("CR LF") << QByteArray("один\r\nдва\r\n") << two;
        QTest::newRow("lone CR") << QByteArray("один\rдва") << two;
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFодин\nдва") << two;
        // Three breaks in a row give two empty lines between the letters; the break after "б" adds
        // none, so four lines are expected.
        QTest::newRow("empty lines kept") << QByteArray("а\n\n\nб\n")
                                          << QStringList{u"а"_qs, {}, {}, u"б"_qs};
        QTest::newRow("tab kept") << QByteArray("\tа") << QStringList{u"\tа"_qs};
        // What a Russian text may hold: a stress mark, a soft hyphen, no-break
        // spaces, a zero-width space.
        QTest::newRow("stress, soft hyphen, no-break spaces")
            << QByteArray("за\xCC\x81мок\xC2\xA0и\xE2\x80\xAFпе\xC2\xADре\xE2\x80\x8Bход")
            << QStringList{u"за\u0301мок\u00A0и\u202Fпе\u00ADре\u200Bход"_qs};
    }

    void linesAsEditorsSaveThem()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(lesson::readLessonLines(write(bytes)), lines);
    }

    void brokenFilesNameTheLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The expected line counts from 1; 0 means the problem concerns the file as a whole.
        QTest::addColumn<int>("line");
        QTest::newRow("Windows-1251 on line 3") << QByteArray("a\r\nb\r\n\xE0\xE1\r\n") << 3;
        QTest::newRow("control character on line 2") << QByteArray("a\nb\x01\n") << 2;
        // The length is given because a QByteArray made from a plain literal would end at the NUL.
        // The four bytes are a, the line break, NUL and b.
        QTest::newRow("NUL") << QByteArray("a\n\0b", 4) << 2;
        QTest::newRow("escape") << QByteArray("a [\x1B[31m] b") << 1;
        QTest::newRow("DEL") << QByteArray("a\x7F") << 1;
        // The literal is split because a hex escape takes in every hex digit after it: unsplit,
        // "\x9B31" would be read as one number. The rows below with "b" are split for the same
        // reason.
        QTest::newRow("C1 control (CSI)") << QByteArray("a\n\n[\xC2\x9B" "31m]") << 3;
        QTest::newRow("C1 control (next line)") << QByteArray("a\xC2\x85" "b") << 1;
        QTest::newRow("bidi override") << QByteArray("a\n\xE2\x80\xAE" "b") << 2;
        QTest::newRow("bidi isolate") << QByteArray("\xE2\x81\xA6" "b") << 1;
        QTest::newRow("right-to-left mark") << QByteArray("\xE2\x80\x8F" "b") << 1;
        QTest::newRow("line separator") << QByteArray("a\xE2\x80\xA8" "b") << 1;
        // One byte over the limit. The content is plain letters, so size is the only thing that
        // can be wrong, and no line is named.
        QTest::newRow("too big") << QByteArray(lesson::MaxLessonFileBytes + 1, 'a') << 0;
    }

    void brokenFilesNameTheLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        const QString path = write(bytes);
        try {
            lesson::readLessonLines(path);
            QFAIL("a broken file was read");
        } catch (const lesson::LessonError& e) {
            // Reading must report exactly one problem for each of these files.
            QCOMPARE(e.problems().size(), 1);
            QCOMPARE(e.problems().first().file, path);
            QCOMPARE(e.problems().first().line, line);
            QVERIFY(e.message().startsWith(path + (line ? QStringLiteral(":%1: ").arg(line) : u": "_qs)));
        }
    }

    // The check names a hidden character by its number, never raw.
    void aHiddenCharacterIsNamedByItsNumber()
    {
        try {
            lesson::lessonLines(QStringLiteral("f.txt"), "a\n[\xC2\x9B" "31m] \xE2\x80\xAE");
            QFAIL("a hidden control was let through");
        } catch (const lesson::LessonError& e) {
            QCOMPARE(e.message(), QStringLiteral("f.txt:2: в строке управляющий символ <U+009B>: на экране его не "
                                                 "видно, уберите его"));
        }
    }

    // A name is joined, not filled in: "%1" in it stays, the line stays.
    void percentSignsInANameStay()
    {
        const lesson::Problem problem{QStringLiteral("/урок %1 %2 %3/exercises/test.txt"), 7,
                                      QStringLiteral("пропуск без знака")};
        QCOMPARE(problem.toString(), QStringLiteral("/урок %1 %2 %3/exercises/test.txt:7: пропуск без знака"));
        const lesson::Problem whole{QStringLiteral("%2/%1"), 0, QStringLiteral("файл не найден")};
        QCOMPARE(whole.toString(), QStringLiteral("%2/%1: файл не найден"));
    }

    // A window's report lists the first ten problems and counts the rest.
    void aReportListsTheFirstProblems_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("last");
        // Exactly ten problems fit, so the last line is the tenth problem and no summary follows.
        QTest::newRow("10") << 10 << "f.txt:10: проблема 10";
        // The summary counts what is left out: 11 − 10 = 1. The rows also cover the Russian plural
        // forms: 1 and 21 take "ошибка", 3 takes "ошибки", and 11 and 140 take "ошибок", though 11
        // ends in 1 as well.
        QTest::newRow("11") << 11 << "…и ещё 1 ошибка: весь список выводит проверка урока (ключ --check-lesson)";
        QTest::newRow("13") << 13 << "…и ещё 3 ошибки: весь список выводит проверка урока (ключ --check-lesson)";
        QTest::newRow("21") << 21 << "…и ещё 11 ошибок: весь список выводит проверка урока (ключ --check-lesson)";
        QTest::newRow("31") << 31 << "…и ещё 21 ошибка: весь список выводит проверка урока (ключ --check-lesson)";
        QTest::newRow("150") << 150 << "…и ещё 140 ошибок: весь список выводит проверка урока (ключ --check-lesson)";
    }
    void aReportListsTheFirstProblems()
    {
        QFETCH(int, count);
        QFETCH(QString, last);
        QList<lesson::Problem> problems;
        for (int i = 1; i <= count; ++i)
            problems << lesson::Problem{QStringLiteral("f.txt"), i, QStringLiteral("проблема %1").arg(i)};
        const QStringList lines = lesson::LessonError(problems).report().split(u'\n');
        // The extra line is the summary: 10 problems give 10 lines, 13 give 10 + 1 = 11.
        QCOMPARE(lines.size(), qMin(count, lesson::ReportedProblems + 1));
        QCOMPARE(lines.first(), QStringLiteral("f.txt:1: проблема 1"));
        QCOMPARE(lines.last(), last);
        // One line break fewer than there are problems: nothing is cut, and no break follows the
        // last.
        QCOMPARE(lesson::LessonError(problems).message().count(u'\n'), count - 1);   // the check lists all
    }

    void aLongNameIsShownByItsStartAndEnd()
    {
        const QString folder = QStringLiteral("/tmp/") + QString(4000, u'd');
        const QString report = lesson::reportText({{folder + QStringLiteral("/exercises/test.txt"), 3, QStringLiteral("пропуск без знака")}});
        // The allowance of 30 covers what follows the name: ":3: пропуск без знака" is 21
        // characters. The uncut path would be over 4,000.
        QVERIFY(report.size() < lesson::ReportedNameLength + 30);
        QVERIFY2(report.startsWith(QStringLiteral("/tmp/ddd")), qPrintable(report));
        QVERIFY2(report.endsWith(QStringLiteral("d/exercises/test.txt:3: пропуск без знака")), qPrintable(report));
        QVERIFY(report.contains(u'…'));
    }

    void textMadeSafe()
    {
        // A terminal gets no control: escape sequences, C1 and bidi are written out.
        QCOMPARE(core::terminalText(u"a\x1b]0;t\x07 \u009b2J \u202e\tb\n"),
                 QByteArray("a<U+001B>]0;t<U+0007> <U+009B>2J <U+202E>\tb\n"));
        // A heap of marks goes on over dotted circles; a long run gets break points.
        const QString shown = core::displayText(QStringLiteral("а") + QString(1000, QChar(0x0301)));
        // Counts the longest unbroken run of combining marks. Any other character, such as an
        // inserted dotted circle, sets the count back to 0.
        int cluster = 0, longest = 0;
        for (QChar c : shown) {
            cluster = c.isMark() ? cluster + 1 : 0;
            longest = qMax(longest, cluster);
        }
        // One less than the limit, because the letter or circle carrying the marks counts as part
        // of the cluster.
        QCOMPARE(longest, core::LongCluster - 1);
        QVERIFY(shown.contains(QChar(0x25CC)) && shown.contains(QChar(0x200B)));
        // Ordinary text with a single stress mark must come back unchanged.
        QCOMPARE(core::displayText(u"за\u0301мок и дом"), QStringLiteral("за\u0301мок и дом"));
        // A cut never halves a character.
        const QString smiles = QString::fromUcs4(U"\U0001F600").repeated(30);
        // Each smile takes two UTF-16 units. Of the 10 allowed the ellipsis takes one, and the 9
        // left would split the fifth smile, so four are kept: 8 + 1 = 9 units.
        QCOMPARE(core::quoted(smiles, 10), QString::fromUcs4(U"\U0001F600").repeated(4) + u'…');
        QCOMPARE(core::quoted(u"[;]", 10), QStringLiteral("[;]"));
        // The cut falls in the middle and keeps more of the end: 3 + 1 + 6 = 10 characters.
        QCOMPARE(core::shortened(u"abcdefghijklmnopqrstuvwxyz", 10), QStringLiteral("abc…uvwxyz"));
    }

#ifndef Q_OS_WIN   // names in bytes and PATH_MAX are Linux's; Windows takes wide paths
    // A name as a Windows zip leaves it is said to be one, not "not found".
    void aFolderNameOutsideTheEncodingIsSaidToBeOne()
    {
        QVERIFY(lesson::folderNameProblem("/tmp/урок").isEmpty());
        QVERIFY(lesson::folderNameProblem("-x").isEmpty());
        // The bytes 0xFF and 0xFE never occur in UTF-8. In the next row 0xD3 opens a two-byte
        // sequence that 0xF0 cannot continue.
        QVERIFY(lesson::folderNameProblem("/tmp/\xff\xfe").contains(QStringLiteral("не в кодировке системы")));
        QVERIFY(lesson::folderNameProblem("/tmp/\xd3\xf0\xee\xea").contains(QStringLiteral("Переименуйте папку")));
    }

    // Inside a folder of 4,080 characters, whose files' paths pass PATH_MAX.
    void aLongPathIsRead()
    {
        const hostile::LessonRoot root;
        hostile::LessonInput input = hostile::lessonInputs().last();
        // The input is picked by its place at the end of the list; this check fails if another one
        // is ever added after it.
        QVERIFY(input.name.startsWith(QStringLiteral("path-of-4080")));
        const QByteArray folder = root.folderFor(input);
        QVERIFY(hostile::writeLesson(folder, input));
        // The folder's own path must stay under the 4,096 of PATH_MAX while the files' paths
        // exceed it: "/exercises/test.txt" adds 19, so 4,080 becomes 4,099.
        QVERIFY(folder.size() > 4070 && folder.size() < 4096);
        const QString test = QString::fromUtf8(folder) + QStringLiteral("/exercises/test.txt");
        // value() returns an empty string when there is no tenth line, so a short result fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(lesson::readLessonLines(test).value(9), QStringLiteral("Река [;] текла"));
        QVERIFY(core::isDataFile(test));
        // An existing folder and a missing file must both be refused, also at this length.
        QVERIFY(!core::isDataFile(QString::fromUtf8(folder) + QStringLiteral("/exercises")));
        QVERIFY(!core::isDataFile(QString::fromUtf8(folder) + QStringLiteral("/exercises/none.txt")));
        try {
            lesson::readLessonLines(QString::fromUtf8(folder) + QStringLiteral("/exercises/none.txt"));
            QFAIL("a missing file was read");
        } catch (const lesson::LessonError& e) {
            // Only the end of the message is printed on failure, since the path in it runs to
            // thousands of characters.
            QVERIFY2(e.message().endsWith(QStringLiteral("файл не найден")), qPrintable(e.message().right(80)));
        }
    }

#endif

    void aFolderIsNotALessonFile()
    {
        QVERIFY_THROWS_EXCEPTION(lesson::LessonError, lesson::readLessonLines(m_dir.path()));
    }

#ifdef Q_OS_WIN
    // %APPDATA%, %PROGRAMDATA%, then beside the program; a drive letter is
    // part of a folder, not a separator.
    void theFirstDataFolderWithTheLessonWins()
    {
        QTemporaryDir appData, programData;
        // A QVERIFY inside the lambda leaves only the lambda: the failure is recorded, but the
        // test goes on.
        auto makeLesson = [](const QTemporaryDir& root) {
            QVERIFY(QDir(root.path()).mkpath(QStringLiteral("punctdrill/exercises")));
            QFile marker(root.filePath(QStringLiteral("punctdrill/exercises/test.txt")));
            QVERIFY(marker.open(QIODevice::WriteOnly));
        };
        // Only the second folder gets a lesson at first, so the search has to pass over the first
        // one.
        makeLesson(programData);
        qputenv("APPDATA", QDir::toNativeSeparators(appData.path()).toLocal8Bit());
        qputenv("PROGRAMDATA", QDir::toNativeSeparators(programData.path()).toLocal8Bit());
        QCOMPARE(lesson::dataFolders(),
                 (QStringList{appData.path(), programData.path(), QCoreApplication::applicationDirPath()}));
        // Makes sure the paths compared here do hold a drive colon; otherwise the test would not
        // show that it is left alone.
        QVERIFY(appData.path().at(1) == u':');
        const QString marker = QStringLiteral("exercises/test.txt");
        QCOMPARE(lesson::findLessonFolder(QStringLiteral("punctdrill"), marker),
                 programData.path() + QStringLiteral("/punctdrill"));
        makeLesson(appData);   // the teacher's own copy comes first
        QCOMPARE(lesson::findLessonFolder(QStringLiteral("punctdrill"), marker),
                 appData.path() + QStringLiteral("/punctdrill"));
    }
#else
    void theFirstDataFolderWithTheLessonWins()
    {
        QTemporaryDir home, local, system;
        auto makeLesson = [](const QTemporaryDir& root) {
            QVERIFY(QDir(root.path()).mkpath(QStringLiteral("punctdrill/exercises")));
            QFile marker(root.filePath(QStringLiteral("punctdrill/exercises/test.txt")));
            QVERIFY(marker.open(QIODevice::WriteOnly));
        };
        makeLesson(local);
        makeLesson(system);
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        // The relative entry must be dropped: the next line expects only the three absolute
        // folders, with the user's own in front.
        qputenv("XDG_DATA_DIRS", ("relative/ignored:" + local.path() + ':' + system.path()).toLocal8Bit());
        QCOMPARE(lesson::dataFolders(), (QStringList{home.path(), local.path(), system.path()}));
        const QString marker = QStringLiteral("exercises/test.txt");
        // The user's folder has no lesson yet, and both others do; the earlier of the two wins.
        QCOMPARE(lesson::findLessonFolder(QStringLiteral("punctdrill"), marker),
                 local.path() + QStringLiteral("/punctdrill"));

        makeLesson(home);   // the teacher's own copy comes first
        QCOMPARE(lesson::findLessonFolder(QStringLiteral("punctdrill"), marker),
                 home.path() + QStringLiteral("/punctdrill"));
        // The program's name is part of the path searched, so a lesson of one program is not found
        // for another.
        QVERIFY(lesson::findLessonFolder(QStringLiteral("ruletest"), marker).isEmpty());

        // Each folder once, in its first place, among many.
        QByteArray many = (local.path() + u':').toLocal8Bit();
        // Adds 40,000 entries: 1,000 different names, each 20 times, with the first folder
        // repeated after each. With the user's folder that leaves 1,000 + 2 = 1,002. The closing
        // slash must go too, since "/s0/" is expected as "/s0", and the empty entry after the last
        // colon adds nothing.
        for (int i = 0; i < 20000; ++i)
            many += "/s" + QByteArray::number(i % 1000) + "/:" + local.path().toLocal8Bit() + ':';
        qputenv("XDG_DATA_DIRS", many);
        const QStringList folders = lesson::dataFolders();
        QCOMPARE(folders.size(), 1002);
        QCOMPARE(folders.mid(0, 4), (QStringList{home.path(), local.path(), QStringLiteral("/s0"), QStringLiteral("/s1")}));
        QCOMPARE(folders.last(), QStringLiteral("/s999"));

        // With both variables gone the standard defaults apply. This also requires dataFolders()
        // to read the environment anew at each call and not keep its first answer.
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_DATA_DIRS");
        QCOMPARE(lesson::dataFolders(),
                 (QStringList{QDir::homePath() + QStringLiteral("/.local/share"), QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")}));
    }
#endif
};

// Creates a QCoreApplication, which applicationDirPath() needs, but no graphical one, so the tests
// run without a display.
QTEST_GUILESS_MAIN(TestLessonFiles)
#include "tst_lessonfiles.moc"
