// SPDX-License-Identifier: GPL-3.0-or-later
// Every blank of both drill windows lies over its gap, so that the sentence reads
// through it, measured with the labels' own fonts by the windows' own gap rule;
// and a changed sentence moves its blanks with their gaps.
#include "windowtesting.h"
#include "hangbound.h"
#include "testmain.h"

#include "windows/lessontext.h"
#include "windows/testwindow.h"
#include "windows/workonerrorswindow.h"

#include "drilllesson.h"
#include "drillwindows.h"

#include "widgets/blankedit.h"
#include "widgets/fonts.h"
#include "widgets/formbuilder.h"
#include "widgets/label.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>
#include <memory>

using namespace widgets;
using namespace core;
using namespace punctdrill;
using namespace windowtests;

namespace {

// The set of the fixture lesson whose blank EditN a window shows, and the
// blank's place in it.
const Exercise& exerciseOf(bool inTestWindow, int n)
{
    const Lesson& lesson = drilltests::fixtureLesson();
    return inTestWindow ? lesson.test : n <= lesson.training.blanks.size() ? lesson.training : lesson.control;
}
qsizetype indexIn(bool inTestWindow, int n)
{
    return n - exerciseOf(inTestWindow, n).blanks.front().number;
}

// The lines of a built lesson text that the pupil cannot see whole: words or
// blanks past the box's right edge, or a wrapping line with rows below its
// label. As file lines of the set.
QList<int> seenTooWide(const LessonText* text, const Exercise& set)
{
    const int room = text->width() - 2 * text->frameWidth();
    QList<int> reach;
    QList<bool> cut;
    for (qsizetype k = 0; k < text->lineCount(); ++k) {
        const Label* label = text->line(k);
        const QFontMetrics metrics(label->font());
        int words = metrics.horizontalAdvance(label->caption().trimmed());
        bool below = false;
        if (label->wordWrap()) {
            words = std::min(words, label->width());
            below = metrics.boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, label->caption())
                        .height() > label->height();
        }
        reach << label->x() + words;
        cut << below;
    }
    for (qsizetype i = 0; i < text->blankCount(); ++i)
        reach[set.blanks[i].line] = std::max(reach[set.blanks[i].line], text->blank(i)->geometry().right() + 1);
    QList<int> lines;
    for (qsizetype k = 0; k < reach.size(); ++k)
        if (cut[k] || reach[k] > room)
            lines << set.lineNumbers[k];
    return lines;
}

enum class InWindow { Test, Training, Control };

} // namespace

class TestBlankLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void blankOverGap_data();
    void blankOverGap();
    void blankNames_data();
    void blankNames();
    void changedSentenceMovesItsBlank();
    void linesTooWide_data();
    void linesTooWide();
    void firstScreenFirst();

private:
    DrillModel m_model{drilltests::fixtureLesson()};
    std::unique_ptr<TestWindow> m_test;
    std::unique_ptr<WorkOnErrorsWindow> m_workOnErrors;
};

void TestBlankLayout::initTestCase()
{
    ReportRecorder noPictures;   // no pictures needed here
    m_test = std::make_unique<TestWindow>(m_model);
    m_workOnErrors = std::make_unique<WorkOnErrorsWindow>(m_model.startWorkOnErrors());
    // The layout was designed for Times New Roman; its metric twin must be used.
    QCOMPARE(QFontInfo(control<Label>(m_test.get(), "Label9")->font()).family(),
             QString("Liberation Serif"));
}

