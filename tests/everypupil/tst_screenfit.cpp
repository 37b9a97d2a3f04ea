// SPDX-License-Identifier: GPL-3.0-or-later
// Where the windows of both programs open, on the screens CTest gives each run of
// this test: a screen layout of the offscreen platform and a scale factor
// (CMakeLists.txt). A window lies wholly on the free area of the screen that
// holds its main window: at its designed size and place when that fits, moved
// and never resized when only its place does not; else as large as the free
// area, every control reachable by scrolling, the focused one scrolled into view.
// A window opened from the main window is a window of its own.
#include "hangbound.h"
#include "drillfixture.h"
#include "testmain.h"
#include "windowtesting.h"

#include "widgets/desktop.h"
#include "widgets/fonts.h"

#include "punctdrill/windows/program.h"
#include "ruletest/windows/program.h"
#include "punctdrill/windows/testwindow.h"
#include "punctdrill/windows/commentwindow.h"
#include "ruletest/windows/questionwindow.h"
#include "ruletest/windows/resultwindow.h"
#include "ruletestfixture.h"

#include <memory>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

using namespace windowtests;
using widgets::FrameHeight;
using widgets::FrameWidth;

namespace {

enum class Opened { TestWindow, WorkOnErrors, Comment, Reference, QuestionWindow, Result };

// Under a real window manager (under_openbox.sh) rather than on offscreen screens.
bool managed()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The outer rectangle a window manager's classic frame would take; under a real
// one, the larger of that and the frame it gave.
QRect outerOf(const QWidget* w)
{
    const QRect classic(w->pos(), w->size() + QSize(FrameWidth, FrameHeight));
    return managed() ? classic.united(w->frameGeometry()) : classic;
}

// A panel along the bottom of the screen, as a desktop's task bar takes room:
// the window manager leaves it out of the free area.
QWidget* panel(int physicalHeight)
{
    auto* bar = new QWidget(nullptr, Qt::FramelessWindowHint);
    bar->setAttribute(Qt::WA_X11NetWmWindowTypeDock);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desk = screen->geometry();
    const int height = int(physicalHeight / screen->devicePixelRatio());
    bar->setGeometry(desk.left(), desk.bottom() - height + 1, desk.width(), height);
    bar->show();
    const QSize physical = desk.size() * screen->devicePixelRatio();
    QProcess::execute(QStringLiteral("xprop"),
                      {QStringLiteral("-id"), QString::number(bar->winId()), QStringLiteral("-f"),
                       QStringLiteral("_NET_WM_STRUT_PARTIAL"), QStringLiteral("32c"), QStringLiteral("-set"),
                       QStringLiteral("_NET_WM_STRUT_PARTIAL"),
                       QStringLiteral("0, 0, 0, %1, 0, 0, 0, 0, 0, 0, 0, %2")
                           .arg(physicalHeight).arg(physical.width() - 1)});
    return bar;
}

// Wholly inside the area.
QString offArea(const QRect& outer, const QRect& area)
{
    if (area.contains(outer))
        return {};
    return QStringLiteral("outer %1,%2 %3x%4 is off the free area %5,%6 %7x%8")
        .arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height())
        .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
}

// The scroll areas a control lies in, innermost first.
QList<QScrollArea*> scrollAreasOf(const QWidget* control)
{
    QList<QScrollArea*> areas;
    for (QWidget* p = control->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            areas << area;
    return areas;
}

// The part of the control the pupil sees now, in window coordinates.
QRect seenPart(const QWidget* control)
{
    const QWidget* window = control->window();
    QRect seen(control->mapTo(window, QPoint(0, 0)), control->size());
    for (const QScrollArea* area : scrollAreasOf(control))
        seen &= QRect(area->viewport()->mapTo(window, QPoint(0, 0)), area->viewport()->size());
    return seen & window->rect();
}

// Whether all of the control can be seen, or as much as its smallest scroll
// area shows at once.
bool wholeOrAsMuchAsFits(const QWidget* control)
{
    QSize most = control->size();
    for (const QScrollArea* area : scrollAreasOf(control))
        most = most.boundedTo(area->viewport()->size());
    most = most.boundedTo(control->window()->size());
    // One larger than its view is seen across the view, give or take a border.
    auto slack = [](int size, int shown) { return size > shown ? 2 : 0; };
    const QSize seen = seenPart(control).size();
    return seen.width() >= most.width() - slack(control->width(), most.width())
        && seen.height() >= most.height() - slack(control->height(), most.height());
}

// The window's named controls the pupil cannot bring into view by scrolling.
QStringList unreachable(QWidget* window)
{
    QStringList lost;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        // Controls only: not the inner page of a scroll box.
        if (c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_"))
            || c->objectName() == QLatin1String("content")
            || c->window() != window || !c->isVisibleTo(window) || qobject_cast<QScrollBar*>(c))
            continue;
        // As the pupil would drag each scroll bar, the innermost first.
        for (QScrollArea* area : scrollAreasOf(c)) {
            const QRect place(c->mapTo(area->widget(), QPoint(0, 0)), c->size());
            area->ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + 1,
                                place.height() / 2 + 1);
        }
        if (!wholeOrAsMuchAsFits(c)) {
            lost << c->objectName();
            if (qEnvironmentVariableIsSet("SCREENFIT_DEBUG"))
                qDebug() << c->objectName() << c->geometry() << c->parentWidget()->size() << seenPart(c)
                         << QRect(c->mapTo(window, QPoint(0, 0)), c->size());
        }
    }
    return lost;
}

