// SPDX-License-Identifier: GPL-3.0-or-later
// A whole run of each program with the keyboard alone: every key goes to the
// widget that has the focus, as the pupil's keyboard would send it, and not one
// mouse event reaches the programs.
#include "hangbound.h"
#include "drillfixture.h"
#include "testmain.h"
#include "windowtesting.h"

#include "widgets/fonts.h"
#include "widgets/label.h"
#include "widgets/memo.h"
#include "punctdrill/model/exercisefile.h"
#include "help/helpviewer.h"
#include "punctdrill/windows/commentwindow.h"
#include "punctdrill/windows/program.h"
#include "ruletest/windows/program.h"
#include "ruletest/windows/questionwindow.h"
#include "ruletest/windows/resultwindow.h"
#include "ruletestfixture.h"
#include "punctdrill/windows/testwindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace windowtests;

namespace {

// Counts the mouse events that reach any widget.
class MouseWatch : public QObject {
public:
    int events = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            ++events;
            break;
        default:
            break;
        }
        return false;
    }
};

// Waiting for a window to be active means waiting for QApplication to say so:
// Qt takes a window opened from an active one for active already.
QWidget* focused()
{
    return QApplication::focusWidget();
}

// A key to whatever has the focus (the active window when nothing has).
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = focused() ? focused() : QApplication::activeWindow();
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

void type(const char* sign)
{
    QVERIFY(qobject_cast<QLineEdit*>(focused()));
    QTest::keyClicks(focused(), QString::fromUtf8(sign));
}

// Tab until the named control has the focus; a pupil would give up after a round.
bool tabTo(QWidget* window, const QString& name)
{
    for (int i = 0; i < 80; ++i) {
        if (focused() && focused()->objectName() == name && focused()->window() == window)
            return true;
        QWidget* target = focused() ? focused() : window;
        QTest::keyClick(target, Qt::Key_Tab);
    }
    return false;
}

} // namespace

class TestKeyboardWalk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qApp->installEventFilter(&m_mice);
    }
    void cleanup() { QCOMPARE(m_mice.events, 0); }

    void drill();
    void ruletest();

private:
    MouseWatch m_mice;
};

