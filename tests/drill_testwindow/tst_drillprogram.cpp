// punctdrill as a whole: start-up order and its reports, and the end of the
// program when the test window closes.
#include "drillfixture.h"
#include "eventloop.h"
#include "windowtesting.h"

#include "windows/commentwindow.h"
#include "windows/workonerrorswindow.h"
#include "windows/program.h"
#include "windows/sparewindow.h"
#include "windows/testwindow.h"

#include "classic/fonts.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

using namespace windowtests;
using punctdrill::Program;

class TestDrillProgram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { classic::installFontSubstitutes(); }

    void startedWithoutData()
    {
        DrillFixture data;   // neither img nor text
        Program program;
        // Both reports come before the test window is shown, in creation order.
        QCOMPARE(data.reports.size(), 2);
        QVERIFY(data.reports.at(0).contains("img/im0.bmp"));
        QVERIFY(data.reports.at(1).contains("img/rno.bmp"));
        QVERIFY(!program.testWindow()->isVisible());
        for (const char* name : {"Form2", "Form3", "Form4"}) {
            QCOMPARE(topLevels(name).size(), 1);
            QVERIFY(!topLevels(name).first()->isVisible());
        }
        QCOMPARE(topLevels("Form4").first()->windowTitle(), QString("Задания посложнее!"));

        program.start();
        QVERIFY(QTest::qWaitForWindowActive(program.testWindow()));
        QCOMPARE(QApplication::focusWidget(), control(program.testWindow(), "Button1"));
        program.testWindow()->close();
    }

    void closingTheTestWindowEndsTheProgram()
    {
        DrillFixture data;
        data.allPictures();
        data.text("text/k1.txt", "Комментарий.");
        Program program;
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

QTEST_MAIN(TestDrillProgram)
#include "tst_drillprogram.moc"
