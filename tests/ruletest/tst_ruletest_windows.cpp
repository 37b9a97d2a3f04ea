// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of the rule test, offscreen: the check, the help marking, the result
// window, the keyboard and what the pupil sees of the colours.
#include <QTest>

#include <QAccessible>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QWindow>
#include <memory>

#include "hangbound.h"
#include "widgets/colours.h"
#include "testmain.h"
#include "widgets/fonts.h"
#include "windowtesting.h"
#include "widgets/label.h"
#include "ruletestfixture.h"
#include "windows/keywindow.h"
#include "widgets/wrapcheckbox.h"
#include "windows/program.h"
#include "windows/questionlist.h"
#include "windows/questionwindow.h"
#include "windows/resultwindow.h"
#include "model/testmodel.h"

using namespace ruletest;
using namespace ruletesttests;
using widgets::Colour;

namespace {

const QString Two = QStringLiteral("Ваша оценка - 2(неуд)");
const QString Three = QStringLiteral("Ваша оценка - 3(уд)");
const QString Four = QStringLiteral("Ваша оценка - 4(хорошо)");
const QString Five = QStringLiteral("Ваша оценка - 5(отлично)");


QColor rgb(Colour c) { return widgets::toQColor(c); }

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
    const QList<int> Key = correctOptions();
    const int OptionCount = fixture().optionCount();

    QuestionWindow* form1() const { return program->questionWindow(); }
    QuestionList* questions() const { return form1()->questionList(); }
    QCheckBox* option(int n) const { return questions()->option(n - 1); }
    ResultWindow* form3() const { return program->resultWindow(); }
    // Result line 1..4: correct count, error count, percentage, grade.
    widgets::Label* line(int n) const
    {
        return named<widgets::Label>(form3(), QStringLiteral("Label%1").arg(n));
    }
    QPushButton* button(const char* name) const
    {
        return named<QPushButton>(form1(), name);
    }
    QCheckBox* sample(const char* name) const
    {
        return named<QCheckBox>(form1(), name);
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

    void init()
    {
        program = std::make_unique<Program>(fixture());
        program->start();
        QVERIFY(QTest::qWaitForWindowExposed(form1()));
    }

    void cleanup() { program.reset(); }

    // The focus starts on the first option, where a key pressed at once cannot
    // end the test; on "Готово" Enter or Space runs the check.
    void keyAtStartDoesNotRunTheCheck_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("ticks");
        QTest::newRow("Enter") << int(Qt::Key_Return) << false;
        QTest::newRow("Space") << int(Qt::Key_Space) << true;
    }