void TestBlankLayout::blankOverGap_data()
{
    QTest::addColumn<bool>("inTestWindow");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("word");     // the text before the gap ends with it
    QTest::addColumn<QString>("spoken");   // the whole word a screen reader names
    QTest::addColumn<int>("designedLeft");
    const struct Row {
        bool test;
        int n;
        const char* line;
        const char* word;
        const char* spoken;
        int left;
    } rows[] = {
        {true, 1, "Label9", "мраком", "мраком", 272},          {true, 2, "Label10", "знала", "знала", 440},
        {true, 3, "Label12", "ветер", "ветер", 272},           {true, 4, "Label13", "жизни", "жизни", 184},
        {true, 5, "Label14", "траву", "траву", 232},           {true, 6, "Label15", "дорожке", "дорожке", 432},
        {true, 7, "Label23", "ветер", "ветер", 112},           {true, 8, "Label18", "наступление", "наступление", 280},
        {true, 9, "Label20", "то", "то", 184},                 {true, 10, "Label21", "Осьминогов", "Осьминогов", 112},
        {false, 1, "Label14", "гудит", "гудит", 72},           {false, 2, "Label14", "порхают", "порхают", 232},
        {false, 3, "Label16", "одним", "одним", 200},          {false, 4, "Label17", "листья", "листья", 72},
        {false, 5, "Label18", "сучок", "сучок", 112},          {false, 6, "Label18", "и", "и", 152},
        {false, 7, "Label18", "ветви", "ветви", 328},          {false, 8, "Label19", "аллеи", "аллеи", 112},
        {false, 9, "Label20", "я", "я", 248},                  {false, 10, "Label21", "средь", "средь", 56},
        {false, 11, "Label21", "мысль", "мысль", 432},         {false, 12, "Label22", "мысль", "мысль", 152},
        {false, 13, "Label25", "Художник", "Художник", 96},    {false, 14, "Label25", "среды", "среды", 296},
        {false, 15, "Label26", "ему", "ему", 400},             {false, 16, "Label27", "Месяц", "Месяц", 256},
        {false, 17, "Label28", "небе", "небе", 192},           {false, 18, "Label29", "запел", "запел", 256},
        {false, 19, "Label30", "светило", "светило", 224},     {false, 20, "Label31", "сделано", "сделано", 336},
        {false, 21, "Label33", "неет", "темнеет", 48},         {false, 22, "Label34", "корням", "корням", 80},
    };
    for (const Row& r : rows)
        QTest::addRow("%s Edit%d", r.test ? "test" : "work on errors", r.n)
            << r.test << r.n << QString(r.line) << QString(r.word) << QString(r.spoken) << r.left;
}

void TestBlankLayout::blankOverGap()
{
    QFETCH(bool, inTestWindow);
    QFETCH(int, n);
    QFETCH(QString, line);
    QFETCH(QString, word);
    QFETCH(QString, spoken);
    QFETCH(int, designedLeft);

    const QWidget* window = inTestWindow ? static_cast<QWidget*>(m_test.get()) : m_workOnErrors.get();
    auto* label = control<Label>(window, line);   // the blank's line by its designed name
    BlankEdit* blank = inTestWindow ? drilltests::testBlank(m_test.get(), n)
                                    : drilltests::errorsBlank(m_workOnErrors.get(), n);
    QCOMPARE(blank->objectName(), drilltests::blankName(n));
    const Exercise& exercise = exerciseOf(inTestWindow, n);
    const ExerciseBlank& entry = exercise.blanks[indexIn(inTestWindow, n)];
    QCOMPARE(blank->parentWidget(), label->parentWidget());

    const QString text = label->caption();
    QCOMPARE(text, exercise.lines[entry.line]);
    QVERIFY2(text.left(entry.gapFrom).trimmed().endsWith(word), "the gap follows another word");
    if (entry.isAfterLineEnd())
        QCOMPARE(entry.gapFrom, text.size());
    else
        QVERIFY2(entry.gapTo - entry.gapFrom >= 4, "a gap is four spaces or more");

    const QFontMetrics metrics(label->font());
    const GapSpan gap = gapSpan(metrics, text, entry);
    // The text before the gap stays on the label's first line.
    QVERIFY2(gap.left <= label->width(), "the line wraps before its gap");
    const QString where = QString("gap [%1, %2), blank [%3, %4)")
                              .arg(label->x() + gap.left).arg(label->x() + gap.right)
                              .arg(blank->x()).arg(blank->x() + blank->width());
    QVERIFY2(blank->x() >= label->x() + gap.left, qPrintable(where));
    QVERIFY2(blank->x() + blank->width() <= label->x() + gap.right, qPrintable(where));
    // Close to where it was designed, and on the line's text vertically.
    QVERIFY2(qAbs(blank->x() - designedLeft) <= 8, qPrintable(where));
    QVERIFY(blank->y() <= label->y() && label->y() - blank->y() <= 4);
    QVERIFY(blank->y() + blank->height() >= label->y() + metrics.ascent());
    // Named by its number and the whole word before it (blankNames).
    QVERIFY2(blank->accessibleName().startsWith(QString("Пропуск %1 ").arg(n)), qPrintable(blank->accessibleName()));
    QVERIFY2(blank->accessibleName().contains("«" + spoken + "»"), qPrintable(blank->accessibleName()));
    // Described by its sign in words and the words of its sentence around it,
    // the word before it just before its mark.
    QVERIFY2(blank->accessibleDescription().startsWith("знака нет. "), qPrintable(blank->accessibleDescription()));
    QVERIFY2(blank->accessibleDescription().contains(entry.wordBefore + " …"),
             qPrintable(blank->accessibleDescription()));
}

