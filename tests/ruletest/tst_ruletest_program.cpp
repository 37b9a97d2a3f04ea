// SPDX-License-Identifier: GPL-3.0-or-later
// The rule test as a program: closing the question window ends it, whatever else
// is open.
#include <QtTest>

#include <QPushButton>

#include "classic/fonts.h"
#include "eventloop.h"
#include "windowtesting.h"
#include "windows/program.h"
#include "windows/questionwindow.h"
#include "windows/resultwindow.h"

using namespace ruletest;

class TestRuletestProgram : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { classic::installFontSubstitutes(); }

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
        Program program;
        program.start();
        QuestionWindow* form1 = program.questionWindow();
        QVERIFY(QTest::qWaitForWindowExposed(form1));

        QTest::mouseClick(windowtests::control<QPushButton>(form1, "Button1"), Qt::LeftButton);   // the result window is on screen
        QVERIFY(program.resultWindow()->isVisible());
        form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1));

        QTimer::singleShot(0, form1, [&] {
            if (how == "button")
                QTest::mouseClick(windowtests::control<QPushButton>(form1, "BitBtn1"), Qt::LeftButton);
            else if (how == "mnemonic")
                QTest::sendKeyEvent(QTest::Click, form1, Qt::Key(0x0412), QStringLiteral("в"),
                                    Qt::AltModifier);
            else
                form1->close();
        });
        const EventLoopRun run = runEventLoop();
        QVERIFY2(!run.timedOut, "the event loop went on after the question window closed");
        QCOMPARE(run.exitCode, 0);
        QVERIFY(!form1->isVisible());
    }
};

QTEST_MAIN(TestRuletestProgram)
#include "tst_ruletest_program.moc"
