// SPDX-License-Identifier: GPL-3.0-or-later
// The test window: start state, the Enter chain, the check and its review state,
// comments, help, and what happens when data files are missing.
#include "hangbound.h"
#include "drillfixture.h"
#include "drillwindows.h"
#include "input.h"
#include "testmain.h"
#include "windowtesting.h"

#include "windows/commentwindow.h"
#include "windows/workonerrorswindow.h"
#include "windows/testwindow.h"
#include "windows/lessontext.h"

#include "model/drillrules.h"

#include "widgets/blankedit.h"
#include "widgets/colours.h"
#include "widgets/desktop.h"
#include "widgets/fonts.h"
#include "widgets/label.h"
#include "widgets/memo.h"
#include "widgets/picturebox.h"
#include "help/helpviewer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

using namespace widgets;
using namespace core;
using namespace punctdrill;
using namespace windowtests;

namespace {

// The test window, with its comment window, on the fixture's model.
struct Drill {
    explicit Drill(DrillFixture& data) : lesson(data.lesson()), test(data.model, &comments) {}

    const Lesson& lesson;
    CommentWindow comments;
    TestWindow test;

    // The answer key and the blank count of the fixture's lesson.
    QStringList key() const { return keyRowsOf(lesson.test); }
    int blankCount() const { return int(lesson.test.blanks.size()); }

    QPushButton* button(const char* name) { return control<QPushButton>(&test, name); }
    QString caption(const char* name) { return control<Label>(&test, name)->caption(); }
    PictureBox* picture() { return control<PictureBox>(&test, "Image1"); }
    BlankEdit* blank(int n) { return drilltests::testBlank(&test, n); }
    Memo* memo() { return control<Memo>(&comments, "Memo1"); }
    bool isRed(int n) { return colourOf(blank(n)) == toQColor(Colour::Red); }

    void fill(const QStringList& texts)
    {
        for (int n = 1; n <= texts.size(); ++n)
            blank(n)->setText(texts.at(n - 1));
    }

};

using testsupport::pressEnter;
using testsupport::typeText;

} // namespace

class TestTestWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QApplication::closeAllWindows(); }

    void startState();
    void enterChain();
    void tabOrder();
    void check_data();
    void check();
    void firstWrongBlankInView_data();
    void firstWrongBlankInView();
    void reviewStateIsFinal();
    void comments();
    void commentWindowClosesOnAnyCharacter_data();
    void commentWindowClosesOnAnyCharacter();
    void missingCommentFile();
    void startedWithoutData();
    void gradePictureMissing();
    void workOnErrorsWindows();
    void help();
    void lessonOfAnotherShape();
};

void TestTestWindow::startState()
{
    DrillFixture data;
    data.allPictures();
    Drill d(data);
    QVERIFY(showActive(&d.test));

    QCOMPARE(d.test.objectName(), QString("Form1"));
    QCOMPARE(d.test.windowTitle(), QString("Знаки препинания в бессоюзном сложном предложении"));
    for (int n = 1; n <= d.blankCount(); ++n) {
        QCOMPARE(d.blank(n)->text(), QString("_"));
        QCOMPARE(colourOf(d.blank(n)), toQColor(Colour::Window));
        QVERIFY(!d.blank(n)->accessibleName().isEmpty());
    }
    QCOMPARE(d.caption("Label1"), QString("0"));
    QCOMPARE(d.caption("Label4"), QString("0"));
    QCOMPARE(d.picture()->source(), QString("img/im0.bmp"));
    QVERIFY(data.reports.isEmpty());

    QCOMPARE(QApplication::focusWidget(), d.blank(1));
    QCOMPARE(d.blank(1)->selectedText(), QString("_"));
    typeText(d.blank(1), ";");
    QCOMPARE(d.blank(1)->text(), QString(";"));
}