// The controls of the keyboard's round that are not in view once they have the
// focus.
QStringList outOfViewWhenFocused(QWidget* window)
{
    QStringList lost;
    QWidget* first = window->focusWidget();
    if (!first)
        return lost;
    QWidget* at = first;
    do {
        if (at->window() == window && (at->focusPolicy() & Qt::TabFocus) && at->isEnabled()
            && at->isVisibleTo(window)) {
            at->clearFocus();   // it takes the focus anew, as from a Tab
            at->setFocus(Qt::TabFocusReason);
            if (!wholeOrAsMuchAsFits(at))
                lost << at->objectName();
        }
        at = at->nextInFocusChain();
    } while (at && at != first);
    return lost;
}

// Scrolled or not: the window as the design has it, or larger than the screen.
void checkReachable(QWidget* window, const QSize& designedOuter)
{
    // A window at its designed size has the designed controls straight in it.
    const bool designedSize = window->size() == designedOuter - QSize(FrameWidth, FrameHeight);
    QCOMPARE(window->findChild<QWidget*>(QStringLiteral("screenFitPage")) == nullptr, designedSize);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const QStringList lost = unreachable(window);
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("not reachable: ") + lost.join(QLatin1Char(' '))));
    const QStringList hidden = outOfViewWhenFocused(window);
    QVERIFY2(hidden.isEmpty(), qPrintable(QStringLiteral("out of view with the focus: ") + hidden.join(QLatin1Char(' '))));
}

// The client size is the design's where it fits the area with the classic
// frame around it; else as much as the area holds, and no more than the design
// with a scroll bar beside it. A scroll bar shows only on an axis that needs it.
QString wrongSize(const QWidget* window, const QSize& designedOuter, const QRect& area)
{
    const QSize frame(FrameWidth, FrameHeight);
    const QSize designed = designedOuter - frame;
    const QSize room = area.size() - frame;
    const QSize size = window->size();
    const auto* page = window->findChild<QScrollArea*>(QStringLiteral("screenFitPage"));
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    auto axis = [&](int got, int want, int most) {
        return want <= most ? got >= want && got <= std::min(want + bar, most) : got == most;
    };
    QString wrong;
    if (designed.width() <= room.width() && designed.height() <= room.height()) {
        if (size != designed)
            wrong = QStringLiteral("resized though it fits");
    } else if (!axis(size.width(), designed.width(), room.width())
               || !axis(size.height(), designed.height(), room.height())) {
        wrong = QStringLiteral("not fitted to the area");
    } else if (page && page->horizontalScrollBar()->isVisible() && designed.width() + bar <= room.width()) {
        wrong = QStringLiteral("scrolls sideways though it has the room");
    }
    if (wrong.isEmpty())
        return {};
    return QStringLiteral("%1: client %2x%3, designed %4x%5, free area %6x%7")
        .arg(wrong).arg(size.width()).arg(size.height()).arg(designed.width()).arg(designed.height())
        .arg(area.width()).arg(area.height());
}

// The screen the main window is put on: the last one, as a pupil drags the
// window onto a projector.
QScreen* mainScreen()
{
    return QGuiApplication::screens().constLast();
}

void putOnMainScreen(QWidget* main)
{
    const QRect area = mainScreen()->availableGeometry();
    if (main->screen() != mainScreen())
        main->move(area.topLeft() + QPoint(10, 10));
    WAIT_UNTIL_EQUAL(main->screen(), mainScreen());
}

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windows_data();
    void windows();

private:
    std::unique_ptr<QWidget> m_panel;   // lives as long as the test
};