    void keyAtStartDoesNotRunTheCheck()
    {
        QFETCH(int, key);
        QFETCH(bool, ticks);
        form1()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1()));
        QCOMPARE(QApplication::focusWidget(), option(1));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(option(1)->isChecked(), ticks);
        QVERIFY(!form3()->isVisible());
        QVERIFY(button("Button1")->isEnabled());

        option(1)->setChecked(false);
        button("Button1")->setFocus();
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

    // The fixture has fourteen correct options and thirty wrong ones.
    void check_data()
    {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QString>("correctLine");
        QTest::addColumn<QString>("errorLine");
        QTest::addColumn<QString>("percentLine");
        QTest::addColumn<QString>("gradeLine");
        QTest::addColumn<QColor>("colour");
        QCOMPARE(Key.size(), 14);

        QList<int> all;
        for (int n = 1; n <= OptionCount; ++n)
            all << n;
        const QList<int> wrong = wrongOptions();
        const QList<int> seven = Key.mid(0, 7);
        const QList<int> eleven = Key.mid(0, 11);

        auto row = [](const char* name, const QList<int>& ticked, int correct, int errors,
                      const char* percent, const QString& grade, Colour colour) {
            QTest::newRow(name) << ticked << QString("Правильных ответов - %1").arg(correct)
                                << QString("Всего ошибок - %1").arg(errors) << QString(percent)
                                << grade << rgb(colour);
        };
        row("nothing ticked", {}, 0, 0, "0%", Two, Colour::Red);
        row("exactly the key", Key, 14, 0, "100%", Five, Colour::Yellow);
        row("all options", all, 14, 30, "100%", Two, Colour::Red);
        row("a wrong and a right option of question 1", {Key[0], wrong[0]}, 1, 1, "7%", Two, Colour::Red);
        row("seven correct, six wrong", seven + wrong.mid(0, 6), 7, 6, "50%", Three, Colour::MedGray);
        row("seven correct, eight wrong", seven + wrong.mid(0, 8), 7, 8, "50%", Two, Colour::Red);
        row("eleven correct, three wrong", eleven + wrong.mid(0, 3), 11, 3, "78%", Four, Colour::Lime);
        // Results the school's rules left without a grade line and a colour.
        row("every correct one, one wrong", Key + wrong.mid(0, 1), 14, 1, "100%", Four, Colour::Lime);
        row("seven correct, seven wrong: exactly half errors", seven + wrong.mid(0, 7), 7, 7, "50%",
            Two, Colour::Red);
        row("eleven correct, four wrong", eleven + wrong.mid(0, 4), 11, 4, "78%", Three, Colour::MedGray);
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
        QCOMPARE(widgets::colourOf(form3()), colour);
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
        QCOMPARE(shownColour(option(Key[0])), rgb(Colour::InfoBk));

        tick({Key[0]});
        press("Button4");   // the lower "Готово" runs the same check

        QVERIFY(!button("Button1")->isEnabled());
        QVERIFY(!button("Button4")->isEnabled());
        QVERIFY(button("Button2")->isEnabled());
        QVERIFY(button("Button3")->isEnabled());
        QVERIFY(button("BitBtn1")->isEnabled());
        QVERIFY(!sample("CheckBox121")->isVisible());
        QVERIFY(!sample("CheckBox122")->isVisible());
        QCOMPARE(named<widgets::Label>(form1(), "Label3")->text(),
                 QString("Голубым цветом обозначены правильные ответы, выбранные вами. Красным "
                         "-ошибочно выбранные ответы. При нажатии кнопки \"Помощь\", жёлтым "
                         "цветом будут высвечены не выбранные вами правильные ответы."));
        QCOMPARE(line(1)->text(), QString("Правильных ответов - 1"));

        // Neither "Готово" reacts any more: more ticks are neither judged nor counted.
        QTest::mouseClick(form3()->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
        tick({Key[1], wrongOptions()[0]});
        press("Button1");
        press("Button4");
        QVERIFY(!form3()->isVisible());
        QCOMPARE(line(1)->text(), QString("Правильных ответов - 1"));
        QCOMPARE(shownColour(option(Key[1])), rgb(Colour::InfoBk));
        QCOMPARE(shownColour(option(wrongOptions()[0])), rgb(Colour::InfoBk));
    }

    // The hidden total shows the number of correct options of the lesson's key.
    void totalFollowsTheKey()
    {
        auto* total = named<widgets::Label>(form1(), "Label1");
        QVERIFY(!total->isVisibleTo(form1()));
        QCOMPARE(total->caption(), QString::number(Key.size()));
    }

    // "Помощь" marks in yellow the correct options that are unticked at the moment
    // of pressing; yellow is never taken back; ticked options are never touched.
    void helpMarking()
    {
        const int right = Key[0];
        const int wrong = wrongOptions()[0];   // both in question 1
        tick({wrong, right});
        press("Button1");
        QHash<int, Colour> expected{{wrong, Colour::Red}, {right, Colour::Aqua}};
        compareOptionColours(expected);

        press("Button2");
        for (int n : Key)
            if (n != right)
                expected[n] = Colour::Yellow;
        compareOptionColours(expected);

        // Unticking an aqua option and pressing again turns it yellow.
        QTest::mouseClick(option(right), Qt::LeftButton);
        QVERIFY(!option(right)->isChecked());
        press("Button2");
        expected[right] = Colour::Yellow;
        compareOptionColours(expected);

        // Ticking yellow options and unticking a red one changes no colour, now or
        // at the next press.
        tick({right, Key[1]});
        tick({wrong}, false);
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

        tick(Key.mid(0, 11));   // eleven of fourteen correct: 4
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
        QCOMPARE(line(1)->text(), QString("Правильных ответов - 11"));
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
        WAIT_UNTIL_EQUAL(QApplication::activeWindow(), form3());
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

    // A click on the caption ticks the option, as a click on its square does,
    // in the designed places and in the flow below them.
    void clickOnCaptionTicks_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("x");   // share of the box's width
        QTest::addColumn<double>("y");   // share of its height
        QTest::newRow("first option, first word") << 1 << 0.3 << 0.5;
        QTest::newRow("an option in the right-hand column") << 3 << 0.6 << 0.5;
        QTest::newRow("question 4's last of three") << 15 << 0.4 << 0.5;
        QTest::newRow("question 9's fifth option") << 36 << 0.5 << 0.5;
        QTest::newRow("the last option") << fixture().optionCount() << 0.3 << 0.5;
    }

    void clickOnCaptionTicks()
    {
        QFETCH(int, n);
        QFETCH(double, x);
        QFETCH(double, y);
        QCheckBox* box = option(n);
        questions()->ensureWidgetVisible(box);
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
        // From the first option, where the window opens. The sample boxes only
        // show what a tick looks like: no stops of their own.
        QStringList expected;
        for (int n = 2; n <= OptionCount; ++n)
            expected << optionName(n);
        expected << "Button1" << "BitBtn1" << "Button4" << optionName(1);

        QStringList walked;
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
            if (walked.last() == optionName(OptionCount)) {
                QScrollArea* area = questions();
                QCheckBox* last = option(OptionCount);
                const QRect shown(last->mapTo(area->viewport(), QPoint(0, 0)), last->size());
                QVERIFY(area->viewport()->rect().contains(shown));
            }
        }
        QCOMPARE(walked, expected);
    }

    // As the program starts it, the question window builds the questions below
    // its area's first screen once its first frame is drawn (one asked for
    // before then is built on the spot), and the area scrolls as far from the
    // start. Built either way, it is the window built whole.
    void laterQuestionsAsIfBuiltWhole_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("default colours") << false;
        QTest::newRow("dark colours") << true;   // the later options made legible too
    }

    void laterQuestionsAsIfBuiltWhole()
    {
        QFETCH(bool, dark);
        const QPalette before = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        if (dark) {
            QApplication::setPalette(QPalette(QColor(32, 32, 32)));
            program = std::make_unique<Program>(fixture());
            program->start();
            QVERIFY(QTest::qWaitForWindowExposed(form1()));
        }
        WAIT_UNTIL(questions()->isComplete());
        TestModel wholeModel(fixture());
        QuestionWindow whole(wholeModel);
        QVERIFY(windowtests::showActive(&whole));
        QVERIFY(windowtests::showActive(form1()));
        QCOMPARE(windowtests::boxShape(questions(), option(1)), windowtests::boxShape(whole.questionList(), whole.questionList()->option(0)));

        TestModel laterModel(fixture());
        QuestionWindow later(laterModel, nullptr, QuestionWindow::Build::FirstScreenFirst);
        QuestionList* list = later.questionList();
        QVERIFY(!list->isComplete());
        QVERIFY(list->content()->findChildren<QCheckBox*>().size() < OptionCount);
        QCOMPARE(list->content()->size(), whole.questionList()->content()->size());
        QCOMPARE(list->option(OptionCount - 1)->objectName(), optionName(OptionCount));
        QVERIFY(list->isComplete());
    }

    // Screen readers get a name for every option, button and sample box, and the
    // result lines read as their texts.
    void accessibleNames()
    {
        for (int n = 1; n <= OptionCount; ++n)
            QCOMPARE(accessibleName(option(n)), optionOf(n).text.simplified());
        QCOMPARE(accessibleName(button("BitBtn1")), QString("Выход"));
        for (const char* b : {"Button1", "Button2", "Button3", "Button4"})
            QVERIFY(!accessibleName(button(b)).isEmpty());
        QVERIFY(!accessibleName(sample("CheckBox121")).isEmpty());
        QVERIFY(!accessibleName(sample("CheckBox122")).isEmpty());
        // The result window's button in Russian, whatever its caption.
        QCOMPARE(accessibleName(form3()->findChild<QPushButton*>("BitBtn1")), QString("Закрыть"));
        // The instruction: the keys first, then the text without its bracket gaps.
        auto* instruction = named<widgets::Label>(form1(), "Label3");
        const QString spoken = accessibleName(instruction);
        QVERIFY2(spoken.startsWith("Tab переходит от ответа к ответу"), qPrintable(spoken));
        QVERIFY2(spoken.contains("на флажке левой кнопкой мыши") && spoken.contains("исчезнет. Закончив")
                     && !spoken.contains('(') && !spoken.contains(')'),
                 qPrintable(spoken));
        QVERIFY(instruction->text().contains("флажке  (        ) левой"));   // the screen keeps them

        tick({1});
        press("Button1");
        // Every line read, the percentage with words enough to be read in the window's reading.
        for (int i : {1, 2, 4})
            QCOMPARE(accessibleName(line(i)), line(i)->text());
        QCOMPARE(accessibleName(line(3)), "Процент правильных ответов - " + line(3)->text());
        QCOMPARE(accessibleName(instruction), instruction->text().simplified());   // the legend
    }

    // After the check an option says the check's verdict, and that its tick has
    // changed since; "Помощь" adds what it found. Each step ticks (+n) or
    // unticks (-n) option n, or presses "Готово" (0) or "Помощь" (100).
    void verdictInWords_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QStringList>("words");   // options 1 (wrong) and 2 (right), after the steps
        QTest::newRow("before the check") << QList<int>{1, 2}
            << QStringList{"", ""};
        QTest::newRow("ticked at the check") << QList<int>{1, 2, 0}
            << QStringList{"при проверке: неверно", "при проверке: верно"};
        QTest::newRow("unticked after the check") << QList<int>{1, 2, 0, -1, -2}
            << QStringList{"при проверке: неверно, изменено после проверки",
                           "при проверке: верно, изменено после проверки"};
        QTest::newRow("changed and changed back") << QList<int>{1, 2, 0, -1, 1, -2, 2}
            << QStringList{"при проверке: неверно", "при проверке: верно"};
        QTest::newRow("unticked at the check") << QList<int>{0}
            << QStringList{"", ""};
        QTest::newRow("ticked after the check") << QList<int>{0, 1, 2}
            << QStringList{"при проверке: не отмечено, изменено после проверки",
                           "при проверке: не отмечено, изменено после проверки"};
        QTest::newRow("missed, by «Помощь»") << QList<int>{0, 100}
            << QStringList{"", "верный ответ, не выбран"};
        QTest::newRow("missed, then ticked") << QList<int>{0, 100, 2}
            << QStringList{"", "при проверке: не отмечено, изменено после проверки; верный ответ"};
        QTest::newRow("right, unticked, then missed") << QList<int>{2, 0, -2, 100}
            << QStringList{"", "при проверке: верно, изменено после проверки; верный ответ, не выбран"};
    }

    void verdictInWords()
    {
        QFETCH(QList<int>, steps);
        QFETCH(QStringList, words);
        QVERIFY(!Key.contains(1) && Key.contains(2));
        for (int step : steps) {
            if (step == 0)
                press("Button1");
            else if (step == 100)
                press("Button2");
            else
                tick({qAbs(step)}, step > 0);
        }
        for (int n : {1, 2})
            QCOMPARE(option(n)->accessibleDescription(), words[n - 1]);
    }

    // Closing with ticks that no check has judged asks first; the safe answer,
    // the default, keeps the window. Without ticks, or after the check, it closes.
    void leavingAsksWhileTicksWouldBeLost_data()
    {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("answer");   // empty: no question expected
        QTest::addColumn<bool>("closes");
        QTest::newRow("no ticks") << QList<int>{} << false << "button" << "" << true;
        QTest::newRow("ticks, «Выход», stay") << QList<int>{3} << false << "button" << "Остаться" << false;
        QTest::newRow("ticks, «Выход», Enter") << QList<int>{3} << false << "button" << "Enter" << false;
        QTest::newRow("ticks, «Выход», Escape") << QList<int>{3} << false << "button" << "Escape" << false;
        QTest::newRow("ticks, «Выход», leave") << QList<int>{3} << false << "button" << "Выйти" << true;
        QTest::newRow("ticks, window closed, stay") << QList<int>{3} << false << "close" << "Остаться" << false;
        QTest::newRow("ticks, window closed, leave") << QList<int>{3} << false << "close" << "Выйти" << true;
        QTest::newRow("ticks, after the check") << QList<int>{3} << true << "button" << "" << true;
    }

    void leavingAsksWhileTicksWouldBeLost()
    {
        QFETCH(QList<int>, ticked);
        QFETCH(bool, checked);
        QFETCH(QString, how);
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        sample("CheckBox122")->setChecked(true);   // a sample's tick is no answer
        tick(ticked);
        if (checked)
            press("Button1");
        form1()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1()));

        if (how == "button")
            press("BitBtn1");
        else
            form1()->close();
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (answer.isEmpty()) {
            QVERIFY(!box);
        } else {
            QVERIFY(box);
            QVERIFY(QTest::qWaitForWindowActive(box));
            QVERIFY2(box->text().contains("отмеченные ответы пропадут"), qPrintable(box->text()));
            QCOMPARE(box->defaultButton()->text(), QString("Остаться"));
            if (answer == "Enter" || answer == "Escape") {
                QVERIFY(box->focusWidget());
                QTest::keyClick(box->focusWidget(), answer == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
            } else {
                const QList<QAbstractButton*> buttons = box->buttons();
                auto it = std::find_if(buttons.begin(), buttons.end(), [&](QAbstractButton* b) { return b->text() == answer; });
                QVERIFY(it != buttons.end());
                QTest::mouseClick(*it, Qt::LeftButton);
            }
            WAIT_UNTIL(!box->isVisible());
        }
        QCOMPARE(form1()->isVisible(), !closes);
        QCOMPARE(option(3)->isChecked(), ticked.contains(3));
    }

    // A lesson that names its variant has it in the title after the designed one.
    void variantInTheTitle()
    {
        QCOMPARE(form1()->windowTitle(), QString("Бессоюзное сложное предложение"));
        ruletest::QuestionSet set = fixture();
        set.variant = QStringLiteral("Вариант 2");
        Program other(set);
        QCOMPARE(other.questionWindow()->windowTitle(), QString("Бессоюзное сложное предложение — Вариант 2"));
    }
};

WINDOW_TEST_MAIN(TestRuletestWindows)
#include "tst_ruletest_windows.moc"