void TestBlankLayout::blankNames_data()
{
    QTest::addColumn<bool>("inTestWindow");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("name");
    // Its place among the blanks of its set; a set numbered on from an earlier
    // one tells its own count apart.
    QTest::newRow("test, first") << true << 1 << "Пропуск 1 из 10 после слова «мраком»";
    QTest::newRow("training, last") << false << 12 << "Пропуск 12 из 12 после слова «мысль»";
    QTest::newRow("control, first") << false << 13 << "Пропуск 13 после слова «Художник», 1 из 10";
    QTest::newRow("control, last") << false << 22 << "Пропуск 22 после слова «корням», 10 из 10";
}

void TestBlankLayout::blankNames()
{
    QFETCH(bool, inTestWindow);
    QFETCH(int, n);
    QFETCH(QString, name);
    const BlankEdit* blank = inTestWindow ? drilltests::testBlank(m_test.get(), n)
                                          : drilltests::errorsBlank(m_workOnErrors.get(), n);
    QCOMPARE(blank->accessibleName(), name);
}

// A word added before a blank widens the text before the gap: the blank follows
// its gap, and stays on its line. A blank that reaches past its gap moves just
// far enough into it.
void TestBlankLayout::changedSentenceMovesItsBlank()
{
    constexpr FontSpec Text19 = {TimesNewRoman, 19, Regular, Colour::WindowText};
    const Exercise original{{"Кот не любит воды    он только боится её холода."},
                            {{4, 0, 17, 21, ":", "воды", {}, {}}}, {}, {}};
    const QFontMetrics metrics(pixelFont(TimesNewRoman, 19));
    const int designed = 8 + gapSpan(metrics, original.lines[0], original.blanks[0]).left + 1;
    // One designed line at the top 40, its blank designed into the gap after "воды".
    const LinePlace lines[] = {{"Label1", 40, 400, 21, NoFlags}};
    const BlankPlace blanks[] = {{designed, 40, 17, 25, Text19}};
    const SetPlaces places = {8, Text19, lines, 32, 2, blanks, Text19, 17};

    SetWork originalWork(original);
    const LessonText originalText(originalWork, places);
    QCOMPARE(originalText.blank(0)->pos(), QPoint(designed, 40));

    const Exercise changed{{"Кот очень не любит воды    он только боится её холода."},
                           {{4, 0, 23, 27, ":", "воды", {}, {}}}, {}, {}};
    SetWork changedWork(changed);
    const LessonText changedText(changedWork, places);
    const BlankEdit* blank = changedText.blank(0);
    const Label* line = changedText.line(0);
    const GapSpan gap = gapSpan(metrics, line->caption(), changed.blanks[0]);
    // The gap now lies wholly right of the designed place: the blank moved into it.
    QVERIFY(blank->x() >= line->x() + gap.left);
    QVERIFY(blank->x() + blank->width() <= line->x() + gap.right);
    QVERIFY(blank->x() >= designed + metrics.horizontalAdvance("очень"));
    QCOMPARE(blank->y(), 40);

    const GapSpan narrow{100, 128};
    QCOMPARE(blankLeftInGap(105, 17, narrow), 105);                  // inside: kept
    QCOMPARE(blankLeftInGap(115, 17, narrow), 128 - GapMargin - 17);  // past the end
    QCOMPARE(blankLeftInGap(90, 17, narrow), 100 + GapMargin);        // before the start
    QCOMPARE(blankLeftInGap(90, 17, GapSpan{100, 119}), 101);         // too narrow: centred
}

void TestBlankLayout::linesTooWide_data()
{
    QTest::addColumn<InWindow>("window");
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QList<int>>("tooWide");   // file lines

    // Words that end just inside the test window's text box, with no room
    // after them for a blank.
    const QFontMetrics metrics(pixelFont(TimesNewRoman, 19));
    QString nearEdge = QStringLiteral("Река текла и текла ");
    while (metrics.horizontalAdvance(nearEdge) <= 501 - 8 - 19)
        nearEdge += u'а';
    QVERIFY(8 + metrics.horizontalAdvance(nearEdge) <= 501);
    const QString tooLong = QStringLiteral("Река текла ").repeated(12);
    const QString first = QStringLiteral("Река [;] текла.");

    QTest::newRow("short lines fit") << InWindow::Test << QStringList{first, "Ночь была тёмная[;]"} << QList<int>{};
    QTest::newRow("words past the edge, after a comment line")
        << InWindow::Test << QStringList{"# урок", first, tooLong} << QList<int>{3};
    QTest::newRow("words just inside the edge") << InWindow::Test << QStringList{first, nearEdge} << QList<int>{};
    QTest::newRow("a blank after them past the edge")
        << InWindow::Test << QStringList{first, nearEdge + "[;]"} << QList<int>{2};
    QTest::newRow("a first line wrapping below its label")
        << InWindow::Test << QStringList{tooLong + "[;]"} << QList<int>{1};
    QStringList further(17, first);
    further << tooLong;
    QTest::newRow("a line after the designed ones") << InWindow::Test << further << QList<int>{18};
    QTest::newRow("training")
        << InWindow::Training << QStringList{first, "  1 подсказка: да", "  1 пояснение: да", tooLong} << QList<int>{4};
    QTest::newRow("control") << InWindow::Control << QStringList{first, "  13 пояснение: да", tooLong} << QList<int>{3};
}

