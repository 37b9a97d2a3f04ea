// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told, read through Qt's accessibility interfaces as the
// platform bridge reads them: nothing hidden and nothing that gives answers away;
// the verdicts in words after each check; the results announced with their
// headings; window roles; names for the result pictures.
#include "drillfixture.h"
#include "drillwindows.h"
#include "testmain.h"
#include "windowtesting.h"

#include "widgets/accessibility.h"
#include "widgets/blankedit.h"
#include "widgets/fonts.h"
#include "widgets/label.h"

#include "punctdrill/model/drillmodel.h"
#include "punctdrill/model/exercisefile.h"
#include "punctdrill/windows/lessontext.h"
#include "punctdrill/windows/commentwindow.h"
#include "punctdrill/windows/program.h"
#include "ruletest/windows/program.h"
#include "ruletest/windows/questionwindow.h"
#include "ruletest/windows/resultwindow.h"
#include "ruletestfixture.h"
#include "punctdrill/windows/testwindow.h"

#include <QAccessible>
#include <QCheckBox>
#include <QPushButton>

using namespace windowtests;

namespace {

struct Exposed {
    QAccessibleInterface* iface;
    QString texts;   // name, description, value and text, one after another
};

// Everything reachable from the application, as a screen reader walks it.
QList<Exposed> exposedTree()
{
    QList<Exposed> all;
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* iface, int depth) {
        if (!iface || depth > 40)
            return;
        QStringList texts{iface->text(QAccessible::Name), iface->text(QAccessible::Description),
                          iface->text(QAccessible::Value)};
        if (QAccessibleTextInterface* text = iface->textInterface())
            texts << text->text(0, text->characterCount());
        all << Exposed{iface, texts.join(QLatin1Char('\n'))};
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(qApp), 0);
    return all;
}

// What the window announces now: the notifications a screen reader reads as
// they appear, and finds in the window afterwards. (The offscreen platform has
// no accessibility bridge to send the events to; the AT-SPI check hears them.)
QStringList announced(QWidget* window)
{
    QStringList names;
    for (const Exposed& e : exposedTree()) {
        auto* w = qobject_cast<QWidget*>(e.iface->object());
        if (w && w->window() == window && e.iface->role() == QAccessible::Notification)
            names << e.iface->text(QAccessible::Name);
    }
    return names;
}

QWidget* widgetOf(const Exposed& e)
{
    return qobject_cast<QWidget*>(e.iface->object());
}

QAccessibleInterface* ifaceOf(QWidget* w)
{
    return QAccessible::queryAccessibleInterface(w);
}

QString description(QWidget* w)
{
    return ifaceOf(w)->text(QAccessible::Description);
}

// A blank's verdict: its description tells the sign, the verdict, then the words around it.
QString verdictOf(QWidget* blank)
{
    return description(blank).section(QStringLiteral(". "), 1, 1);
}

// Nothing exposed is hidden from the eye, and no text holds any of `secrets`.
void checkExposed(const QStringList& secrets)
{
    for (const Exposed& e : exposedTree()) {
        if (QWidget* w = widgetOf(e)) {
            QVERIFY2(w->isVisible(), qPrintable(QStringLiteral("hidden %1 of %2 is exposed")
                                                    .arg(w->objectName(), w->window()->objectName())));
            QVERIFY2(w->objectName() != QLatin1String("Label37"), "text drawn white on white is exposed");
        }
        for (const QString& secret : secrets)
            QVERIFY2(!e.texts.contains(secret),
                     qPrintable(QStringLiteral("«%1» is exposed in %2").arg(secret, e.texts)));
    }
}

QString joined(const QList<punctdrill::ExerciseBlank>& blanks, const QString& separator)
{
    QStringList keys;
    for (const auto& b : blanks)
        keys << b.key;
    return keys.join(separator);
}