void TestTestWindow::enterChain()
{
    DrillFixture data;
    data.allPictures();
    Drill d(data);
    QVERIFY(showActive(&d.test));

    for (int n = 1; n < d.blankCount(); ++n) {
        QCOMPARE(QApplication::focusWidget(), d.blank(n));
        typeText(d.blank(n), d.key().at(n - 1));
        pressEnter(d.blank(n));
        QCOMPARE(d.blank(n)->text(), d.key().at(n - 1));   // Enter never reaches the text
        QCOMPARE(QApplication::focusWidget(), d.blank(n + 1));
        QCOMPARE(d.blank(n + 1)->selectedText(), QString("_"));
    }
    typeText(d.blank(d.blankCount()), ":");
    pressEnter(d.blank(d.blankCount()));
    QCOMPARE(QApplication::focusWidget(), d.button("Button1"));

    pressEnter(d.button("Button1"));   // a second Enter runs the check
    QVERIFY(!d.button("Button1")->isEnabled());
    // No blank is open to a stray key: the next step has the focus, Enter opens it.
    QCOMPARE(QApplication::focusWidget(), d.button("Button2"));
    QCOMPARE(d.caption("Label1"), QString("0"));
    QCOMPARE(d.caption("Label4"), QString("5"));

    // A click places the caret, on either side of the placeholder; a typed sign
    // then replaces the placeholder all the same.
    for (const int x : {1, 12}) {
        d.blank(3)->setText("_");
        QTest::mouseClick(d.blank(3), Qt::LeftButton, {}, QPoint(x, 10));
        QCOMPARE(QApplication::focusWidget(), d.blank(3));
        QVERIFY(d.blank(3)->selectedText().isEmpty());
        typeText(d.blank(3), ",");
        QCOMPARE(d.blank(3)->text(), QString(","));
    }
}

void TestTestWindow::tabOrder()
{
    DrillFixture data;
    data.allPictures();
    Drill d(data);
    QVERIFY(showActive(&d.test));

    QList<QWidget*> expected{d.button("Button1")};
    for (int n = 1; n <= d.blankCount(); ++n)
        expected << d.blank(n);
    expected << d.button("Button2") << d.button("Button3") << d.button("Button1");

    d.button("Button1")->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected.at(i));
        if (auto* edit = qobject_cast<BlankEdit*>(expected.at(i)))
            QCOMPARE(edit->selectedText(), edit->text());
    }
}

void TestTestWindow::check_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<bool>>("red");
    QTest::addColumn<QString>("errors");
    QTest::addColumn<QString>("grade");

    const QStringList key = keyRowsOf(drilltests::fixtureLesson().test);
    const int n = int(key.size());
    QTest::newRow("all untouched") << QStringList(n, "_") << QList<bool>(n, true) << QString::number(n) << "2";
    QTest::newRow("all right") << key << QList<bool>(n, false) << "0" << "5";

    QStringList mixed = key;
    mixed[0] = "_;";                   // right: the sign beside the placeholder
    mixed[2] = " " + key.at(2) + key.at(2);   // right: a space and the sign twice
    mixed[3] = ",;:-";                 // wrong: every sign at once
    mixed[1] = ",";                    // wrong
    mixed[4] = QString(QChar(0x2014)); // wrong: an em dash is not the key's hyphen
    mixed[9] = "";                     // wrong
    QList<bool> mixedRed(n, false);
    mixedRed[1] = mixedRed[3] = mixedRed[4] = mixedRed[9] = true;
    QTest::newRow("four wrong") << mixed << mixedRed << "4" << "3";
    QTest::newRow("every sign in every blank") << QStringList(n, ",;:-") << QList<bool>(n, true)
                                               << QString::number(n) << "2";

    QStringList one = key;
    one[6] = "_";
    QList<bool> oneRed(n, false);
    oneRed[6] = true;
    QTest::newRow("one wrong") << one << oneRed << "1" << "4";
}

void TestTestWindow::check()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<bool>, red);
    QFETCH(QString, errors);
    QFETCH(QString, grade);

    DrillFixture data;
    data.allPictures();
    Drill d(data);
    d.fill(texts);
    d.button("Button1")->click();

    for (int n = 1; n <= d.blankCount(); ++n)
        QCOMPARE(d.isRed(n), red.at(n - 1));
    QCOMPARE(d.caption("Label1"), errors);
    QCOMPARE(d.caption("Label4"), grade);
    QCOMPARE(d.picture()->source(), QString("img/im%1.bmp").arg(grade));
    QVERIFY(!d.button("Button1")->isEnabled());
    QVERIFY(data.reports.isEmpty());
}