void TestKeyboardWalk::drill()
{
    DrillFixture data;
    data.allPictures();
    for (int i = 1; i <= 10; ++i)
        data.text(QStringLiteral("text/k%1.txt").arg(i), QStringLiteral("Комментарий %1.").arg(i));
    QFile::copy(QStringLiteral(BSP_HELP_FILE), "QORT.hlp");
    punctdrill::Program program(data.model);
    program.start();
    QWidget* test = program.testWindow();
    WAIT_UNTIL_EQUAL(QApplication::activeWindow(), test);

    // The test: a sign and Enter per blank, the third one wrong, then the check.
    const auto& blanks = data.lesson().test.blanks;
    for (int i = 0; i < int(blanks.size()); ++i) {
        QCOMPARE(focused()->objectName(), QStringLiteral("Edit%1").arg(i + 1));
        type(i == 2 ? "?" : qUtf8Printable(blanks[i].key));
        press(Qt::Key_Return);
    }
    QCOMPARE(focused()->objectName(), QString("Button1"));
    press(Qt::Key_Space);
    QCOMPARE(control<widgets::Label>(test, "Label1")->caption(), QString("1"));
    // The check hands the keyboard on to the next step: no Tab needed first.
    QCOMPARE(focused(), control(test, "Button2"));

    // Comments: to a blank, the menu key, read, Esc back; Shift+F10 the same.
    QVERIFY(tabTo(test, "Edit3"));
    press(Qt::Key_Menu);
    QWidget* comments = program.commentWindow();
    WAIT_UNTIL_EQUAL(QApplication::activeWindow(), comments);
    QCOMPARE(control<widgets::Memo>(comments, "Memo1")->toPlainText(), QString("Комментарий 3."));
    QCOMPARE(focused()->window(), comments);
    press(Qt::Key_Tab);   // into the text, and Esc still closes
    QCOMPARE(focused()->objectName(), QString("Memo1"));
    press(Qt::Key_Escape);
    QVERIFY(!comments->isVisible());
    WAIT_UNTIL_EQUAL(QApplication::activeWindow(), test);
    QCOMPARE(focused(), control(test, "Edit3"));
    press(Qt::Key_F10, Qt::ShiftModifier);
    WAIT_UNTIL_EQUAL(QApplication::activeWindow(), comments);
    press(Qt::Key_Escape);
    WAIT_UNTIL_EQUAL(QApplication::activeWindow(), test);

    // The reminder and the reference.
    press(Qt::Key_F1);
    WAIT_UNTIL(windowtests::currentPopup());
    QTest::keyClick(windowtests::currentPopup(), Qt::Key_Escape);
    WAIT_UNTIL(!windowtests::currentPopup());
    WAIT_UNTIL_EQUAL(QApplication::activeWindow(), test);
    QVERIFY(tabTo(test, "Button3"));
    press(Qt::Key_Space);
    WAIT_UNTIL(windowtests::helpWindow() && windowtests::helpWindow()->isVisible());
    windowtests::helpWindow()->close();
    test->activateWindow();
    WAIT_UNTIL_EQUAL(QApplication::activeWindow(), test);

    // Work on errors.
    QVERIFY(tabTo(test, "Button2"));
    QWidget* errors = newTopLevel("Form2", [] { press(Qt::Key_Space); });
    QVERIFY(errors);
    WAIT_UNTIL_EQUAL(QApplication::activeWindow(), errors);
    const auto& training = data.lesson().training.blanks;
    for (int i = 0; i < int(training.size()); ++i) {
        QCOMPARE(focused()->objectName(), QStringLiteral("Edit%1").arg(i + 1));
        if (i == 0) {   // once wrong, then right
            type("?");
            press(Qt::Key_Return);
            QCOMPARE(control<widgets::Label>(errors, "Label12")->caption(), QString("Ошибка!"));
            press(Qt::Key_A, Qt::ControlModifier);
        }
        type(qUtf8Printable(training[i].key));
        press(Qt::Key_Return);
        QCOMPARE(control<widgets::Label>(errors, "Label12")->caption(), QString("Молодец!"));
    }
    const auto& controlSet = data.lesson().control.blanks;
    for (int i = 0; i < int(controlSet.size()); ++i) {
        QCOMPARE(focused()->objectName(), QStringLiteral("Edit%1").arg(i + 13));
        type(qUtf8Printable(controlSet[i].key));
        press(Qt::Key_Return);
    }
    QCOMPARE(focused()->objectName(), QString("Button1"));
    press(Qt::Key_Space);
    QCOMPARE(control<widgets::Label>(errors, "Label4")->caption(), QString("5"));
    QCOMPARE(focused(), control(errors, "Button2"));   // the next enabled button
    // A control blank's explanation, by the menu key.
    QVERIFY(tabTo(errors, "Edit15"));
    press(Qt::Key_Menu);
    QCOMPARE(control<widgets::Memo>(errors, "Memo1")->toPlainText(),
             controlSet[2].explanation);
    test->close();
}

void TestKeyboardWalk::ruletest()
{
    ruletest::Program program(ruletesttests::fixture());
    program.start();
    QWidget* questions = program.questionWindow();
    WAIT_UNTIL_EQUAL(QApplication::activeWindow(), questions);
    QCOMPARE(focused()->objectName(), QString("CheckBox1"));   // the first option

    // Tick the first right option and one wrong one, each found by Tab.
    for (const char* option : {"CheckBox2", "CheckBox1"}) {
        QVERIFY(tabTo(questions, option));
        press(Qt::Key_Space);
        QVERIFY(control<QCheckBox>(questions, option)->isChecked());
    }
    QVERIFY(tabTo(questions, "Button4"));   // the lower "Готово"
    press(Qt::Key_Space);
    QWidget* result = program.resultWindow();
    WAIT_UNTIL_EQUAL(QApplication::activeWindow(), result);
    press(Qt::Key_Return);   // OK
    QVERIFY(!result->isVisible());
    WAIT_UNTIL_EQUAL(QApplication::activeWindow(), questions);
    QCOMPARE(focused(), control(questions, "Button3"));   // "Результат", not "Выход"
    QVERIFY(tabTo(questions, "Button2"));   // "Помощь"
    press(Qt::Key_Space);
    QVERIFY(tabTo(questions, "Button3"));   // "Результат"
    press(Qt::Key_Space);
    WAIT_UNTIL_EQUAL(QApplication::activeWindow(), result);
    press(Qt::Key_Return);
    WAIT_UNTIL_EQUAL(QApplication::activeWindow(), questions);
    // Alt+В: "Выход", pressed as a mnemonic presses a button, after a moment.
    QTest::sendKeyEvent(QTest::Click, questions, Qt::Key(0x0412), QStringLiteral("в"), Qt::AltModifier);
    WAIT_UNTIL(!questions->isVisible());
}

WINDOW_TEST_MAIN(TestKeyboardWalk)
#include "tst_keyboardwalk.moc"