// Hints and explanations that must not be read before the pupil has earned them,
// and the keys in a row as a hidden list would hold them.
QStringList drillSecrets()
{
    const punctdrill::Lesson& lesson = drilltests::fixtureLesson();
    QStringList secrets{joined(lesson.test.blanks, " "), joined(lesson.test.blanks, ""),
                        joined(lesson.training.blanks, " "), joined(lesson.control.blanks, " ")};
    for (const auto& b : lesson.training.blanks)
        secrets << b.hint << b.explanation;
    for (const auto& b : lesson.control.blanks)
        secrets << b.explanation;
    secrets.removeAll(QString());
    return secrets;
}

void typeInto(QWidget* blank, const QString& key)
{
    QTest::keyClick(blank, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(blank, key);
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void drill();
    void ruletest();
    void signInWords_data();
    void signInWords();
    void blankContext_data();
    void blankContext();
    void blankAtTheEndOfTheText();
};

// What a blank holds, as the ear is told it.
void TestAccessibility::signInWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("words");
    QTest::newRow("placeholder") << "_" << "знака нет";
    QTest::newRow("emptied") << "" << "знака нет";
    QTest::newRow("only spaces") << "  " << "знака нет";
    QTest::newRow("spaces around") << " , " << "запятая";
    // What the check reads as one sign is told as that sign.
    QTest::newRow("beside the placeholder") << "_;" << "точка с запятой";
    QTest::newRow("typed twice") << "::" << "двоеточие";
    QTest::newRow("several signs, as typed") << " ,;:- " << "«,;:-»";
    QTest::newRow("semicolon") << ";" << "точка с запятой";
    QTest::newRow("colon") << ":" << "двоеточие";
    QTest::newRow("dash typed as minus") << "-" << "тире";
    QTest::newRow("anything else, as typed") << "?!" << "«?!»";
}

void TestAccessibility::signInWords()
{
    QFETCH(QString, text);
    QFETCH(QString, words);
    QCOMPARE(widgets::signInWords(text), words);
}

