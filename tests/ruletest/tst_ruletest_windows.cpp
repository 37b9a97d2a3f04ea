// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of the rule test, offscreen: the check, the help marking, the result
// window, the keyboard and what the pupil sees of the colours.
#include <QtTest>

#include <QAccessible>
#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <memory>

#include "classic/colours.h"
#include "classic/fonts.h"
#include "windowtesting.h"
#include "classic/label.h"
#include "logic/answerkey.h"
#include "windows/keywindow.h"
#include "windows/program.h"
#include "windows/questionwindow.h"
#include "windows/resultwindow.h"

using namespace ruletest;
using classic::Colour;

namespace {

const QString Two = QStringLiteral("Ваша оценка - 2(неуд)");
const QString Three = QStringLiteral("Ваша оценка - 3(уд)");
const QString Four = QStringLiteral("Ваша оценка - 4(хорошо)");
const QString Five = QStringLiteral("Ваша оценка - 5(отлично)");

const QList<int> Key = {3, 5, 10, 12, 13, 16, 20, 23, 28, 29, 36, 37};

QColor rgb(Colour c) { return classic::toQColor(c); }

// The colour that covers most of a widget as it is painted.
QColor shownColour(QWidget* w)
{
    const QImage image = w->grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}

QString accessibleName(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

} // namespace

class TestRuletestWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<Program> program;

