// SPDX-License-Identifier: GPL-3.0-or-later
// Both programs under a real window manager (openbox on a virtual X screen, see
// under_openbox.sh), as the window manager itself sees them: every window is a
// window of its own in the program's window group, none is transient for
// another, any one comes in front of another, minimising one leaves the others,
// and each asks for the title bar its border was designed with.
#include "hangbound.h"
#include "drillfixture.h"
#include "drillwindows.h"
#include "testmain.h"
#include "windowtesting.h"

#include "widgets/fonts.h"

#include "punctdrill/windows/commentwindow.h"
#include "punctdrill/windows/program.h"
#include "punctdrill/windows/testwindow.h"
#include "ruletest/windows/program.h"
#include "ruletest/windows/questionwindow.h"
#include "ruletest/windows/resultwindow.h"
#include "ruletestfixture.h"

#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QWindow>

using namespace windowtests;

namespace {

// What xprop says of the window (or of the root window, for 0).
QString xprop(WId window, const QStringList& properties)
{
    QStringList args = window ? QStringList{QStringLiteral("-id"), QString::number(window)}
                              : QStringList{QStringLiteral("-root")};
    QProcess p;
    p.start(QStringLiteral("xprop"), args + properties);
    if (!p.waitForFinished(10000))
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

QList<quint64> numbersAfter(const QString& text, const QString& label)
{
    QList<quint64> found;
    const int at = text.indexOf(label);
    if (at < 0)
        return found;
    const QString line = text.mid(at + label.size()).section(QLatin1Char('\n'), 0, 0);
    static const QRegularExpression number(QStringLiteral("0x[0-9a-fA-F]+|\\b[0-9]+\\b"));
    for (auto it = number.globalMatch(line); it.hasNext();)
        found << it.next().captured().toULongLong(nullptr, 0);
    return found;
}

quint64 groupLeader(const QWidget* w)
{
    return numbersAfter(xprop(w->winId(), {QStringLiteral("WM_HINTS")}), QStringLiteral("group leader:")).value(0);
}

bool isTransient(const QWidget* w)
{
    return xprop(w->winId(), {QStringLiteral("WM_TRANSIENT_FOR")}).contains(QLatin1String("window id"));
}

QString wmState(const QWidget* w)
{
    const QString text = xprop(w->winId(), {QStringLiteral("WM_STATE")});
    const int at = text.indexOf(QLatin1String("window state: "));
    return at < 0 ? QString() : text.mid(at + 14).section(QLatin1Char('\n'), 0, 0).trimmed();
}

// Bottom to top.
QList<quint64> stacking()
{
    return numbersAfter(xprop(0, {QStringLiteral("_NET_CLIENT_LIST_STACKING")}), QStringLiteral("window id #"));
}

bool above(const QWidget* upper, const QWidget* lower)
{
    const QList<quint64> order = stacking();
    return order.indexOf(upper->winId()) > order.indexOf(lower->winId()) && order.contains(lower->winId());
}

// The motif hints: flags, functions, decorations.
QList<quint64> motifHints(const QWidget* w)
{
    return numbersAfter(xprop(w->winId(), {QStringLiteral("_MOTIF_WM_HINTS")}), QStringLiteral(" = "));
}

constexpr quint64 HintsFunctions = 1, HintsDecorations = 2;
constexpr quint64 FuncMinimize = 8, FuncMaximize = 16, FuncClose = 32;
constexpr quint64 DecorTitle = 8, DecorMenu = 16, DecorMinimize = 32, DecorMaximize = 64;
// (A title bar that offers nothing is asked for by its functions alone.)

bool shownAndActive(QWidget* w)
{
    w->raise();
    w->activateWindow();
    return QTest::qWaitForWindowExposed(w) && QTest::qWaitForWindowActive(w);
}

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void drillWindows();
    void ruleTestWindows();
};

void TestWindowManager::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X screen with a window manager (run by under_openbox.sh)");
    if (!xprop(0, {QStringLiteral("_NET_SUPPORTING_WM_CHECK")}).contains(QLatin1String("window id")))
        QSKIP("no window manager runs on this X screen");
}

