// SPDX-License-Identifier: GPL-3.0-or-later
// Where the windows of both programs open, on the screens CTest gives each run of
// this test: a screen layout of the offscreen platform and a scale factor
// (CMakeLists.txt). A window lies wholly on the free area of the screen that
// holds its main window; at its designed place when that fits. A window opened
// from the main window is transient for it.
#include "drillfixture.h"
#include "windowtesting.h"

#include "classic/desktop.h"
#include "classic/fonts.h"

#include "punctdrill/windows/program.h"
#include "ruletest/windows/program.h"
#include "punctdrill/windows/testwindow.h"
#include "punctdrill/windows/commentwindow.h"
#include "ruletest/windows/questionwindow.h"
#include "ruletest/windows/resultwindow.h"
#include "ruletest/ruletestfixture.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

using namespace windowtests;
using classic::FrameHeight;
using classic::FrameWidth;

namespace {

enum class Opened { TestWindow, WorkOnErrors, Comment, QuestionWindow, Result };

// The outer rectangle a window manager's classic frame would take.
QRect outerOf(const QWidget* w)
{
    return QRect(w->pos(), w->size() + QSize(FrameWidth, FrameHeight));
}

// On each axis: inside the area when it fits, else from the area's start edge.
QString offArea(const QRect& outer, const QRect& area)
{
    auto axis = [](int start, int length, int areaStart, int areaLength) {
        if (length <= areaLength)
            return start >= areaStart && start + length <= areaStart + areaLength;
        return start == areaStart;
    };
    if (axis(outer.left(), outer.width(), area.left(), area.width())
        && axis(outer.top(), outer.height(), area.top(), area.height()))
        return {};
    return QStringLiteral("outer %1,%2 %3x%4 is off the free area %5,%6 %7x%8")
        .arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height())
        .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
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
    QTRY_COMPARE(main->screen(), mainScreen());
}

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windows_data();
    void windows();
};

void TestScreenFit::initTestCase()
{
    classic::installFontSubstitutes();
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
}

void TestScreenFit::windows_data()
{
    QTest::addColumn<Opened>("opened");
    QTest::addColumn<QRect>("designed");   // outer; an empty one: centred
    QTest::newRow("punctdrill: test window") << Opened::TestWindow << QRect(131, 78, 810, 637);
    QTest::newRow("punctdrill: work on errors") << Opened::WorkOnErrors << QRect();
    QTest::newRow("punctdrill: comment") << Opened::Comment << QRect();
    QTest::newRow("ruletest: question window") << Opened::QuestionWindow << QRect(229, 121, 637, 503);
    QTest::newRow("ruletest: result") << Opened::Result << QRect();
}

void TestScreenFit::windows()
{
    QFETCH(Opened, opened);
    QFETCH(QRect, designed);
    DrillFixture data;
    data.allPictures();
    data.text("text/k1.txt", "Комментарий.");

    std::unique_ptr<punctdrill::Program> drill;
    std::unique_ptr<ruletest::Program> rules;
    QWidget* main = nullptr;
    QWidget* window = nullptr;
    if (opened == Opened::QuestionWindow || opened == Opened::Result) {
        rules = std::make_unique<ruletest::Program>(ruletesttests::fixture());
        main = rules->questionWindow();
    } else {
        drill = std::make_unique<punctdrill::Program>();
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
        QCOMPARE(outer, built);
        QVERIFY2(offArea(outer, area).isEmpty(), qPrintable(offArea(outer, area)));
        QCOMPARE(outer.size(), designed.size());   // moved, never resized
        if (area.contains(designed))
            QCOMPARE(outer.topLeft(), designed.topLeft());
        return;
    }

    // Opened from the main window: its dialog, which the desktop keeps in front
    // of it without a task-bar entry of its own; and on its screen.
    QCOMPARE(window->windowType(), Qt::Dialog);
    QCOMPARE(window->windowHandle()->transientParent(), main->windowHandle());
    // Centred there when it fits.
    QScreen* screen = mainScreen();
    const QRect area = screen->availableGeometry();
    const QRect outer = outerOf(window);
    QVERIFY2(offArea(outer, area).isEmpty(), qPrintable(offArea(outer, area)));
    const QRect desk = screen->geometry();
    const QRect centred(desk.left() + (desk.width() - outer.width()) / 2,
                        desk.top() + (desk.height() - outer.height()) / 2, outer.width(), outer.height());
    if (area.contains(centred))
        QCOMPARE(outer.topLeft(), centred.topLeft());
}

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