void TestScreenFit::initTestCase()
{
    // The screens are those CTest asked for: a test on the default screen would
    // pass for the wrong reason.
    const QStringList wanted = qEnvironmentVariable("SCREENFIT_SCREENS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    QVERIFY2(!wanted.isEmpty(), "run by CTest, which sets SCREENFIT_SCREENS");
    QCOMPARE(QGuiApplication::screens().size(), wanted.size());
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    for (int i = 0; i < wanted.size(); ++i) {
        const QStringList size = wanted.at(i).split(QLatin1Char('x'));
        const QSize physical(size.at(0).toInt(), size.at(1).toInt());
        QScreen* s = QGuiApplication::screens().at(i);
        QCOMPARE(s->geometry().size(), (QSizeF(physical) / scale).toSize());
    }
    const int panelHeight = qEnvironmentVariableIntValue("SCREENFIT_PANEL");
    if (panelHeight > 0) {
        QVERIFY2(managed(), "a panel needs a window manager to leave room for it");
        m_panel.reset(panel(panelHeight));
        QScreen* s = QGuiApplication::primaryScreen();
        WAIT_UNTIL(s->availableGeometry().height() < s->geometry().height());
    }
}

void TestScreenFit::windows_data()
{
    QTest::addColumn<Opened>("opened");
    QTest::addColumn<QRect>("designed");   // outer; at 0,0: centred
    QTest::newRow("punctdrill: test window") << Opened::TestWindow << QRect(131, 78, 810, 637);
    QTest::newRow("punctdrill: work on errors") << Opened::WorkOnErrors << QRect(0, 0, 818, 610);
    QTest::newRow("punctdrill: comment") << Opened::Comment << QRect(0, 0, 475, 361);
    // The help window is laid out rather than placed by a table: it shrinks to
    // the free area instead of scrolling, and opens over the test window.
    QTest::newRow("punctdrill: reference") << Opened::Reference << QRect(0, 0, 808, 594);
    QTest::newRow("ruletest: question window") << Opened::QuestionWindow << QRect(229, 121, 637, 503);
    QTest::newRow("ruletest: result") << Opened::Result << QRect(0, 0, 395, 248);
}

void TestScreenFit::windows()
{
    QFETCH(Opened, opened);
    QFETCH(QRect, designed);
    DrillFixture data;
    data.allPictures();
    data.text("text/k1.txt", "Комментарий.");
    data.utf8("QORT.hlp", "[topic 1] Коротко\nЧетыре знака.\n[topic 5] Справочник\nВсе правила.\n");
    delete helpWindow();   // one per program: each row opens it anew

    std::unique_ptr<punctdrill::Program> drill;
    std::unique_ptr<ruletest::Program> rules;
    QWidget* main = nullptr;
    QWidget* window = nullptr;
    if (opened == Opened::QuestionWindow || opened == Opened::Result) {
        rules = std::make_unique<ruletest::Program>(ruletesttests::fixture());
        main = rules->questionWindow();
    } else {
        drill = std::make_unique<punctdrill::Program>(data.model);
        main = drill->testWindow();
    }
    // The main window at the place it was built for, before anything moves it.
    const QRect built = outerOf(main);
    QWidget* const shownMain = main;
    if (drill)
        drill->start();
    else
        rules->start();
    QVERIFY(QTest::qWaitForWindowExposed(shownMain));

    switch (opened) {
    case Opened::TestWindow:
    case Opened::QuestionWindow:
        window = main;
        break;
    case Opened::WorkOnErrors:
        putOnMainScreen(main);
        window = newTopLevel("Form2", [&] { control<QPushButton>(main, "Button2")->click(); });
        break;
    case Opened::Comment:
        putOnMainScreen(main);
        control<QPushButton>(main, "Button1")->click();
        QTest::mouseDClick(control(main, "Edit1"), Qt::LeftButton);
        window = drill->commentWindow();
        break;
    case Opened::Reference:
        putOnMainScreen(main);
        control<QPushButton>(main, "Button3")->click();
        window = helpWindow();
        break;
    case Opened::Result:
        putOnMainScreen(main);
        control<QPushButton>(main, "Button1")->click();
        window = rules->resultWindow();
        break;
    }
    QVERIFY(window && window->isVisible());

    if (window == main) {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect outer = outerOf(window);
        QVERIFY2(offArea(outer, area).isEmpty(), qPrintable(offArea(outer, area)));
        QVERIFY2(wrongSize(window, designed.size(), area).isEmpty(),
                 qPrintable(wrongSize(window, designed.size(), area)));   // resized only to fit
        if (!managed()) {
            QCOMPARE(outer, built);
            if (area.contains(designed))
                QCOMPARE(outer.topLeft(), designed.topLeft());
        }
        checkReachable(window, designed.size());
        return;
    }

    // Opened from the main window: a window of its own, on the main window's screen.
    QCOMPARE(window->windowType(), Qt::Window);
    QScreen* screen = mainScreen();
    const QRect area = screen->availableGeometry();
    const QRect outer = outerOf(window);
    QVERIFY2(offArea(outer, area).isEmpty(), qPrintable(offArea(outer, area)));
    QVERIFY2(wrongSize(window, designed.size(), area).isEmpty(), qPrintable(wrongSize(window, designed.size(), area)));
    if (opened == Opened::Reference) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Under a window manager the frame it gave, title bar and all, is on the area too.
        if (managed())
            QTRY_VERIFY2_WITH_TIMEOUT(offArea(outerOf(window), area).isEmpty(), qPrintable(offArea(outerOf(window), area)),
                                      HangWatchdogSeconds * 1000);
        const QStringList lost = unreachable(window);
        QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("not reachable: ") + lost.join(QLatin1Char(' '))));
        return;
    }
    if (managed()) {
        checkReachable(window, designed.size());
        return;
    }
    // Centred there when it fits.
    const QRect desk = screen->geometry();
    const QRect centred(desk.left() + (desk.width() - outer.width()) / 2,
                        desk.top() + (desk.height() - outer.height()) / 2, outer.width(), outer.height());
    if (area.contains(centred))
        QCOMPARE(outer.topLeft(), centred.topLeft());
    checkReachable(window, designed.size());
}

WINDOW_TEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