void TestTestWindow::firstWrongBlankInView_data()
{
    QTest::addColumn<QList<int>>("wrong");   // the blanks answered wrong
    QTest::addColumn<bool>("hiddenBefore");  // the first of them out of view before the check
    QTest::newRow("the first and the last") << QList<int>{1, 10} << true;
    QTest::newRow("the second and the eighth") << QList<int>{2, 8} << true;
    QTest::newRow("only the last, in view already") << QList<int>{10} << false;
    QTest::newRow("none wrong") << QList<int>{} << false;
}

// Answered blank by blank with Enter, the text stands scrolled to the last
// blank; the check brings the first wrong one into view and moves nothing when
// it is in view already or none is wrong. The focus goes on as designed.
void TestTestWindow::firstWrongBlankInView()
{
    QFETCH(QList<int>, wrong);
    QFETCH(bool, hiddenBefore);
    DrillFixture data;
    data.allPictures();
    Drill d(data);
    QVERIFY(showActive(&d.test));
    QStringList answers = d.key();
    for (int n : wrong)
        answers[n - 1] = "?";
    for (int n = 1; n <= d.blankCount(); ++n) {
        d.blank(n)->setText(answers.at(n - 1));
        pressEnter(d.blank(n));
    }
    QCOMPARE(QApplication::focusWidget(), d.button("Button1"));
    const QScrollBar* bar = d.test.text()->verticalScrollBar();
    const int before = bar->value();
    QVERIFY(before > 0);
    if (!wrong.isEmpty())
        QCOMPARE(!wholeInView(d.blank(wrong.first())), hiddenBefore);

    pressEnter(d.button("Button1"));
    QVERIFY(!d.button("Button1")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), d.button("Button2"));
    if (!wrong.isEmpty())
        QVERIFY2(wholeInView(d.blank(wrong.first())), qPrintable(d.blank(wrong.first())->objectName()));
    if (!hiddenBefore)
        QCOMPARE(bar->value(), before);
}

void TestTestWindow::reviewStateIsFinal()
{
    DrillFixture data;
    data.allPictures();
    Drill d(data);
    QVERIFY(showActive(&d.test));
    d.button("Button1")->click();
    QCOMPARE(d.caption("Label1"), QString::number(d.blankCount()));

    // Corrections after the check change nothing, and the check cannot run again.
    d.fill(d.key());
    d.button("Button1")->click();
    QVERIFY(d.isRed(1));
    QCOMPARE(d.caption("Label1"), QString::number(d.blankCount()));

    // Enter in the last blank asks for the disabled button: quietly ignored.
    d.blank(d.blankCount())->setFocus();
    pressEnter(d.blank(d.blankCount()));
    QCOMPARE(QApplication::focusWidget(), d.blank(d.blankCount()));
    QVERIFY(data.reports.isEmpty());
}

void TestTestWindow::comments()
{
    DrillFixture data;
    data.allPictures();
    data.text("text/k3.txt", "Третий комментарий.\r\nВторая строка\rтретья\nчетвёртая\r\n");
    data.text("text/k7.txt", "Седьмой.");
    Drill d(data);
    QVERIFY(showActive(&d.test));

    QTest::mouseDClick(d.blank(3), Qt::LeftButton);
    QVERIFY(!d.comments.isVisible());   // nothing before the check

    d.button("Button1")->click();
    QVERIFY(d.isRed(3));
    QTest::mouseDClick(d.blank(3), Qt::LeftButton);
    QVERIFY(d.comments.isVisible());
    QCOMPARE(memoLines(d.memo()),
             (QStringList{"Третий комментарий.", "Вторая строка", "третья", "четвёртая"}));

    // Centred on the desktop.
    const QRect desk = d.comments.screen()->geometry();
    const QRect frame = d.comments.frameGeometry();
    QVERIFY(qAbs(frame.center().x() - desk.center().x()) <= FrameWidth);
    QVERIFY(qAbs(frame.center().y() - desk.center().y()) <= FrameHeight);

    // The pupil may edit the text; the next comment, shorter, replaces it all.
    d.memo()->appendPlainText("пометка ученика");
    QTest::mouseDClick(d.blank(7), Qt::LeftButton);
    QVERIFY(d.comments.isVisible());
    QCOMPARE(d.memo()->toPlainText(), QString("Седьмой."));

    // A right blank has its comment too.
    d.fill(d.key());   // colours stay: the check does not run again
    data.text("text/k1.txt", "Первый.");
    QTest::mouseDClick(d.blank(1), Qt::LeftButton);
    QCOMPARE(d.memo()->toPlainText(), QString("Первый."));

    control<QPushButton>(&d.comments, "Button1")->click();
    QVERIFY(!d.comments.isVisible());
    QVERIFY(data.reports.isEmpty());
}