void TestAccessibility::drill()
{
    DrillFixture data;
    data.allPictures();
    data.text("text/k1.txt", "Комментарий.");
    punctdrill::Program program(data.model);
    program.start();
    punctdrill::TestWindow* test = program.testWindow();
    QVERIFY(QTest::qWaitForWindowActive(test));

    QCOMPARE(ifaceOf(test)->role(), QAccessible::Window);
    QCOMPARE(ifaceOf(program.commentWindow())->role(), QAccessible::Dialog);
    checkExposed(drillSecrets());
    // The instruction keeps its text and tells the keyboard's way to a comment.
    auto* instruction = control<widgets::Label>(test, "Label7");
    QVERIFY(instruction->caption().startsWith("Вставьте пропущенный знак"));
    QVERIFY(description(instruction).contains("Shift+F10"));
    QVERIFY(description(instruction).contains("контекстного меню"));

    // The window tells its instruction with its title, the keys first, until a key is typed.
    QVERIFY(description(test).startsWith("Знак набирают на клавиатуре"));
    QVERIFY(description(test).endsWith(instruction->caption().trimmed()));
    // A blank reached by the keyboard has its sign selected on screen, but the
    // selection is not told: it would be said on every blank.
    widgets::BlankEdit* first = drilltests::testBlank(test, 1);
    QVERIFY(widgets::moveFocusTo(first));
    QCOMPARE(first->selectedText(), QString("_"));
    QAccessibleTextInterface* firstText = ifaceOf(first)->textInterface();
    QVERIFY(firstText && ifaceOf(first)->editableTextInterface());
    QCOMPARE(firstText->selectionCount(), 0);
    QCOMPARE(firstText->text(0, firstText->characterCount()), QString("_"));
    QCOMPARE(ifaceOf(first)->role(), QAccessible::EditableText);
    // Before the check the zeros shown are no count and no grade.
    QVERIFY(!widgets::isExposed(control(test, "Label1")));
    QVERIFY(!widgets::isExposed(control(test, "Label4")));

    // The check: blank 2 wrong, the rest right.
    const auto& blanks = data.lesson().test.blanks;
    for (int i = 0; i < int(blanks.size()); ++i)
        typeInto(drilltests::testBlank(test, i + 1), i == 1 ? QStringLiteral("?") : blanks[i].key);
    control<QPushButton>(test, "Button1")->click();
    for (int i = 0; i < int(blanks.size()); ++i)
        QCOMPARE(verdictOf(drilltests::testBlank(test, i + 1)),
                 QString(i == 1 ? "при проверке: неверно" : "при проверке: верно"));
    QVERIFY(description(test).isEmpty());
    // Each blank also tells its sign in words.
    QVERIFY(description(drilltests::testBlank(test, 2)).startsWith("«?». при проверке: неверно. "));
    // A blank changed after the check says its verdict was the check's, until
    // it holds the checked sign again.
    widgets::BlankEdit* second = drilltests::testBlank(test, 2);
    for (const QString& typed : {blanks[1].key, QStringLiteral("?")}) {
        QVERIFY(widgets::moveFocusTo(second));
        typeInto(second, typed);
        QVERIFY(widgets::moveFocusTo(drilltests::testBlank(test, 3)));
        QCOMPARE(verdictOf(second), QString(typed == u"?" ? "при проверке: неверно"
                                                          : "при проверке: неверно, изменено после проверки"));
    }
    QCOMPARE(ifaceOf(control(test, "Label1"))->text(QAccessible::Name), QString("Всего ошибок: 1"));
    QCOMPARE(ifaceOf(control(test, "Label4"))->text(QAccessible::Name), QString("Ваша оценка: 4"));
    QCOMPARE(announced(test), QStringList{"Всего ошибок: 1. Ваша оценка: 4"});
    // The announcement stays readable in the window; the key of a checked test is
    // no secret any more, the hints still are.
    checkExposed(drillSecrets().mid(2));

    // A work-on-errors window: the pictures have names, the feedback is read out.
    auto* errors = static_cast<punctdrill::WorkOnErrorsWindow*>(
        newTopLevel("Form2", [&] { control<QPushButton>(test, "Button2")->click(); }));
    QVERIFY(QTest::qWaitForWindowActive(errors));
    QCOMPARE(ifaceOf(errors)->role(), QAccessible::Window);
    QCOMPARE(ifaceOf(control(errors, "Label2"))->text(QAccessible::Name), QString("Первоначальный результат - 4"));
    QVERIFY(description(errors).startsWith("Первоначальный результат - 4. Знак набирают"));
    QVERIFY(!widgets::isExposed(control(errors, "Label4")));
    QVERIFY(!widgets::isExposed(control(errors, "Label9")));
    QCOMPARE(ifaceOf(control(errors, "Image6"))->text(QAccessible::Name), QString("Задание 5"));
    QCOMPARE(ifaceOf(control(errors, "Image6"))->role(), QAccessible::Graphic);
    checkExposed(drillSecrets().mid(2));   // the comment panel is hidden, Label37 white on white
    QVERIFY(announced(errors).isEmpty());

    const auto& training = data.lesson().training.blanks;
    for (int i : {4, 5}) {   // blank 5 right, blank 6 wrong
        widgets::BlankEdit* blank = drilltests::errorsBlank(errors, i + 1);
        typeInto(blank, i == 4 ? training[i].key : QStringLiteral("?"));
        QTest::keyClick(blank, Qt::Key_Return);
        // A right answer's verdict is said first on the blank the focus moves
        // on to; a wrong one is read out where the focus stays.
        if (i == 4)
            QCOMPARE(ifaceOf(drilltests::errorsBlank(errors, 6))->text(QAccessible::Name),
                     "Молодец! " + training[i].explanation + " Пропуск 6 из 12 после слова «"
                         + training[5].wordBefore + "»");
        else
            QCOMPARE(announced(errors), QStringList{"Ошибка! " + training[i].hint});
    }
    QCOMPARE(ifaceOf(control(errors, "Image6"))->text(QAccessible::Name), QString("Задание 5: верно"));
    QCOMPARE(ifaceOf(control(errors, "Image7"))->text(QAccessible::Name), QString("Задание 6: неверно"));
    QCOMPARE(verdictOf(drilltests::errorsBlank(errors, 5)), QString("при проверке: верно"));
    QCOMPARE(verdictOf(drilltests::errorsBlank(errors, 6)), QString("при проверке: неверно"));

    // The control check.
    const auto& controlSet = data.lesson().control.blanks;
    for (int i = 0; i < int(controlSet.size()); ++i)
        typeInto(errors->controlText()->blank(i), i < 3 ? QStringLiteral("?") : controlSet[i].key);
    control<QPushButton>(errors, "Button1")->click();
    for (int i = 0; i < int(controlSet.size()); ++i)
        QCOMPARE(verdictOf(errors->controlText()->blank(i)),
                 QString(i < 3 ? "при проверке: неверно" : "при проверке: верно"));
    QCOMPARE(announced(errors), QStringList{"Всего ошибок - 3. Окончательный результат - 3"});
    test->close();
}

