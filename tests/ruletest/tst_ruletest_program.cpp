// SPDX-License-Identifier: GPL-3.0-or-later
// The rule test as a program: where it finds its lesson, a broken lesson
// reported once, and closing the question window ends it, whatever else is
// open. (Its command line: tst_commandline.)
#include <QTest>

#include <QPushButton>
#include <QTemporaryDir>

#include "widgets/fonts.h"
#include "files.h"
#include "testmain.h"
#include "eventloop.h"
#include "logic/commandline.h"
#include "ruletestfixture.h"
#include "windowtesting.h"
#include "windows/program.h"
#include "windows/questionwindow.h"
#include "windows/resultwindow.h"

using namespace ruletest;
using namespace ruletesttests;

namespace {

} // namespace

// Checks how the program finds and opens its lesson and how it ends. The slots with a _data
// partner run once per row of its table. Lesson tests call openLesson while a ReportRecorder is
// alive and read the collected reports afterwards. The closing test goes further: it starts a
// Program, brings up both windows, queues one way of closing the question window and then runs the
// event loop to see it end with code 0.
class TestRuletestProgram : public QObject {
    Q_OBJECT

private slots:

    // Without an argument: the teacher's lesson in the data folders first, then
    // a relocated install's share/ruletest, then the program's own folder.
    void lessonFolderSearch()
    {
#ifdef Q_OS_WIN
        // QSKIP leaves the slot here, so on Windows none of the steps below run.
        QSKIP("the XDG folders are Linux's; tst_lessonfiles covers the Windows ones");
#endif
        QTemporaryDir root;
        const QString home = root.filePath("home");
        const QString system = root.filePath("system");
        const QString prefix = root.filePath("prefix");
        // Both variables point into the temporary folder before the first lookup, so lessons
        // installed on the machine running the test can't change the answer.
        qputenv("XDG_DATA_HOME", home.toUtf8());
        qputenv("XDG_DATA_DIRS", system.toUtf8());
        const QString programFolder = prefix + "/bin";
        QDir().mkpath(programFolder);

        // No questions.txt exists yet, so the program's own folder is the fallback. The files are
        // then added from the lowest priority to the highest and none is removed: each comparison
        // shows the new place winning over those already filled. In the opposite order the later
        // steps would prove nothing.
        QCOMPARE(defaultLessonFolder(programFolder), programFolder);
        QVERIFY(testsupport::writeFile(prefix + "/share/ruletest/questions.txt", "1. В?\n  + а\n  - б\n"));
        QCOMPARE(defaultLessonFolder(programFolder), prefix + "/share/ruletest");
        QVERIFY(testsupport::writeFile(system + "/ruletest/questions.txt", "1. В?\n  + а\n  - б\n"));
        QCOMPARE(defaultLessonFolder(programFolder), system + "/ruletest");
        QVERIFY(testsupport::writeFile(home + "/ruletest/questions.txt", "1. В?\n  + а\n  - б\n"));
        QCOMPARE(defaultLessonFolder(programFolder), home + "/ruletest");
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_DATA_DIRS");
    }

    // A broken or missing question file: one report naming the file and every
    // problem's line; no test to show.
    void brokenLessonIsReportedOnce_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");   // after "<file>"
        QTest::newRow("two broken questions")
            << QByteArray("1. Первый\n  - а\n  - б\n2. Второй\n  + в\n")
            << QStringList{":1: у вопроса нет верного варианта", ":4: у вопроса вариантов ответа: 1"};
        // The byte 0xFF can't occur in UTF-8. It stands on the second line, hence ":2:".
        QTest::newRow("not UTF-8") << QByteArray("1. Вопрос\n  + \xff\n")
                                   << QStringList{":2: строка не в кодировке UTF-8"};
        QTest::newRow("no file") << QByteArray() << QStringList{": файл не найден"};
    }

    void brokenLessonIsReportedOnce()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        QTemporaryDir folder;
        const QString file = folder.filePath("questions.txt");
        // The "no file" row has empty bytes, so nothing is written and openLesson meets a folder
        // without questions.txt.
        if (!bytes.isEmpty())
            QVERIFY(testsupport::writeFile(file, bytes));
        // The recorder has to exist before openLesson runs, or the report would be made with
        // nothing collecting it.
        windowtests::ReportRecorder recorder;
        QVERIFY(!openLesson(folder.path()));
        // A failed comparison leaves the slot, so reports[0] below is read when there is exactly
        // one report.
        QCOMPARE(recorder.reports.size(), 1);
        // The expected texts begin with the colon that follows the file name, so path, line number
        // and message must stand together in the report.
        for (const QString& line : expected)
            QVERIFY2(recorder.reports[0].contains(file + line), qPrintable(recorder.reports[0]));
    }

    void soundLessonOpens()
    {
        windowtests::ReportRecorder recorder;
        const auto questions = openLesson(fixtureFolder());
        // Must hold before the next line dereferences the result.
        QVERIFY(questions);
        QCOMPARE(questions->questions.size(), fixture().questions.size());
        QVERIFY(recorder.reports.isEmpty());
    }

    void closingTheQuestionWindowEndsTheProgram_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("\"Выход\"") << "button";
        QTest::newRow("Alt+В") << "mnemonic";
        QTest::newRow("close request from the window system") << "close";
    }

    void closingTheQuestionWindowEndsTheProgram()
    {
        QFETCH(QString, how);
        Program program(fixture());
        program.start();
        QuestionWindow* form1 = program.questionWindow();
        // The clicks below need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(form1));

        QTest::mouseClick(named<QPushButton>(form1, "Button1"), Qt::LeftButton);   // the result window is on screen
        QVERIFY(program.resultWindow()->isVisible());
        // The result window may have taken the activation when it opened. Alt+В is a shortcut, and
        // Qt matches those against the active window, so the test waits until the question window
        // is active again.
        form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1));

        // The zero timer fires once the event loop is running. Closing the window directly here
        // would ask for the end before there is a loop to end. The lambda holds references to
        // locals, which stay alive because runEventLoop returns before the slot does.
        // Qt::Key(0x0412) is the Cyrillic capital В, as Qt numbers letter keys by their capital's
        // Unicode value.
        QTimer::singleShot(0, form1, [&] {
            if (how == "button")
                QTest::mouseClick(named<QPushButton>(form1, "BitBtn1"), Qt::LeftButton);
            else if (how == "mnemonic")
                QTest::sendKeyEvent(QTest::Click, form1, Qt::Key(0x0412), QStringLiteral("в"),
                                    Qt::AltModifier);
            else
                form1->close();
        });
        const EventLoopRun run = runEventLoop();
        // Checked before the exit code, which says something about the program when the loop ended
        // by itself.
        QVERIFY2(!run.timedOut, "the event loop went on after the question window closed");
        QCOMPARE(run.exitCode, 0);
        QVERIFY(!form1->isVisible());
    }
};

WINDOW_TEST_MAIN(TestRuletestProgram)
#include "tst_ruletest_program.moc"