    QuestionWindow* form1() const { return program->questionWindow(); }
    QCheckBox* option(int n) const
    {
        return windowtests::control<QCheckBox>(form1(), QStringLiteral("CheckBox%1").arg(n));
    }
    ResultWindow* form3() const { return program->resultWindow(); }
    // Result line 1..4: correct count, error count, percentage, grade.
    classic::Label* line(int n) const
    {
        return windowtests::control<classic::Label>(form3(), QStringLiteral("Label%1").arg(n));
    }
    QPushButton* button(const char* name) const
    {
        return windowtests::control<QPushButton>(form1(), name);
    }
    QCheckBox* sample(const char* name) const
    {
        return windowtests::control<QCheckBox>(form1(), name);
    }
    void press(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    void tick(const QList<int>& options, bool on = true)
    {
        for (int n : options)
            option(n)->setChecked(on);
    }
    // Each option's colour as painted, against the expected one.
    void compareOptionColours(const QHash<int, Colour>& coloured)
    {
        for (int n = 1; n <= OptionCount; ++n) {
            const QColor expected = rgb(coloured.value(n, Colour::InfoBk));
            QVERIFY2(shownColour(option(n)) == expected,
                     qPrintable(QStringLiteral("option %1 shows %2, expected %3")
                                    .arg(n)
                                    .arg(shownColour(option(n)).name(),
                                         expected.name())));
        }
    }

private slots:
    void initTestCase() { classic::installFontSubstitutes(); }

    void init()
    {
        program = std::make_unique<Program>();
        program->start();
        QVERIFY(QTest::qWaitForWindowExposed(form1()));
    }

    void cleanup() { program.reset(); }

    // The focus starts on the upper "Готово": Enter or Space at once runs the check
    // with nothing ticked.
    void keyAtStartRunsTheCheck_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    void keyAtStartRunsTheCheck()
    {
        QFETCH(int, key);
        form1()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1()));
        QCOMPARE(QApplication::focusWidget(), button("Button1"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

        QVERIFY(form3()->isVisible());
        QCOMPARE(line(1)->text(), QString("Правильных ответов - 0"));
        QCOMPARE(line(2)->text(), QString("Всего ошибок - 0"));
        QCOMPARE(line(3)->text(), QString("0%"));
        QCOMPARE(line(4)->text(), Two);
        QVERIFY(!button("Button1")->isEnabled());

        // The focus left the dead "Готово" for "Результат", not for "Выход": the
        // next Enter in the question window brings the result back.
        QCOMPARE(form1()->focusWidget(), button("Button3"));
        form3()->setVisible(false);
        form1()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QVERIFY(form1()->isVisible());
        QVERIFY(form3()->isVisible());
    }

    void check_data()
    {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QString>("correctLine");
        QTest::addColumn<QString>("errorLine");
        QTest::addColumn<QString>("percentLine");
        QTest::addColumn<QString>("gradeLine");
        QTest::addColumn<QColor>("colour");

        QList<int> all;
        for (int n = 1; n <= OptionCount; ++n)
            all << n;
        const QList<int> six = {3, 5, 10, 12, 13, 16};
        const QList<int> nine = six + QList<int>{20, 23, 28};
        const QList<int> wrong = {1, 2, 4, 6, 7, 8, 9};   // all wrong options

        auto row = [](const char* name, const QList<int>& ticked, int correct, int errors,
                      const char* percent, const QString& grade, Colour colour) {
            QTest::newRow(name) << ticked << QString("Правильных ответов - %1").arg(correct)
                                << QString("Всего ошибок - %1").arg(errors) << QString(percent)
                                << grade << rgb(colour);
        };
        row("nothing ticked", {}, 0, 0, "0%", Two, Colour::Red);
        row("exactly the key", Key, 12, 0, "100%", Five, Colour::Yellow);
        row("all forty", all, 12, 28, "100%", Two, Colour::Red);
        row("a wrong and a right option in question 1", {1, 3}, 1, 1, "8%", Two, Colour::Red);
        row("twelve correct, one wrong: no grade line", Key + QList<int>{40}, 12, 1, "100%",
            QString(), Colour::BtnFace);
        row("six correct, five wrong", six + wrong.mid(0, 5), 6, 5, "50%", Three, Colour::MedGray);
        row("six correct, six wrong: no grade line", six + wrong.mid(0, 6), 6, 6, "50%",
            QString(), Colour::BtnFace);
        row("six correct, seven wrong", six + wrong, 6, 7, "50%", Two, Colour::Red);
        row("nine correct, three wrong", nine + wrong.mid(0, 3), 9, 3, "75%", Four, Colour::Lime);
        row("nine correct, four wrong: no grade line", nine + wrong.mid(0, 4), 9, 4, "75%",
            QString(), Colour::BtnFace);
    }

    void check()
    {
        QFETCH(QList<int>, ticked);
        QFETCH(QString, correctLine);
        QFETCH(QString, errorLine);
        QFETCH(QString, percentLine);
        QFETCH(QString, gradeLine);
        QFETCH(QColor, colour);

        tick(ticked);
        press("Button1");

        QVERIFY(form3()->isVisible());
        QVERIFY(!windowtests::topLevels("Form2").first()->isVisible());
        QCOMPARE(line(1)->text(), correctLine);
        QCOMPARE(line(2)->text(), errorLine);
        QCOMPARE(line(3)->text(), percentLine);
        QCOMPARE(line(4)->text(), gradeLine);
        QCOMPARE(classic::colourOf(form3()), colour);
        // The colour fills the whole window, the result lines included.
        QCOMPARE(shownColour(form3()), colour);
        for (int i = 1; i <= 4; ++i) {
            if (!line(i)->text().isEmpty())
                QCOMPARE(shownColour(line(i)), colour);
        }

        QHash<int, Colour> coloured;
        for (int n : ticked)
            coloured[n] = Key.contains(n) ? Colour::Aqua : Colour::Red;
        compareOptionColours(coloured);
    }

    // The check runs once: afterwards both "Готово" are dead, "Помощь" and
    // "Результат" live, the sample boxes gone and the legend in place.
    void checkSwitchesTheWindowOnce()
    {
        QVERIFY(button("Button1")->isEnabled());
        QVERIFY(button("Button4")->isEnabled());
        QVERIFY(!button("Button2")->isEnabled());
        QVERIFY(!button("Button3")->isEnabled());
        QVERIFY(sample("CheckBox121")->isVisible());
        QVERIFY(sample("CheckBox121")->isChecked());
        QVERIFY(sample("CheckBox122")->isVisible());
        QVERIFY(!sample("CheckBox122")->isChecked());
        QVERIFY(!form3()->isVisible());

        // Before the check "Помощь" and "Результат" do nothing.
        press("Button2");
        press("Button3");
        QVERIFY(!form3()->isVisible());
        QCOMPARE(shownColour(option(3)), rgb(Colour::InfoBk));

        tick({3});
        press("Button4");   // the lower "Готово" runs the same check

        QVERIFY(!button("Button1")->isEnabled());
        QVERIFY(!button("Button4")->isEnabled());
        QVERIFY(button("Button2")->isEnabled());
        QVERIFY(button("Button3")->isEnabled());
        QVERIFY(button("BitBtn1")->isEnabled());
        QVERIFY(!sample("CheckBox121")->isVisible());
        QVERIFY(!sample("CheckBox122")->isVisible());
        QCOMPARE(windowtests::control<classic::Label>(form1(), "Label3")->text(),
                 QString("Голубым цветом обозначены правильные ответы, выбранные вами. Красным "
                         "-ошибочно выбранные ответы. При нажатии кнопки \"Помощь\", жёлтым "
                         "цветом будут высвечены не выбранные вами правильные ответы."));
        QCOMPARE(line(1)->text(), QString("Правильных ответов - 1"));

        // Neither "Готово" reacts any more: more ticks are neither judged nor counted.
        QTest::mouseClick(form3()->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
        tick({5, 1});
        press("Button1");
        press("Button4");
        QVERIFY(!form3()->isVisible());
        QCOMPARE(line(1)->text(), QString("Правильных ответов - 1"));
        QCOMPARE(shownColour(option(5)), rgb(Colour::InfoBk));
        QCOMPARE(shownColour(option(1)), rgb(Colour::InfoBk));
    }

    // The hidden total is the divisor, read when the check runs.
    void totalIsReadFromTheHiddenLabel()
    {
        windowtests::control<classic::Label>(form1(), "Label1")->setCaption("24");
        tick(Key);
        press("Button1");
        QCOMPARE(line(3)->text(), QString("50%"));
        QCOMPARE(line(4)->text(), Three);
    }

    // "Помощь" marks in yellow the correct options that are unticked at the moment
    // of pressing; yellow is never taken back; ticked options are never touched.
    void helpMarking()
    {
        tick({1, 3});   // 1 wrong, 3 right, both in question 1
        press("Button1");
        QHash<int, Colour> expected{{1, Colour::Red}, {3, Colour::Aqua}};
        compareOptionColours(expected);

        press("Button2");
        for (int n : Key)
            if (n != 3)
                expected[n] = Colour::Yellow;
        compareOptionColours(expected);

        // Unticking an aqua option and pressing again turns it yellow.
        QTest::mouseClick(option(3), Qt::LeftButton);
        QVERIFY(!option(3)->isChecked());
        press("Button2");
        expected[3] = Colour::Yellow;
        compareOptionColours(expected);

        // Ticking yellow options and unticking a red one changes no colour, now or
        // at the next press.
        tick({3, 5});
        tick({1}, false);
        compareOptionColours(expected);
        press("Button2");
        compareOptionColours(expected);

        // The counts are those of the check.
        QCOMPARE(line(1)->text(), QString("Правильных ответов - 1"));
        QCOMPARE(line(2)->text(), QString("Всего ошибок - 1"));
    }

    void helpWithEveryCorrectOptionTickedChangesNothing()
    {
        tick(Key);
        press("Button1");
        press("Button2");
        QHash<int, Colour> expected;
        for (int n : Key)
            expected[n] = Colour::Aqua;
        compareOptionColours(expected);
    }

    // Shown in the middle of the screen first; OK hides it; "Результат" brings it
    // back where the pupil left it, with the same lines and colour.
    void resultWindowComesBackWhereItWasLeft()
    {
        const Qt::WindowFlags titleButtons = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
        QVERIFY(!(form3()->windowFlags() & titleButtons));
        QCOMPARE(form3()->windowTitle(), QString("Оценка знаний"));

        tick({3, 5, 10, 12, 13, 16, 20, 23, 28});   // nine correct
        press("Button1");
        QVERIFY(QTest::qWaitForWindowExposed(form3()));
        const QRect screen = form3()->screen()->geometry();
        const QPoint offCentre = form3()->frameGeometry().center() - screen.center();
        QVERIFY2(qAbs(offCentre.x()) <= 20 && qAbs(offCentre.y()) <= 20,
                 qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));

        form3()->move(40, 50);   // the pupil moves it
        const QPoint left = form3()->pos();
        auto* ok = form3()->findChild<QPushButton*>("BitBtn1");
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!form3()->isVisible());
        QVERIFY(form1()->isVisible());

        press("Button3");
        QVERIFY(form3()->isVisible());
        QCOMPARE(form3()->pos(), left);
        QCOMPARE(line(1)->text(), QString("Правильных ответов - 9"));
        QCOMPARE(line(4)->text(), Four);
        QCOMPARE(shownColour(form3()), rgb(Colour::Lime));

        press("Button3");   // already visible: nothing changes
        QVERIFY(form3()->isVisible());
        QCOMPARE(form3()->pos(), left);

        // Enter presses OK. (The offscreen platform keeps its focus window across
        // a hide, so the pupil's click into the question window comes first.)
        form1()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1()));
        // (The result window is transient for the question window, which Qt
        // takes for active already; activation is asked of the window itself.)
        form3()->windowHandle()->requestActivate();
        QTRY_COMPARE(QApplication::activeWindow(), form3());
        QCOMPARE(QApplication::focusWidget(), ok);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!form3()->isVisible());

        // A close request from the window system only hides it.
        press("Button3");
        QVERIFY(form3()->isVisible());
        form3()->close();
        QVERIFY(!form3()->isVisible());
        QVERIFY(form1()->isVisible());
        press("Button3");
        QVERIFY(form3()->isVisible());
        QCOMPARE(form3()->pos(), left);
    }

    // A click on the caption ticks the option, as a click on its square does.
    void clickOnCaptionTicks_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("x");   // share of the box's width
        QTest::addColumn<double>("y");   // share of its height
        QTest::newRow("1.1, wrapping box, first word") << 1 << 0.3 << 0.5;
        QTest::newRow("1.4, second line of its caption") << 4 << 0.2 << 0.8;
        QTest::newRow("4.4, third line of its caption") << 16 << 0.3 << 0.85;
        QTest::newRow("1.3, one-line box") << 3 << 0.5 << 0.5;
        QTest::newRow("9.4, one-line box") << 36 << 0.6 << 0.5;
    }

    void clickOnCaptionTicks()
    {
        QFETCH(int, n);
        QFETCH(double, x);
        QFETCH(double, y);
        QCheckBox* box = option(n);
        windowtests::control<QScrollArea>(form1(), "ScrollBox1")->ensureWidgetVisible(box);
        const QPoint at(int(box->width() * x), int(box->height() * y));
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(!box->isChecked());
    }

    // Tab walks the buttons and sample boxes, then the options in their order;
    // an option reached below the visible part is scrolled into view.
    void tabOrderAndScrolling()
    {
        form1()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1()));
        // The sample boxes only show what a tick looks like: no stops of their own.
        QStringList expected = {"BitBtn1", "Button4"};
        for (int n = 1; n <= OptionCount; ++n)
            expected << QStringLiteral("CheckBox%1").arg(n);
        expected << "Button1";

        QStringList walked;
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
            if (walked.last() == "CheckBox40") {
                auto* area = windowtests::control<QScrollArea>(form1(), "ScrollBox1");
                QCheckBox* last = option(40);
                const QRect shown(last->mapTo(area->viewport(), QPoint(0, 0)), last->size());
                QVERIFY(area->viewport()->rect().contains(shown));
            }
        }
        QCOMPARE(walked, expected);
    }

    // Screen readers get a name for every option, button and sample box, and the
    // result lines read as their texts.
    void accessibleNames()
    {
        for (int n = 1; n <= OptionCount; ++n) {
            const QString name = accessibleName(option(n));
            QVERIFY2(name.startsWith(QStringLiteral("%1.%2. ")
                                         .arg(questionOf(n))
                                         .arg((n - 1) % OptionsPerQuestion + 1)),
                     qPrintable(name));
        }
        QCOMPARE(accessibleName(option(4)), QString("1.4. интонационно и с помощью союза"));
        QCOMPARE(accessibleName(button("BitBtn1")), QString("Выход"));
        for (const char* b : {"Button1", "Button2", "Button3", "Button4"})
            QVERIFY(!accessibleName(button(b)).isEmpty());
        QVERIFY(!accessibleName(sample("CheckBox121")).isEmpty());
        QVERIFY(!accessibleName(sample("CheckBox122")).isEmpty());
        QCOMPARE(accessibleName(form3()->findChild<QPushButton*>("BitBtn1")), QString("OK"));

        press("Button1");
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(accessibleName(line(i)), line(i)->text());
    }
};

QTEST_MAIN(TestRuletestWindows)
#include "tst_ruletest_windows.moc"
