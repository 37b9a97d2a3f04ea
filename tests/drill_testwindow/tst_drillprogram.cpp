// SPDX-License-Identifier: GPL-3.0-or-later
// punctdrill as a whole: start-up order and its reports, and the end of the
// program when the test window closes.
#include "hangbound.h"
#include "drillfixture.h"
#include "testmain.h"
#include "eventloop.h"
#include "lessonframe.h"
#include "windowtesting.h"

#include "windows/commentwindow.h"
#include "windows/workonerrorswindow.h"
#include "windows/program.h"
#include "windows/sparewindow.h"
#include "windows/testwindow.h"

#include "model/exercisefile.h"

#include "widgets/fonts.h"
#include "widgets/memo.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

using namespace windowtests;
using punctdrill::Program;

// The fixture lesson of 12 test blanks with every file it needs, in `folder`.
void writeSoundLesson(const QString& folder)
{
    const QString source = drilltests::fixtureLessonFolder("lesson-12");
    for (const QString& sub : {QString("exercises"), QString("text")}) {
        QDir().mkpath(folder + "/" + sub);
        for (const QString& name : QDir(source + "/" + sub).entryList(QDir::Files))
            QVERIFY(QFile::copy(source + "/" + sub + "/" + name, folder + "/" + sub + "/" + name));
    }
    for (const auto& [name, bytes] : testsupport::lessonFrame())
        QVERIFY(testsupport::writeFile(folder + "/" + name, bytes));
    for (int n = 1; n <= 15; ++n)
        QVERIFY(testsupport::writeFile(folder + "/" + punctdrill::slotPicture(n), "BM"));
}

// Counts a widget's paint events.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
    int count = 0;
};

class TestDrillProgram : public QObject {
    Q_OBJECT
private slots:

    // A lesson that names its variant has it in each title after the designed
    // one; one that does not keeps the designed titles.
    void variantInTheTitles()
    {
        DrillFixture data;
        data.allPictures();
        for (const QString& variant : {QString(), QString("Вариант 2")}) {
            punctdrill::Lesson lesson = data.lesson();
            lesson.test.variant = variant;
            punctdrill::DrillModel model(lesson);
            punctdrill::TestWindow test(model, nullptr);
            punctdrill::WorkOnErrorsWindow errors(model.startWorkOnErrors());
            const QString tail = variant.isEmpty() ? QString() : " — " + variant;
            QCOMPARE(test.windowTitle(), "Знаки препинания в бессоюзном сложном предложении" + tail);
            QCOMPARE(errors.windowTitle(), "Работа над ошибками" + tail);
        }
    }

    // A broken lesson: one report naming the file and the line of each
    // problem; a sound one is read whole.
    void brokenLessonIsReportedOnce()
    {
        DrillFixture data;
        writeSoundLesson("lesson");
        const std::optional<punctdrill::Lesson> lesson = punctdrill::openLesson("lesson");
        QVERIFY(lesson);
        QCOMPARE(lesson->test.blanks.size(), 12);
        QVERIFY(data.reports.isEmpty());

        QVERIFY(QFile::remove("lesson/exercises/test.txt"));
        data.utf8("lesson/exercises/test.txt", "Река [;] текла\nи [!] текла\n");
        data.utf8("lesson/exercises/control.txt", "Река [;] текла\n");
        QVERIFY(!punctdrill::openLesson("lesson"));
        QCOMPARE(data.reports.size(), 1);
        QVERIFY2(data.reports[0].contains("lesson/exercises/test.txt:2: [!] — такого знака упражнение не знает"),
                 qPrintable(data.reports[0]));
        QVERIFY2(data.reports[0].contains("lesson/exercises/control.txt:1: у пропуска 16 нет пояснения"),
                 qPrintable(data.reports[0]));
    }

