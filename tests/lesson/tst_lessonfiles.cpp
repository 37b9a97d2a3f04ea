// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a lesson file as a teacher's editor may have saved it, and finding
// the lesson folder in the freedesktop data folders.
#include "core/lessonfile.h"
#include "core/lessonfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestLessonFiles : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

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
        const QStringList two = {QStringLiteral("один"), QStringLiteral("два")};
        QTest::newRow("LF") << QByteArray("один\nдва\n") << two;
        QTest::newRow("CR LF") << QByteArray("один\r\nдва\r\n") << two;
        QTest::newRow("lone CR") << QByteArray("один\rдва") << two;
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFодин\nдва") << two;
        QTest::newRow("empty lines kept") << QByteArray("а\n\n\nб\n")
                                          << QStringList{u"а"_qs, {}, {}, u"б"_qs};
        QTest::newRow("tab kept") << QByteArray("\tа") << QStringList{u"\tа"_qs};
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
        QTest::addColumn<int>("line");
        QTest::newRow("Windows-1251 on line 3") << QByteArray("a\r\nb\r\n\xE0\xE1\r\n") << 3;
        QTest::newRow("control character on line 2") << QByteArray("a\nb\x01\n") << 2;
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
            QCOMPARE(e.problems().size(), 1);
            QCOMPARE(e.problems().first().file, path);
            QCOMPARE(e.problems().first().line, line);
            QVERIFY(e.message().startsWith(path + (line ? QStringLiteral(":%1: ").arg(line) : u": "_qs)));
        }
    }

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
        auto makeLesson = [](const QTemporaryDir& root) {
            QVERIFY(QDir(root.path()).mkpath(QStringLiteral("punctdrill/exercises")));
            QFile marker(root.filePath(QStringLiteral("punctdrill/exercises/test.txt")));
            QVERIFY(marker.open(QIODevice::WriteOnly));
        };
        makeLesson(programData);
        qputenv("APPDATA", QDir::toNativeSeparators(appData.path()).toLocal8Bit());
        qputenv("PROGRAMDATA", QDir::toNativeSeparators(programData.path()).toLocal8Bit());
        QCOMPARE(lesson::dataFolders(),
                 (QStringList{appData.path(), programData.path(), QCoreApplication::applicationDirPath()}));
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
        qputenv("XDG_DATA_DIRS", ("relative/ignored:" + local.path() + ':' + system.path()).toLocal8Bit());
        QCOMPARE(lesson::dataFolders(), (QStringList{home.path(), local.path(), system.path()}));
        const QString marker = QStringLiteral("exercises/test.txt");
        QCOMPARE(lesson::findLessonFolder(QStringLiteral("punctdrill"), marker),
                 local.path() + QStringLiteral("/punctdrill"));

        makeLesson(home);   // the teacher's own copy comes first
        QCOMPARE(lesson::findLessonFolder(QStringLiteral("punctdrill"), marker),
                 home.path() + QStringLiteral("/punctdrill"));
        QVERIFY(lesson::findLessonFolder(QStringLiteral("ruletest"), marker).isEmpty());

        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_DATA_DIRS");
        QCOMPARE(lesson::dataFolders(),
                 (QStringList{QDir::homePath() + QStringLiteral("/.local/share"), QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")}));
    }
#endif
};

QTEST_GUILESS_MAIN(TestLessonFiles)
#include "tst_lessonfiles.moc"