void TestWindowManager::drillWindows()
{
    DrillFixture data;
    data.allPictures();
    data.text("text/k1.txt", "Комментарий.");
    punctdrill::Program drill(data.model);
    drill.start();
    QWidget* test = drill.testWindow();
    QVERIFY(shownAndActive(test));
    QWidget* errors = newTopLevel("Form2", [&] { control<QPushButton>(test, "Button2")->click(); });
    QVERIFY(errors);
    QVERIFY(QTest::qWaitForWindowExposed(errors));
    WAIT_UNTIL(above(errors, test));

    // One group, nobody's transient.
    const quint64 leader = groupLeader(test);
    QVERIFY(leader != 0);
    QCOMPARE(groupLeader(errors), leader);
    QVERIFY(!isTransient(test));
    QVERIFY(!isTransient(errors));

    // The test window comes in front of the work-on-errors window it opened.
    QVERIFY(shownAndActive(test));
    WAIT_UNTIL(above(test, errors));

    // Minimising the work-on-errors window leaves the test window as it is.
    errors->showMinimized();
    WAIT_UNTIL_EQUAL(wmState(errors), QStringLiteral("Iconic"));
    QCOMPARE(wmState(test), QStringLiteral("Normal"));
    QVERIFY(test->isVisible() && !test->isMinimized());
    errors->showNormal();
    WAIT_UNTIL_EQUAL(wmState(errors), QStringLiteral("Normal"));

    // Title bars: system menu, minimise and close, no maximise.
    for (const QWidget* w : {test, errors}) {
        const QList<quint64> hints = motifHints(w);
        QCOMPARE(hints.size(), 5);
        QCOMPARE(hints[0], HintsFunctions | HintsDecorations);
        QCOMPARE(hints[1] & (FuncMinimize | FuncMaximize | FuncClose), FuncMinimize | FuncClose);
        QCOMPARE(hints[2] & (DecorTitle | DecorMenu | DecorMinimize | DecorMaximize),
                 DecorTitle | DecorMenu | DecorMinimize);
    }

    // openbox shows a maximise button on any window that can be resized; there
    // it does nothing, as the design has no working maximise button.
    for (QWidget* w : {test, errors}) {
        const QRect designed = w->geometry();
        w->showMaximized();
        WAIT_UNTIL(!w->isMaximized() && w->geometry() == designed
                    && !xprop(w->winId(), {QStringLiteral("_NET_WM_STATE")}).contains(QLatin1String("MAXIMIZED")));
    }

    // The comment window: its own window too, a title bar that offers nothing.
    control<QPushButton>(test, "Button1")->click();
    QTest::mouseDClick(drilltests::testBlank(drill.testWindow(), 1), Qt::LeftButton);
    QWidget* comment = drill.commentWindow();
    QVERIFY(QTest::qWaitForWindowExposed(comment));
    QCOMPARE(groupLeader(comment), leader);
    QVERIFY(!isTransient(comment));
    const QList<quint64> hints = motifHints(comment);
    QCOMPARE(hints.size(), 5);
    QCOMPARE(hints[1] & (FuncMinimize | FuncMaximize | FuncClose), quint64(0));
    QVERIFY(comment->minimumSize() == comment->maximumSize());   // fixed frame: nothing to maximise
    test->close();
}

void TestWindowManager::ruleTestWindows()
{
    ruletest::Program rules(ruletesttests::fixture());
    rules.start();
    QWidget* questions = rules.questionWindow();
    QVERIFY(shownAndActive(questions));
    control<QPushButton>(questions, "Button1")->click();
    QWidget* result = rules.resultWindow();
    QVERIFY(QTest::qWaitForWindowExposed(result));
    WAIT_UNTIL(above(result, questions));
    QCOMPARE(groupLeader(result), groupLeader(questions));
    QVERIFY(!isTransient(result));

    // The question window may cover the result window.
    QVERIFY(shownAndActive(questions));
    WAIT_UNTIL(above(questions, result));

    // The result window: a title bar that offers nothing.
    const QList<quint64> hints = motifHints(result);
    QCOMPARE(hints.size(), 5);
    QCOMPARE(hints[1] & (FuncMinimize | FuncMaximize | FuncClose), quint64(0));
    questions->close();
}

WINDOW_TEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