    // A file the pupil would meet broken later (a picture, a comment, the
    // help) is reported once the window is drawn (see startedWithoutData), in
    // the check's words and with the lesson's full path, as --check-lesson
    // lists it; the drill still opens.
    void brokenFileIsReportedAtStart_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");   // empty: the file is removed
        QTest::addColumn<QString>("problem");
        QTest::newRow("picture missing") << "img/im0.bmp" << QByteArray() << "/img/im0.bmp: нет картинки";
        QTest::newRow("comment without its mark in UTF-16")
            << "text/k3.txt" << QByteArray("\x1f\x04\x40\x04 \0", 6) << "/text/k3.txt: файл не в UTF-8";
        QTest::newRow("help in Windows-1251")
            << "QORT.hlp" << QByteArray("[\xf2\xe5\xec\xe0 1] \xc0\n") << "/QORT.hlp:1: текст не в кодировке UTF-8";
        QTest::newRow("help missing") << "QORT.hlp" << QByteArray() << "/QORT.hlp: нет файла справки";
    }
    void brokenFileIsReportedAtStart()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        DrillFixture data;
        writeSoundLesson("lesson");
        if (bytes.isEmpty())
            data.remove("lesson/" + file);
        else
            QVERIFY(testsupport::writeFile("lesson/" + file, bytes));
        const QString folder = QDir::current().absoluteFilePath("lesson");
        const std::optional<punctdrill::Lesson> lesson = punctdrill::openLesson(folder);
        QVERIFY(lesson);
        QVERIFY(data.reports.isEmpty());
        punctdrill::reportFileProblems(folder, *lesson);
        QCOMPARE(data.reports.size(), 1);
        QVERIFY2(data.reports[0].contains(folder + problem), qPrintable(data.reports[0]));
        const QList<lesson::Problem> checked = punctdrill::checkLesson(folder);
        QCOMPARE(checked.size(), 1);
        QVERIFY2(data.reports[0].contains(checked[0].toString()), qPrintable(checked[0].toString()));
    }

    // A line too wide for its window: one report at the start, in the check's
    // words, naming the file by its full path and the line; the drill opens.
    void lineTooWideIsReportedAtStart()
    {
        DrillFixture data;
        writeSoundLesson("lesson");
        QFile test("lesson/exercises/test.txt");
        QVERIFY(test.open(QIODevice::Append));
        test.write(QStringLiteral("Река текла ").repeated(12).toUtf8() + "\n");
        test.close();
        const QString folder = QDir::current().absoluteFilePath("lesson");
        const std::optional<punctdrill::Lesson> lesson = punctdrill::openLesson(folder);
        QVERIFY(lesson);
        QVERIFY(data.reports.isEmpty());
        const QList<lesson::Problem> wide = punctdrill::linesTooWide(folder, *lesson);
        QCOMPARE(wide.size(), 1);
        QCOMPARE(wide[0].file, folder + "/exercises/test.txt");
        QCOMPARE(wide[0].line, lesson->test.lineNumbers.constLast());

        punctdrill::reportLinesTooWide(folder, *lesson);
        QCOMPARE(data.reports.size(), 1);
        QVERIFY2(data.reports[0].contains(wide[0].toString()), qPrintable(data.reports[0]));
        data.reports.clear();
        punctdrill::reportLinesTooWide(drilltests::fixtureLessonFolder("lesson-12"), drilltests::fixtureLesson("lesson-12"));
        QVERIFY(data.reports.isEmpty());
    }

    // Every report comes once the test window is drawn: the lesson's check of
    // its files first, then the creation steps' in creation order.
    void startedWithoutData()
    {
        DrillFixture data;   // neither img nor text
        Program program(data.model);
        QVERIFY(data.reports.isEmpty());
        QVERIFY(!program.testWindow()->isVisible());
        for (const char* name : {"Form2", "Form3", "Form4"}) {
            QCOMPARE(topLevels(name).size(), 1);
            QVERIFY(!topLevels(name).first()->isVisible());
        }
        QCOMPARE(topLevels("Form4").first()->windowTitle(), QString("Задания посложнее!"));

        const PaintCount paints(program.testWindow());
        bool drawnBeforeCheck = false;
        program.start([&] {
            drawnBeforeCheck = paints.count > 0;
            core::reportError("the lesson's files");
        });
        QVERIFY(data.reports.isEmpty());
        QVERIFY(QTest::qWaitForWindowActive(program.testWindow()));
        WAIT_UNTIL(program.startFinished());
        QVERIFY(drawnBeforeCheck);
        QCOMPARE(data.reports.size(), 3);
        QCOMPARE(data.reports.at(0), QString("the lesson's files"));
        QVERIFY(data.reports.at(1).contains("img/im0.bmp"));
        QVERIFY(data.reports.at(2).contains("img/rno.bmp"));
        QCOMPARE(QApplication::focusWidget(), control(program.testWindow(), "Button1"));
        program.testWindow()->close();
    }

    // A program that ends before its window is drawn still reports what its
    // windows' creation met.
    void reportsOfAProgramNeverDrawnAreKept()
    {
        DrillFixture data;
        {
            Program program(data.model);
            QVERIFY(data.reports.isEmpty());
        }
        QCOMPARE(data.reports.size(), 1);
        QVERIFY(data.reports.at(0).contains("img/im0.bmp"));
        core::reportError("after");
        QCOMPARE(data.reports.size(), 2);   // the reporter is the test's again
    }

    // The work-on-errors window that start-up makes is never shown, yet it reads
    // its pictures once the test window is drawn: a missing or broken one is
    // reported then, once.
    void workOnErrorsPictureReportedAtStart_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("broken");
        QTest::newRow("header missing") << "img/rno.bmp" << false;
        QTest::newRow("first slot missing") << "img/1.bmp" << false;
        QTest::newRow("last slot missing") << "img/12.bmp" << false;
        QTest::newRow("slot not a bitmap") << "img/7.bmp" << true;
    }
    void workOnErrorsPictureReportedAtStart()
    {
        QFETCH(QString, picture);
        QFETCH(bool, broken);
        DrillFixture data;
        data.allPictures();
        if (broken)
            data.utf8(picture, "BM not a bitmap");
        else
            data.remove(picture);

        Program program(data.model);
        QCOMPARE(topLevels("Form2").size(), 1);
        program.start();
        QVERIFY(QTest::qWaitForWindowExposed(program.testWindow()));
        WAIT_UNTIL(program.startFinished());
        QCOMPARE(data.reports.size(), 1);
        QVERIFY2(data.reports.first().contains(picture), qPrintable(data.reports.first()));

        // Nothing reports it again once the program runs.
        QTest::qWait(20);
        QCOMPARE(data.reports.size(), 1);
        QVERIFY(!topLevels("Form2").first()->isVisible());
        program.testWindow()->close();
    }

    // A closed work-on-errors window is never shown again: it is destroyed, its
    // platform window with it, while the open ones live until the program ends.
    void closedWorkOnErrorsWindowsAreDestroyed()
    {
        DrillFixture data;
        data.allPictures();
        QPointer<QWidget> open;
        {
            Program program(data.model);
            program.start();
            QVERIFY(QTest::qWaitForWindowExposed(program.testWindow()));
            auto* button = control<QPushButton>(program.testWindow(), "Button2");
            const auto widgets = QApplication::allWidgets().size();
            const auto platformWindows = QGuiApplication::allWindows().size();

            open = newTopLevel("Form2", [&] { button->click(); });
            QVERIFY(open && QTest::qWaitForWindowExposed(open));
            const auto widgetsPerWindow = QApplication::allWidgets().size() - widgets;
            QCOMPARE(QGuiApplication::allWindows().size(), platformWindows + 1);

            for (int i = 0; i < 25; ++i) {
                QPointer<QWidget> closed = newTopLevel("Form2", [&] { button->click(); });
                QVERIFY(closed && QTest::qWaitForWindowExposed(closed));
                closed->windowHandle()->close();   // as the window manager's close request
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QVERIFY(closed.isNull());
            }
            QCOMPARE(topLevels("Form2").size(), 2);   // start-up's hidden one and the open one
            QCOMPARE(QApplication::allWidgets().size(), widgets + widgetsPerWindow);
            QCOMPARE(QGuiApplication::allWindows().size(), platformWindows + 1);
            QVERIFY(open && open->isVisible());
            QVERIFY(data.reports.isEmpty());
            program.testWindow()->close();
        }
        QVERIFY(open.isNull());   // gone with the program
    }

    // Start-up builds the comment window's controls only when it first shows a
    // comment; from then on it keeps its text while hidden.
    void commentWindowKeepsItsComment()
    {
        DrillFixture data;
        data.allPictures();
        data.text("text/k1.txt", "Первый.");
        data.text("text/k2.txt", "Второй.");
        Program program(data.model);
        QCOMPARE(topLevels("Form3").size(), 1);
        program.commentWindow()->showComment("text/k1.txt");
        QVERIFY(QTest::qWaitForWindowExposed(program.commentWindow()));
        auto* memo = control<widgets::Memo>(program.commentWindow(), "Memo1");
        QCOMPARE(memoLines(memo), QStringList{"Первый."});
        control<QPushButton>(program.commentWindow(), "Button1")->click();
        QVERIFY(!program.commentWindow()->isVisible());
        QCOMPARE(memoLines(memo), QStringList{"Первый."});
        program.commentWindow()->showComment("text/k2.txt");
        QVERIFY(program.commentWindow()->isVisible());
        QCOMPARE(memoLines(memo), QStringList{"Второй."});
        QVERIFY(data.reports.isEmpty());
    }

    void closingTheTestWindowEndsTheProgram()
    {
        DrillFixture data;
        data.allPictures();
        data.text("text/k1.txt", "Комментарий.");
        Program program(data.model);
        program.start();
        QVERIFY(QTest::qWaitForWindowExposed(program.testWindow()));

        // Other windows are open: a comment and a work-on-errors window.
        control<QPushButton>(program.testWindow(), "Button1")->click();
        program.commentWindow()->showComment("text/k1.txt");
        QWidget* workOnErrors = newTopLevel("Form2", [&] {
            control<QPushButton>(program.testWindow(), "Button2")->click();
        });
        QVERIFY(workOnErrors && workOnErrors->isVisible());

        QTimer::singleShot(0, program.testWindow(), [&] { program.testWindow()->close(); });
        const EventLoopRun run = runEventLoop();
        QVERIFY2(!run.timedOut, "the program went on after the test window closed");
        QCOMPARE(run.exitCode, 0);
        QVERIFY(data.reports.isEmpty());
    }
};

WINDOW_TEST_MAIN(TestDrillProgram)
#include "tst_drillprogram.moc"