void TestTestWindow::commentWindowClosesOnAnyCharacter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r";
    QTest::newRow("Esc") << int(Qt::Key_Escape) << "\x1b";
    QTest::newRow("Space") << int(Qt::Key_Space) << " ";
    QTest::newRow("letter") << int(Qt::Key_unknown) << "ж";
}

void TestTestWindow::commentWindowClosesOnAnyCharacter()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    DrillFixture data;
    data.text("text/k1.txt", "Комментарий.");
    CommentWindow comments;
    QCOMPARE(comments.windowFlags() & Qt::WindowCloseButtonHint, Qt::WindowFlags());
    comments.showComment("text/k1.txt");
    comments.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&comments));
    auto* close = control<QPushButton>(&comments, "Button1");
    QCOMPARE(QApplication::focusWidget(), close);

    QTest::sendKeyEvent(QTest::Click, close, Qt::Key(key), text, Qt::NoModifier);
    QVERIFY(!comments.isVisible());
    QCOMPARE(control<Memo>(&comments, "Memo1")->toPlainText(), QString("Комментарий."));   // kept for next time
}

void TestTestWindow::missingCommentFile()
{
    DrillFixture data;
    data.allPictures();
    data.text("text/k2.txt", "Второй.");
    Drill d(data);
    d.button("Button1")->click();

    QTest::mouseDClick(d.blank(5), Qt::LeftButton);
    QVERIFY(d.comments.isVisible());            // shown first, then reported
    QVERIFY(d.memo()->toPlainText().isEmpty());
    QCOMPARE(data.reports.size(), 1);
    QVERIFY(data.reports.first().contains("text/k5.txt"));

    QTest::mouseDClick(d.blank(2), Qt::LeftButton);
    QCOMPARE(d.memo()->toPlainText(), QString("Второй."));
    QTest::mouseDClick(d.blank(5), Qt::LeftButton);
    QCOMPARE(d.memo()->toPlainText(), QString("Второй."));   // earlier text stays
    QCOMPARE(data.reports.size(), 2);
}

void TestTestWindow::startedWithoutData()
{
    DrillFixture data;   // no img, no text
    Drill d(data);
    QCOMPARE(data.reports.size(), 1);
    QVERIFY(data.reports.at(0).contains("img/im0.bmp"));
    QVERIFY(d.picture()->picture().isNull());

    QVERIFY(showActive(&d.test));
    QCOMPARE(QApplication::focusWidget(), d.button("Button1"));

    pressEnter(d.button("Button1"));   // the check stops at its picture
    QCOMPARE(data.reports.size(), 2);
    QVERIFY(data.reports.at(1).contains("img/im2.bmp"));
    QCOMPARE(d.caption("Label1"), QString::number(d.blankCount()));
    QCOMPARE(d.caption("Label4"), QString("2"));
    QVERIFY(d.button("Button1")->isEnabled());

    QTest::mouseDClick(d.blank(1), Qt::LeftButton);   // still answering: no comment
    QVERIFY(!d.comments.isVisible());
    QCOMPARE(data.reports.size(), 2);
}

void TestTestWindow::gradePictureMissing()
{
    DrillFixture data;
    data.allPictures();
    data.remove("img/im3.bmp");
    Drill d(data);
    QStringList three = d.key();
    three[0] = three[1] = three[2] = "_";
    d.fill(three);
    d.button("Button1")->click();

    QCOMPARE(data.reports.size(), 1);
    QVERIFY(data.reports.first().contains("img/im3.bmp"));
    QCOMPARE(d.caption("Label1"), QString("3"));
    QCOMPARE(d.caption("Label4"), QString("3"));
    QCOMPARE(d.picture()->source(), QString("img/im0.bmp"));
    QVERIFY(d.button("Button1")->isEnabled());
    QTest::mouseDClick(d.blank(1), Qt::LeftButton);
    QVERIFY(!d.comments.isVisible());

    // With the picture back, a second press repeats the whole check.
    data.picture("img/im3.bmp");
    d.blank(1)->setText(";");
    d.button("Button1")->click();
    QCOMPARE(d.caption("Label1"), QString("2"));
    QCOMPARE(d.picture()->source(), QString("img/im4.bmp"));
    QVERIFY(!d.isRed(1));
    QVERIFY(!d.button("Button1")->isEnabled());
}