// The lines the check and the start-up report name are those the pupil would
// see cut in the built window.
void TestBlankLayout::linesTooWide()
{
    QFETCH(InWindow, window);
    QFETCH(QStringList, file);
    QFETCH(QList<int>, tooWide);
    const SetKind kind = window == InWindow::Test       ? SetKind::Test
                         : window == InWindow::Training ? SetKind::Training
                                                        : SetKind::Control;
    QList<lesson::Problem> problems;
    const Exercise set = parseExercise("set.txt", file, kind, window == InWindow::Control ? 13 : 1, problems);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.value(0).toString()));

    Lesson lesson = drilltests::fixtureLesson();
    Exercise& replaced = window == InWindow::Test ? lesson.test : window == InWindow::Training ? lesson.training : lesson.control;
    replaced = set;
    const QList<qsizetype> found = window == InWindow::Test     ? TestWindow::linesTooWide(set)
                                   : window == InWindow::Training ? WorkOnErrorsWindow::trainingLinesTooWide(set)
                                                                  : WorkOnErrorsWindow::controlLinesTooWide(set);
    QList<int> named;
    for (qsizetype k : found)
        named << set.lineNumbers.at(k);
    QCOMPARE(named, tooWide);

    DrillModel model(lesson);
    ReportRecorder noPictures;
    if (window == InWindow::Test) {
        const TestWindow built(model);
        QCOMPARE(seenTooWide(built.text(), set), tooWide);
    } else {
        const WorkOnErrorsWindow built(model.startWorkOnErrors());
        QCOMPARE(seenTooWide(window == InWindow::Training ? built.trainingText() : built.controlText(), set), tooWide);
    }
}

// As the program starts it, the test window builds the lines below its text
// box's first screen only once its first frame is drawn; a line or blank asked
// for before then is built on the spot. Built either way, the text is the one
// built whole, also for a sign typed before the rest was there into a sentence
// that goes on below.
void TestBlankLayout::firstScreenFirst()
{
    QStringList file{"Утро [,] было тихим."};
    for (int k = 0; k < 15; ++k)
        file << "Ночь была тёмная [,]" << "ветер выл [;] шёл дождь.";
    QList<lesson::Problem> problems;
    const Exercise set = parseExercise("test.txt", file, SetKind::Test, 1, problems);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.value(0).toString()));
    Lesson lesson = drilltests::fixtureLesson();
    lesson.test = set;
    DrillModel wholeModel(lesson);
    DrillModel laterModel(lesson);
    ReportRecorder noPictures;
    TestWindow whole(wholeModel);
    TestWindow later(laterModel, nullptr, nullptr, TestWindow::Build::FirstScreenFirst);

    // The lines at the tops 8 to 392 of the 409 pixels, with their blanks.
    LessonText* text = later.text();
    QVERIFY(!text->isComplete());
    QCOMPARE(text->content()->findChildren<BlankEdit*>().size(), 12);
    QCOMPARE(text->blankCount(), 31);
    QCOMPARE(text->content()->size().height(), whole.text()->content()->height());
    // Blank 12 ends its line; its sentence goes on with blank 13 below.
    text->blank(11)->setText(";");
    whole.text()->blank(11)->setText(";");
    QVERIFY(!text->isComplete());

    QVERIFY(showActive(&whole));
    QVERIFY(showActive(&later));
    WAIT_UNTIL(text->isComplete());
    QVERIFY(text->blank(30)->isVisible());
    QVERIFY(text->blank(12)->accessibleDescription().contains(QStringLiteral("пропуск 12, точка с запятой")));
    QCOMPARE(boxShape(text, text->blank(0)), boxShape(whole.text(), whole.text()->blank(0)));

    // Asked for before any frame: built at once, as whole.
    DrillModel askedModel(lesson);
    TestWindow asked(askedModel, nullptr, nullptr, TestWindow::Build::FirstScreenFirst);
    QCOMPARE(asked.text()->blank(30)->objectName(), QStringLiteral("Edit31"));
    QVERIFY(asked.text()->isComplete());
    DrillModel hiddenModel(lesson);
    const TestWindow hidden(hiddenModel);
    QCOMPARE(boxShape(asked.text(), asked.text()->blank(0)), boxShape(hidden.text(), hidden.text()->blank(0)));
}

WINDOW_TEST_MAIN(TestBlankLayout)
#include "tst_blanklayout.moc"
