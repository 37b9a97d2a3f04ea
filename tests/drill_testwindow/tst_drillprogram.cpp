// punctdrill as a whole: start-up order and its reports, and the end of the
// program when the test window closes.
#include "drillfixture.h"
#include "eventloop.h"

#include "windows/commentwindow.h"
#include "windows/errorswindow.h"
#include "windows/program.h"
#include "windows/sparewindow.h"
#include "windows/testwindow.h"

#include "classic/formbuilder.h"
#include "classic/fonts.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

class TestDrillProgram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { classic::installFontSubstitutes(); }

    void startedWithoutData()
    {
        DrillFixture data;   // neither img nor text
        DrillProgram program;
        // Both reports come before the test window is shown, in creation order.
        QCOMPARE(data.reports.size(), 2);
        QVERIFY(data.reports.at(0).contains("img/im0.bmp"));
        QVERIFY(data.reports.at(1).contains("img/rno.bmp"));
        QVERIFY(!program.form1()->isVisible());
        QVERIFY(!program.form2()->isVisible() && !program.form3()->isVisible()
                && !program.form4()->isVisible());
        QCOMPARE(program.form4()->windowTitle(), QString("Задания посложнее!"));

        program.start();
        QVERIFY(QTest::qWaitForWindowActive(program.form1()));
        QCOMPARE(QApplication::focusWidget(), classic::controlNamed(program.form1(), "Button1"));
        program.form1()->close();
    }

    void closingTheTestWindowEndsTheProgram()
    {
        DrillFixture data;
        data.allPictures();
        data.text("text/k1.txt", "Комментарий.");
        DrillProgram program;
        program.start();
        QVERIFY(QTest::qWaitForWindowExposed(program.form1()));

        // Other windows are open: a comment and a work-on-errors window.
        classic::control<QPushButton>(program.form1(), "Button1")->click();
        program.form3()->showComment("text/k1.txt");
        classic::control<QPushButton>(program.form1(), "Button2")->click();
        QVERIFY(program.form1()->newestErrorsWindow()->isVisible());

        QTimer::singleShot(0, program.form1(), [&] { program.form1()->close(); });
        const EventLoopRun run = runEventLoop();
        QVERIFY2(!run.timedOut, "the program went on after the test window closed");
        QCOMPARE(run.exitCode, 0);
        QVERIFY(data.reports.isEmpty());
    }
};

QTEST_MAIN(TestDrillProgram)
#include "tst_drillprogram.moc"