void TestTestWindow::workOnErrorsWindows()
{
    DrillFixture data;
    data.allPictures();
    Drill d(data);

    QWidget* before = newTopLevel("Form2", [&] { d.button("Button2")->click(); });
    QVERIFY(before && before->isVisible());
    QCOMPARE(control<Label>(before, "Label2")->caption(), QString("0"));
    const QRect desk = before->screen()->geometry();
    QVERIFY(qAbs(before->frameGeometry().center().x() - desk.center().x()) <= FrameWidth);

    d.fill(d.key());
    d.blank(1)->setText("_");
    d.button("Button1")->click();
    QWidget* after = newTopLevel("Form2", [&] { d.button("Button2")->click(); });
    QVERIFY(after != before && after->isVisible());
    QCOMPARE(control<Label>(after, "Label2")->caption(), QString("4"));
    QCOMPARE(control<Label>(before, "Label2")->caption(), QString("0"));   // not updated

    // Without pictures the window is still opened and given its result.
    data.remove("img/rno.bmp");
    QWidget* without = newTopLevel("Form2", [&] { d.button("Button2")->click(); });
    QVERIFY(data.reports.last().contains("img/rno.bmp"));
    QVERIFY(without && without->isVisible());
    QCOMPARE(control<Label>(without, "Label2")->caption(), QString("4"));
}

void TestTestWindow::help()
{
    DrillFixture data;
    data.allPictures();
    data.utf8("QORT.hlp", "[topic 1] Коротко\nЧетыре знака.\n[topic 5] Справочник\nВсе правила.\n");
    // The help engine reports through the one error report, as the window does.
    const QStringList& helpReports = data.reports;
    Drill d(data);
    QVERIFY(showActive(&d.test));

    // F1 anywhere in the window: topic 1 as a pop-up at the client's top-left.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QWidget* popup = windowtests::currentPopup();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(popup->pos(), d.test.mapToGlobal(QPoint(0, 0)));
    QTest::keyClick(popup, Qt::Key_Escape);
    WAIT_UNTIL(!windowtests::currentPopup() || !windowtests::currentPopup()->isVisible());

    d.button("Button3")->click();
    QVERIFY(windowtests::helpWindow() && windowtests::helpWindow()->isVisible());
    QVERIFY(windowtests::helpWindow()->windowTitle().contains("Справочник"));

    // Also in the review state.
    d.button("Button1")->click();
    windowtests::helpWindow()->hide();
    d.button("Button3")->click();
    QVERIFY(windowtests::helpWindow()->isVisible());
    windowtests::helpWindow()->hide();
    d.test.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d.test));
    QTest::keyClick(d.blank(4), Qt::Key_F1);
    QVERIFY(windowtests::currentPopup() && windowtests::currentPopup()->isVisible());
    QCOMPARE(windowtests::currentPopup()->pos(), d.test.mapToGlobal(QPoint(0, 0)));
    QTest::keyClick(windowtests::currentPopup(), Qt::Key_Escape);
    QVERIFY(helpReports.isEmpty());

    // A missing help file is the help engine's report; the window is untouched.
    data.remove("QORT.hlp");
    d.button("Button3")->click();
    QCOMPARE(helpReports.size(), 1);
    QVERIFY(helpReports.first().contains("QORT.hlp", Qt::CaseInsensitive));
}