void TestAccessibility::ruletest()
{
    ruletest::Program program(ruletesttests::fixture());
    program.start();
    QWidget* questions = program.questionWindow();
    QVERIFY(QTest::qWaitForWindowActive(questions));
    QCOMPARE(ifaceOf(questions)->role(), QAccessible::Window);
    QCOMPARE(ifaceOf(program.resultWindow())->role(), QAccessible::Dialog);
    checkExposed({});   // the hidden total, and the key window, which is never shown

    // A question is the name of its options' group, found where they stand, and
    // each option has its place in it (a screen reader drops one without a place).
    QAccessibleInterface* group = ifaceOf(control(questions, "CheckBox1"))->parent();
    QVERIFY(group);
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(group->text(QAccessible::Name), ruletesttests::fixture().questions.first().text.simplified());
    QCOMPARE(ifaceOf(control(questions, "CheckBox2"))->parent(), group);
    QCOMPARE(group->indexOfChild(ifaceOf(control(questions, "CheckBox2"))), 1);
    QVERIFY(group->parent() && group->parent()->indexOfChild(group) >= 0);

    control<QCheckBox>(questions, "CheckBox2")->setChecked(true);    // right
    control<QCheckBox>(questions, "CheckBox1")->setChecked(true);    // wrong
    control<QPushButton>(questions, "Button1")->click();
    QCOMPARE(description(control(questions, "CheckBox2")), QString("при проверке: верно"));
    QCOMPARE(description(control(questions, "CheckBox1")), QString("при проверке: неверно"));
    QCOMPARE(description(control(questions, "CheckBox3")), QString());   // not ticked: not judged
    // The result is read in the result window, which shows it, and not again here.
    for (const QString& said : announced(questions))
        QVERIFY2(!said.contains("Правильных ответов"), qPrintable(said));
    checkExposed({});   // the sample boxes are hidden now

    control<QPushButton>(questions, "Button2")->click();   // "Помощь": missed right options
    const bool fifthIsRight = ruletesttests::fixture().key()[4];
    QCOMPARE(description(control(questions, "CheckBox5")).isEmpty(), !fifthIsRight);
    // ... and their numbers read out, as the options show them.
    const QString missed = announced(questions).value(0);
    QVERIFY2(missed.startsWith("Не выбраны верные ответы: "), qPrintable(missed));
    const QString fifth = control<QCheckBox>(questions, "CheckBox5")->text().simplified().section(u' ', 0, 0).chopped(1);
    QCOMPARE(missed.contains(" " + fifth + ",") || missed.contains(" " + fifth + "."), fifthIsRight);
    questions->close();
}