// A lesson of another shape works end to end: its lines from the top of the
// text area, which scrolls, each blank in its gap, the check with the lesson's
// own grade bands, comments k1-k12, and work on errors with its own sets (more
// training blanks than the designed twelve, fewer control blanks).
void TestTestWindow::lessonOfAnotherShape()
{
    DrillFixture data("lesson-12");
    data.allPictures();
    data.lessonComments();
    for (int n = 13; n <= 15; ++n)   // number pictures beyond the shipped twelve
        data.picture(QString("img/%1.bmp").arg(n));
    const Exercise& test = data.lesson().test;
    QCOMPARE(test.lines.size(), 13);
    Drill d(data);
    QCOMPARE(d.blankCount(), 12);
    QVERIFY(showActive(&d.test));

    LessonText* area = d.test.text();
    QCOMPARE(area, control<QScrollArea>(&d.test, "ScrollBox1"));
    QCOMPARE(area->lineCount(), test.lines.size());
    for (int k = 0; k < area->lineCount(); ++k) {
        const Label* line = area->line(k);
        QCOMPARE(line->parentWidget(), area->widget());
        QCOMPARE(line->caption(), test.lines[k]);
        QVERIFY(k == 0 || line->y() >= area->line(k - 1)->y() + area->line(k - 1)->fontMetrics().height());
    }
    for (const ExerciseBlank& b : test.blanks) {
        BlankEdit* blank = d.blank(b.number);
        const Label* line = area->line(b.line);
        QCOMPARE(blank->parentWidget(), area->widget());
        const GapSpan gap = gapSpan(line->fontMetrics(), line->caption(), b);
        QVERIFY2(blank->x() >= line->x() + gap.left && blank->x() + blank->width() <= line->x() + gap.right,
                 qPrintable(drilltests::blankName(b.number)));
        QVERIFY(qAbs(blank->y() - line->y()) <= 4);
    }
    // The last blank lies below the text area's designed height: the area scrolls to it.
    QVERIFY(area->widget()->height() > area->viewport()->height());
    for (int n = 1; n < d.blankCount(); ++n)
        pressEnter(d.blank(n));
    QCOMPARE(QApplication::focusWidget(), d.blank(d.blankCount()));
    QVERIFY(area->verticalScrollBar()->value() > 0);

    // Three wrong: the lesson's bands (0 3 5) give a "4", the designed ones a "3".
    QStringList answers = d.key();
    answers[0] = answers[10] = answers[11] = "?";
    d.fill(answers);
    d.button("Button1")->click();
    QVERIFY(d.isRed(1) && d.isRed(11) && d.isRed(12) && !d.isRed(2));
    QCOMPARE(d.caption("Label1"), QString("3"));
    QCOMPARE(d.caption("Label4"), QString("4"));

    for (int n : {1, 11, 12}) {
        QTest::mouseDClick(d.blank(n), Qt::LeftButton);
        QCOMPARE(memoLines(d.memo()), data.lessonComment(n).remove('\r').split('\n', Qt::SkipEmptyParts));
    }
    control<QPushButton>(&d.comments, "Button1")->click();

    // Work on errors: the grade is the initial result; the training and control
    // sets are the lesson's, graded by the control set's own bands (0 1 2).
    QWidget* errors = newTopLevel("Form2", [&] { d.button("Button2")->click(); });
    QVERIFY(errors);
    QCOMPARE(control<Label>(errors, "Label2")->caption(), QString("4"));
    const Exercise& controlSet = data.lesson().control;
    const int lastTraining = int(data.lesson().training.blanks.size());
    QCOMPARE(controlSet.blanks.front().number, lastTraining + 1);
    // A slot per training blank, three in a row; the control part moves below the last row.
    auto* lastSlot = control<PictureBox>(errors, QString("Image%1").arg(lastTraining + 1));
    QVERIFY(!errors->findChild<QWidget*>(QString("Image%1").arg(lastTraining + 2)));
    QCOMPARE(lastSlot->geometry(), control<PictureBox>(errors, "Image2")->geometry().translated(
                                       (lastTraining - 1) % 3 * 72, (lastTraining - 1) / 3 * 72));
    const int controlTop = control<Label>(errors, "Label7")->y();
    QVERIFY2(controlTop > lastSlot->geometry().bottom(),
             qPrintable(QString("control part at %1, slot %2").arg(controlTop).arg(lastSlot->geometry().bottom())));
    QCOMPARE(static_cast<WorkOnErrorsWindow*>(errors)->controlText()->blankCount(), controlSet.blanks.size());
    for (const ExerciseBlank& b : controlSet.blanks)
        drilltests::errorsBlank(static_cast<WorkOnErrorsWindow*>(errors), b.number)
            ->setText(b.number == controlSet.blanks.front().number ? "?" : b.key);
    control<QPushButton>(errors, "Button1")->click();
    QCOMPARE(control<Label>(errors, "Label9")->caption(), QString("1"));
    QCOMPARE(control<Label>(errors, "Label4")->caption(), QString("4"));
    QVERIFY(data.reports.isEmpty());
}

WINDOW_TEST_MAIN(TestTestWindow)
#include "tst_testwindow.moc"