// A blank's words for the ear: its whole sentence over the lines, a word broken
// by a hyphen whole again, the blank as "…", the others by number and sign.
void TestAccessibility::blankContext_data()
{
    QTest::addColumn<bool>("training");
    QTest::addColumn<int>("blank");       // from 0
    QTest::addColumn<int>("typedInto");   // another blank of the set, or -1
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("context");
    QTest::newRow("a sentence begun on the line before") << false << 0 << -1 << ""
        << "Дорога вилась передо мною между густыми кустами орешника, уже залитого мраком … я подвигался с трудом.";
    QTest::newRow("a blank after the line's last word") << false << 1 << -1 << ""
        << "Из своего маленького житейского опыта Поля знала … нужно думать о постороннем, чтобы не выдать своей боязни";
    QTest::newRow("a sentence ending mid-line, over three lines") << false << 5 << -1 << ""
        << "Вы идёте по зелёной, испещрённой тенями дорожке … большие жёлтые мухи неподвижно висят в "
           "золотистом воздухе и вдруг отлетают.";
    QTest::newRow("another blank marked, untouched") << true << 0 << -1 << ""
        << "Куст весь покрыт мелкими розовыми цветочками и гудит … бабочки порхают, пропуск 2, знака нет, "
           "пчёлы стреляют во все стороны.";
    QTest::newRow("another blank with the sign typed so far") << true << 1 << 0 << ","
        << "Куст весь покрыт мелкими розовыми цветочками и гудит, пропуск 1, запятая, бабочки порхают … "
           "пчёлы стреляют во все стороны.";
    QTest::newRow("a word hyphenated over two lines") << true << 2 << -1 << ""
        << "Спокойствие и уверенность Акимыча объяснялась только одним … опасность миновала.";
    QTest::newRow("a sentence starting mid-line") << true << 3 << -1 << "" << "Были листья … стали почки.";
    QTest::newRow("three other blanks, one hyphenated word") << true << 5 << 4 << ""
        << "На вершине липы обломился сухой сучок, пропуск 5, знака нет, и … цепляясь за ветви, пропуск 7, "
           "знака нет, упал на дорожку аллеи, пропуск 8, знака нет, из-за сарая потянуло крепким запахом "
           "мокрого орешника.";
}

void TestAccessibility::blankContext()
{
    QFETCH(bool, training);
    QFETCH(int, blank);
    QFETCH(int, typedInto);
    QFETCH(QString, typed);
    QFETCH(QString, context);
    DrillFixture data;
    punctdrill::ErrorsWork round = data.model.startWorkOnErrors();
    punctdrill::SetWork& work = training ? round.training : data.model.test();
    const punctdrill::SetPlaces places{8, {}, {}, 32, 1, {}, {}, 17};
    punctdrill::LessonText text(work, places);
    if (typedInto >= 0)
        text.blank(typedInto)->setText(typed);
    // The sign in words, then the words around the blank.
    QCOMPARE(description(text.blank(blank)).section(". ", 1), context);
}

// A teacher's lesson may end on a blank, with nothing after it: that blank
// belongs to the last sentence too.
void TestAccessibility::blankAtTheEndOfTheText()
{
    QList<lesson::Problem> problems;
    const punctdrill::Exercise set = punctdrill::parseExercise(
        "test.txt", {"Река [;] текла.", "Ночь была тёмная[;]"}, punctdrill::SetKind::Test, 1, problems);
    QVERIFY(problems.isEmpty());
    punctdrill::SetWork work(set);
    const punctdrill::SetPlaces places{8, {}, {}, 32, 1, {}, {}, 17};
    punctdrill::LessonText text(work, places);
    QCOMPARE(description(text.blank(1)).section(". ", 1), "Ночь была тёмная …");
    QCOMPARE(description(text.blank(0)).section(". ", 1), "Река … текла.");
}

WINDOW_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
