// SPDX-License-Identifier: GPL-3.0-or-later
// The work-on-errors window, driven as a pupil drives it: keys, clicks and
// double-clicks on its controls, in a folder of small fixture pictures.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <memory>

#include "hangbound.h"
#include "widgets/blankedit.h"
#include "input.h"
#include "testmain.h"
#include "widgets/colours.h"
#include "widgets/desktop.h"
#include "core/errorchannel.h"
#include "widgets/fonts.h"
#include "widgets/label.h"
#include "widgets/memo.h"
#include "widgets/picturebox.h"
#include "widgets/scrollbox.h"
#include "help/helpviewer.h"
#include "windows/workonerrorswindow.h"
#include "drilllesson.h"
#include "drillwindows.h"
#include "windowtesting.h"

using widgets::BlankEdit;
using widgets::Colour;
using punctdrill::WorkOnErrorsWindow;
using core::Grade;

namespace {

// Every picture the window reads, in the order of its creation step, then the marks.
const QStringList CreationPictures = {
    "img/rno.bmp", "img/1.bmp", "img/2.bmp", "img/3.bmp", "img/4.bmp", "img/5.bmp", "img/6.bmp",
    "img/7.bmp", "img/8.bmp", "img/9.bmp", "img/10.bmp", "img/11.bmp", "img/12.bmp"};
// Kept apart from CreationPictures because a window opens without reading them: a missing mark is
// reported at the Enter that needs it, not at creation. ro.bmp marks a wrong answer, rp.bmp a
// right one.
const QStringList MarkPictures = {"img/ro.bmp", "img/rp.bmp"};

// The tests look up both topics by their words: F1 in a blank must show the text of topic 1 in a
// popup, and Button2 must open a help window with the title of topic 5.
const QByteArray HelpFile =
    "[topic 1] Коротко\n"
    "Всплывающая подсказка окна.\n"
    "[topic 5] Справочник по БСП\n"
    "Знаки препинания в бессоюзном сложном предложении.\n";

// The signs expected in the control blanks Edit13..Edit22.
const QStringList ControlSigns = {"-", ":", "-", ",", ";", "-", ",", ":", ",", "_"};

// Fills dir with the 15 pictures and the help file, leaving out the names in except. It may run
// again on the same folder: existing files are overwritten and skipped ones appear, which the
// unbuilt-window test uses to complete its folder. A failing QVERIFY here marks the test as failed
// but returns from this helper alone; the caller runs on.
void writePictures(const QString& dir, const QStringList& except = {})
{
    QDir().mkpath(dir + "/img");
    int hue = 0;
    for (const QString& name : CreationPictures + MarkPictures) {
        // Advanced before the skip, so a picture has the same colour whether or not others are
        // left out. The 15 steps end at 345, below 360, so no two pictures share a hue.
        hue += 23;
        if (except.contains(name))
            continue;
        QImage image(6, 5, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(hue % 360, 200, 220));
        QVERIFY(image.save(dir + "/" + name, "BMP"));
    }
    QFile help(dir + "/QORT.hlp");
    QVERIFY(help.open(QIODevice::WriteOnly));
    help.write(HelpFile);
}

// The default type serves checks that need a plain widget, such as focus, geometry or enabled
// state; callers name a type when they need its own methods. Results are dereferenced at once, so
// the name must exist in the window.
template <typename T = QWidget>
T* get(const QWidget* window, const QString& name)
{
    return windowtests::control<T>(window, name);
}

// Blanks are numbered from 1: 1 to 12 are the training set, 13 to 22 the control set. Object names
// follow the same count, so blank 13 is Edit13.
BlankEdit* blank(const WorkOnErrorsWindow* window, int n)
{
    return drilltests::errorsBlank(window, n);
}

// The fixture lesson's model.
punctdrill::DrillModel& model()
{
    // Built on the first call and kept until the program ends, so the lesson reference handed out
    // by fixtureLesson() stays valid across tests and all rounds start from one lesson.
    static punctdrill::DrillModel model(drilltests::fixtureLesson());
    return model;
}

// A round of work on errors, begun from a test graded so (or not yet graded).
punctdrill::ErrorsWork round(std::optional<Grade> initialResult = {})
{
    // The grade is put in after the round has begun. Without one, the window shows "0" as its
    // initial result.
    punctdrill::ErrorsWork work = model().startWorkOnErrors();
    work.initialResult = initialResult;
    return work;
}

// Returns the lesson of the same model that round() uses, so hints and explanations compared with
// a window's memo come from the window's own source.
const punctdrill::Lesson& fixtureLesson()
{
    return model().lesson();
}

// Reads the text through widgets::Label, so the named control must be of that type and not a plain
// QLabel.
QString caption(const QWidget* window, const char* label)
{
    return get<widgets::Label>(window, label)->caption();
}

// Gives the path the picture box was loaded from. It is empty for a slot whose picture was not
// loaded, which the failing-picture test relies on.
QString source(const QWidget* window, const QString& picture)
{
    return get<widgets::PictureBox>(window, picture)->source();
}

// An empty list means an empty memo; a comment counts as one entry however long it is.
QStringList memoLines(const QWidget* window)
{
    return windowtests::memoLines(get<widgets::Memo>(window, "Memo1"));
}

// Asks whether the panel would be visible with the window shown, so the answer depends on the
// panel's own state and not on whether the window is on screen or covered.
bool panelShown(const QWidget* window)
{
    return get(window, "ScrollBox4")->isVisibleTo(const_cast<QWidget*>(window));
}

// Not the opposite of isWindowColour: a blank with some third colour fails both, which is why
// several tests assert the two together.
bool isRed(const QWidget* w)
{
    return widgets::colourOf(w) == widgets::toQColor(Colour::Red);
}

// The colour of a blank that is unjudged or right; the two cases differ in the mark picture or the
// error count, not here.
bool isWindowColour(const QWidget* w)
{
    return widgets::colourOf(w) == widgets::toQColor(Colour::Window);
}

// Types as a pupil does: the text replaces what the blank holds (Cyrillic included).
using testsupport::pressEnter;
using testsupport::typeReplacing;

} // namespace

// Qt Test runs the private slots in turn, with init() and cleanup() around each test and each data
// row. A slot whose name ends in _data supplies the rows for the test of the same name. The tests
// share the picture folders and the report list, both put back between rows, and otherwise open
// their own windows.
class TestErrorsWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startState();
    void exercisesHoldTheirRows();
    void tabOrder_data();
    void tabOrder();
    void paintingOrder_data();
    void paintingOrder();

    void trainingEnter_data();
    void trainingEnter();
    void trainingWrongRightAndAgain();
    void signDeletedByBackspaceIsNoSign();
    void escapeClosesTheWindow();
    void lastTrainingBlankLeadsToControlText();
    void twoWindowsStayIndependent();

    void controlEnterChain_data();
    void controlEnterChain();
    void controlCheck_data();
    void controlCheck();
    void firstWrongControlBlankInView_data();
    void firstWrongControlBlankInView();
    void afterCheckNothingIsJudgedAgain();
    void doubleClickExplanations_data();
    void doubleClickExplanations();

    void creationStopsAtFailingPicture_data();
    void creationStopsAtFailingPicture();
    void trainingEnterStopsAtFailingMark_data();
    void trainingEnterStopsAtFailingMark();
    void unbuiltWindowReadsPicturesAndBuildsWhenShown();

    void helpButtonAndF1();

private:
    // Returns null when the window does not become active in time, so callers check the pointer
    // before using it.
    std::unique_ptr<WorkOnErrorsWindow> openWindow(std::optional<Grade> initialResult = {});
    void useFolderWithout(const QStringList& missing);

    // The complete folder, written once in initTestCase() and only read afterwards. Tests that
    // need a damaged or incomplete set work in m_partial.
    QTemporaryDir m_full;
    // Exists just for tests that call useFolderWithout(); cleanup() removes it from disk by
    // resetting the pointer.
    std::unique_ptr<QTemporaryDir> m_partial;
    windowtests::ReportRecorder m_recorder;
    // An alias into m_recorder, so it must stay declared after it: members are initialised in
    // declaration order, and the reference has to bind to a recorder that is already constructed.
    QStringList& m_reports = m_recorder.reports;
};

void TestErrorsWindow::initTestCase()
{
    QVERIFY(m_full.isValid());
    writePictures(m_full.path());
}

void TestErrorsWindow::init()
{
    // The window reads its pictures by relative paths such as "img/1.bmp", so the current
    // directory decides which set it finds. It must be set before a window is created.
    QVERIFY(QDir::setCurrent(m_full.path()));
    // Reports left by an earlier row would break the checks that expect none or exactly one.
    m_reports.clear();
}

// Runs even when a test returned early at a failed check, so popups and help windows that a test
// left open are removed here and not at the end of the test.
void TestErrorsWindow::cleanup()
{
    if (QWidget* popup = windowtests::currentPopup())
        popup->close();
    // Without an open help window this deletes a null pointer, which does nothing.
    delete windowtests::helpWindow();
    // Leave the partial folder before it is deleted: some platforms refuse to remove the current
    // directory, and others would leave the process standing in a folder that no longer exists.
    QDir::setCurrent(m_full.path());
    m_partial.reset();
}

// Opens a window as the test window does: create for a new round, centre, show.
std::unique_ptr<WorkOnErrorsWindow> TestErrorsWindow::openWindow(std::optional<Grade> initialResult)
{
    auto w = std::make_unique<WorkOnErrorsWindow>(round(initialResult));
    widgets::centreOnDesktop(w.get());
    w->show();
    w->activateWindow();
    // The tests read QApplication::focusWidget(), which is null while no window of the program is
    // active, so going on before activation would give misleading failures.
    if (!QTest::qWaitForWindowActive(w.get()))
        return nullptr;
    return w;
}

// Prepares a folder lacking the given pictures and makes it current. Call it before creating the
// window, since the pictures are read during creation.
void TestErrorsWindow::useFolderWithout(const QStringList& missing)
{
    m_partial = std::make_unique<QTemporaryDir>();
    QVERIFY(m_partial->isValid());
    writePictures(m_partial->path(), missing);
    QVERIFY(QDir::setCurrent(m_partial->path()));
}

void TestErrorsWindow::startState()
{
    // Built directly and not through openWindow(), which would show it: this part checks the state
    // between creation and the first show.
    auto created = std::make_unique<WorkOnErrorsWindow>(round());
    QCOMPARE(created->objectName(), QString("Form2"));
    QCOMPARE(created->windowTitle(), QString("Работа над ошибками"));
    QVERIFY(!created->isVisible());   // hidden until the opener shows it
    QVERIFY(!(created->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(created->windowFlags() & Qt::WindowMinimizeButtonHint);
    // Its designed size where the screen holds it (else the screen's, scrolled).
    const QSize designed(818 - widgets::FrameWidth, 610 - widgets::FrameHeight);
    // The frame is subtracted on both sides of the comparison, because the sizes compared are
    // those of the client area.
    const QSize room = created->screen()->availableGeometry().size() - QSize(widgets::FrameWidth, widgets::FrameHeight);
    // The exact size can be demanded only where width and height both fit; on a smaller screen the
    // test settles for the window staying within the room.
    if (designed.width() <= room.width() && designed.height() <= room.height())
        QCOMPARE(created->size(), designed);
    else
        QVERIFY(created->width() <= room.width() && created->height() <= room.height());
    created.reset();

    auto w = openWindow(Grade::Four);
    QVERIFY(w);
    QVERIFY(m_reports.isEmpty());
    // Slots are numbered from 1 and begin with the header picture: Image1 holds rno.bmp, Image2
    // holds 1.bmp, Image13 holds 12.bmp. Training blank n therefore has its mark in Image(n+1).
    for (int i = 0; i < CreationPictures.size(); ++i)
        QCOMPARE(source(w.get(), QString("Image%1").arg(i + 1)), CreationPictures[i]);
    // Label2 shows the grade passed in. Label4 and Label9 take the control set's grade and error
    // count, both "0" until the check is run.
    QCOMPARE(caption(w.get(), "Label2"), QString("4"));
    QCOMPARE(caption(w.get(), "Label4"), QString("0"));
    QCOMPARE(caption(w.get(), "Label9"), QString("0"));
    QVERIFY(!panelShown(w.get()));
    QCOMPARE(caption(w.get(), "Label12"), QString("Комментарии"));
    QVERIFY(memoLines(w.get()).isEmpty());
    QVERIFY(get(w.get(), "Button1")->isEnabled());
    for (int n = 1; n <= 22; ++n) {
        QCOMPARE(blank(w.get(), n)->text(), QString("_"));
        QVERIFY(isWindowColour(blank(w.get(), n)));
    }
    QCOMPARE(caption(w.get(), "Label10"),
             QString("Сначала выполните тренировочные задания, а затем контрольные. Вставив знак "
                     "препинания, нажмите \"ENTER\", чтобы проверить правильность ответа. Прочитайте "
                     "комментарии! Если знак не нужен, просто нажмите \"ENTER\". "));
    QVERIFY(caption(w.get(), "Label36").contains("просмотреть комментрарии к заданиям"));
    QCOMPARE(get(w.get(), "Button1")->accessibleName(), QString("Проверить"));
    QCOMPARE(get(w.get(), "Button2")->accessibleName(), QString("СПРАВОЧНИК"));

    // On first activation the first blank has the focus, its placeholder selected.
    QCOMPARE(QApplication::focusWidget(), blank(w.get(), 1));
    QCOMPARE(blank(w.get(), 1)->selectedText(), QString("_"));
    // The comma is sent as text with no particular key code. Had the placeholder not been
    // selected, the blank would now hold both characters instead of the comma alone.
    QTest::sendKeyEvent(QTest::Click, blank(w.get(), 1), Qt::Key_unknown, ",", Qt::NoModifier);
    QCOMPARE(blank(w.get(), 1)->text(), QString(","));

    // Closing only hides the window.
    QPointer<WorkOnErrorsWindow> alive(w.get());
    QVERIFY(w->close());
    // Gives work queued by the close its turn before the pointer is read. The QPointer turns null
    // if the window was destroyed, and the unique_ptr still owns it, so a window that deleted
    // itself on closing would be deleted twice.
    QCoreApplication::processEvents();
    QVERIFY(alive);
    QVERIFY(!w->isVisible());
}

// Checks the lesson data itself, without a window. The other tests take their expected signs and
// comments from the same rows.
void TestErrorsWindow::exercisesHoldTheirRows()
{
    QStringList keys;
    QStringList hints;
    QStringList explanations;
    const punctdrill::Lesson& lesson = fixtureLesson();
    // Training comes first, so explanations[i] belongs to blank i+1: index 12 is Edit13, the first
    // control blank.
    for (const punctdrill::Exercise& set : {lesson.training, lesson.control}) {
        for (const punctdrill::ExerciseBlank& b : set.blanks) {
            keys << b.key;
            // Empty hints are left out, so a position in hints matches the blank's number only as
            // long as no earlier blank lacks a hint.
            if (!b.hint.isEmpty())
                hints << b.hint;
            explanations << b.explanation;
        }
    }
    // Splitting on an empty separator gives one entry per character plus empty ones at the ends,
    // which are skipped. The 22 keys are the 12 training signs followed by the 10 in ControlSigns;
    // "_" stands for no sign, at blanks 5, 10 and 22.
    QCOMPARE(keys, QString(",,:-_,,;:_:--:-,;-,:,_").split("", Qt::SkipEmptyParts));
    QCOMPARE(hints.size(), 12);
    QCOMPARE(explanations.size(), 22);
    // The texts are the lesson's own, misprints and double spaces included.
    QCOMPARE(hints[2], QString("Спокойстивие и уверенность Акимыча объяснялась только одним ( А ИМЕННО?)"));
    QCOMPARE(hints[3], QString("Были листья  (А ЧТО СТАЛО?)"));
    QCOMPARE(hints[4], QString("Опредили, что соединяет союз \"И\". Найди сказуемые!"));
    QCOMPARE(hints[11], QString("(ЕСЛИ) непонятна мысль - в этой части значение условия"));
    QCOMPARE(explanations[0], QString("Куст весь покрыт мелкими розовыми цветочками и гудит, бабочки порхают. "
                                      "- ОТНОШЕНИЯ ПЕРЕЧИСЛЕНИЯ."));
    QCOMPARE(explanations[6], QString("ЦЕПЛЯЯСЬ  ЗА ВЕТВИ - деепричастный оборот: с двух сторон выделяется запятыми."));
    QCOMPARE(explanations[12], QString("Художник - зеркало своей среды...- Ставится тире, так как и подлежащее "
                                       "(художник), и сказуемое (зеркало) выражены существительными в им.п., "
                                       "глагола-связки нет."));
    QCOMPARE(explanations[21], QString("Запятая перед \"И\" не ставится, так как союз соединяет однородные члены: "
                                       "по КОРНЯМ и СТВОЛАМ."));
}

void TestErrorsWindow::tabOrder_data()
{
    QTest::addColumn<bool>("withPanel");
    QTest::newRow("comment panel hidden") << false;
    QTest::newRow("comment panel shown") << true;
}

// Walks the window with Tab from Edit1 until it comes back there, and compares the whole round, so
// a missing, extra or misplaced stop shows up.
void TestErrorsWindow::tabOrder()
{
    QFETCH(bool, withPanel);
    auto w = openWindow();
    QVERIFY(w);
    if (withPanel) {
        pressEnter(blank(w.get(), 1));   // a wrong answer shows the panel
        QVERIFY(panelShown(w.get()));
    }
    // Needed in both rows, so that the walk starts from the same place whatever the Enter above
    // did with the focus.
    QVERIFY(widgets::moveFocusTo(blank(w.get(), 1)));

    QStringList expected;
    for (int n = 2; n <= 22; ++n)
        expected << QString("Edit%1").arg(n);
    // The check button follows the last control blank. The memo joins the round between the two
    // buttons only while its panel is shown.
    expected << "Button1";
    if (withPanel)
        expected << "Memo1";
    expected << "Button2" << "Edit1";

    QStringList visited;
    // On the first pass visited is empty, and value(-1) yields an empty string and not an error.
    // The limit stops a round that misses Edit1: with the panel hidden 24 stops are expected, so
    // at most 27 keys are sent.
    for (int i = 0; i < expected.size() + 3 && visited.value(visited.size() - 1) != "Edit1"; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

void TestErrorsWindow::paintingOrder_data()
{
    QTest::addColumn<QString>("below");
    QTest::addColumn<QString>("above");
    QTest::newRow("initial result over its label") << "Label1" << "Label2";
    QTest::newRow("final result over its label") << "Label3" << "Label4";
    QTest::newRow("error count over its label") << "Label8" << "Label9";
    QTest::newRow("good wishes over the instruction") << "Label36" << "Label38";
    QTest::newRow("second training line over the first") << "Label13" << "Label14";
    QTest::newRow("comment panel over the instruction text") << "Label10" << "ScrollBox4";
    QTest::newRow("blank over its line") << "Label14" << "Edit1";
    QTest::newRow("blank over the empty label") << "Label35" << "Edit17";
}

// Needs no shown window, as parents, geometry and child order are read from the objects
// themselves.
void TestErrorsWindow::paintingOrder()
{
    QFETCH(QString, below);
    QFETCH(QString, above);
    WorkOnErrorsWindow w(round());
    QWidget* lower = get(&w, below);
    QWidget* upper = get(&w, above);
    // Child order decides stacking only among widgets with the same parent, so a pair split over
    // two parents would make the comparison below meaningless.
    QCOMPARE(lower->parentWidget(), upper->parentWidget());
    // A pair that does not overlap would pass in either order and prove nothing.
    QVERIFY(lower->geometry().intersects(upper->geometry()));
    const QObjectList& siblings = lower->parentWidget()->children();
    QVERIFY(siblings.indexOf(upper) > siblings.indexOf(lower));   // later children paint on top
}

// Each row gives a blank, the text in it, the verdict on it and the start of the comment. A right
// answer brings the blank's explanation, a wrong one its hint.
void TestErrorsWindow::trainingEnter_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("typed");   // "_": the placeholder left untouched
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("comment"); // the start of the one memo text

    QTest::newRow("untouched, no sign needed (Edit5)") << 5 << "_" << true << "На вершине липы ОБЛОМИЛСЯ сухой сучок И  УПАЛ";
    QTest::newRow("untouched, no sign needed (Edit10)") << 10 << "_" << true << "Причастие ЖЕЛТЕЮЩИХ";
    // The same untouched placeholder as in the rows above, but blank 1 expects a comma, so here it
    // counts as a missing sign.
    QTest::newRow("untouched, a sign needed") << 1 << "_" << false << "Грамматические основы";
    QTest::newRow("the sign alone") << 3 << ":" << true << "Спокойствие и уверенность";
    // The placeholder beside a sign is disregarded, so "_," counts as the comma that blank 6
    // expects. In the next row the added semicolon makes the answer wrong.
    QTest::newRow("the sign after the placeholder") << 6 << "_," << true << "ЦЕПЛЯЯСЬ - это деепричастие";
    QTest::newRow("another sign typed beside the right one") << 6 << "_,;" << false << "Определи, какой частью речи";
    // The colon that blank 9 expects is there, but letters beside it count against the answer;
    // spaces and the placeholder do not.
    QTest::newRow("the sign among letters") << 9 << "абв: где" << false << "Слышу я (ЧТО?)";
    QTest::newRow("a Cyrillic letter") << 3 << "ж" << false << "Спокойстивие";
    QTest::newRow("an em dash for the hyphen") << 4 << "—" << false << "Были листья  (А ЧТО СТАЛО?)";
    // With a comma beside it the placeholder no longer says "no sign": blank 10 expects none, so
    // the comma is an error.
    QTest::newRow("a sign beside the placeholder at a no-sign blank") << 10 << "_," << false << "Найди определяемое слово";
    QTest::newRow("emptied at a no-sign blank") << 10 << "" << true << "Причастие ЖЕЛТЕЮЩИХ";
    // Spaces are disregarded however many there are. The test also compares the blank's text
    // afterwards, so all 301 characters must have been kept.
    QTest::newRow("the sign after a long run of spaces") << 12 << QString(300, ' ') + "-" << true << "Слово отражает мысль: непонятна";
}

// Gives one answer, presses Enter and checks all that the verdict touches: blank colour, mark,
// title, memo and focus. Then it checks that the other slots and the control results are
// unchanged.
void TestErrorsWindow::trainingEnter()
{
    QFETCH(int, n);
    QFETCH(QString, typed);
    QFETCH(bool, right);
    QFETCH(QString, comment);
    auto w = openWindow();
    QVERIFY(w);
    BlankEdit* b = blank(w.get(), n);
    QVERIFY(widgets::moveFocusTo(b));
    // A typed sign replaces a lone placeholder; one beside it comes from a paste.
    if (typed.startsWith("_") && typed != "_")
        b->setText(typed);
    else if (typed != "_")
        typeReplacing(b, typed);
    pressEnter(b);

    QCOMPARE(b->text(), typed);   // Enter is swallowed, the typed keys stay
    QVERIFY(panelShown(w.get()));
    const QStringList memo = memoLines(w.get());
    QCOMPARE(memo.size(), 1);
    QVERIFY2(memo.first().startsWith(comment), qPrintable(memo.first()));
    const QString slot = QString("Image%1").arg(n + 1);
    if (right) {
        QVERIFY(isWindowColour(b));
        QCOMPARE(source(w.get(), slot), QString("img/rp.bmp"));
        QCOMPARE(caption(w.get(), "Label12"), QString("Молодец!"));
        // For blank 12 the next one is 13, so the row for the last training blank also covers the
        // step into the control set.
        BlankEdit* next = blank(w.get(), n + 1);
        QCOMPARE(QApplication::focusWidget(), next);
        // The selected placeholder is what lets a pupil type the next sign without deleting
        // anything first.
        QCOMPARE(next->selectedText(), QString("_"));
    } else {
        QVERIFY(isRed(b));
        QCOMPARE(source(w.get(), slot), QString("img/ro.bmp"));
        QCOMPARE(caption(w.get(), "Label12"), QString("Ошибка!"));
        QCOMPARE(QApplication::focusWidget(), b);
    }
    // Only this blank's slot changed; nothing reaches the control set's results.
    for (int k = 1; k <= 12; ++k) {
        // An untouched slot still shows its number: for k = 5, Image6 holds img/5.bmp.
        if (k != n)
            QCOMPARE(source(w.get(), QString("Image%1").arg(k + 1)), QString("img/%1.bmp").arg(k));
    }
    QCOMPARE(caption(w.get(), "Label4"), QString("0"));
    QCOMPARE(caption(w.get(), "Label9"), QString("0"));
    QVERIFY(m_reports.isEmpty());
}

void TestErrorsWindow::trainingWrongRightAndAgain()
{
    auto w = openWindow();
    QVERIFY(w);
    BlankEdit* b = blank(w.get(), 2);
    QVERIFY(widgets::moveFocusTo(b));
    // Blank 2 expects a comma, so Enter on the untouched placeholder gives the wrong verdict and
    // the hint. Its row is blanks[1], counted from zero, and its mark is in Image3.
    pressEnter(b);
    QVERIFY(isRed(b));
    QCOMPARE(memoLines(w.get()), QStringList{fixtureLesson().training.blanks[1].hint});

    typeReplacing(b, ",");
    pressEnter(b);
    QVERIFY(isWindowColour(b));
    QCOMPARE(source(w.get(), "Image3"), QString("img/rp.bmp"));
    QCOMPARE(caption(w.get(), "Label12"), QString("Молодец!"));
    QCOMPARE(memoLines(w.get()), QStringList{fixtureLesson().training.blanks[1].explanation});
    QCOMPARE(QApplication::focusWidget(), blank(w.get(), 3));

    // Enter on a right blank judges it again; a wrong sign turns it back.
    QVERIFY(widgets::moveFocusTo(b));
    pressEnter(b);
    QCOMPARE(QApplication::focusWidget(), blank(w.get(), 3));
    // One entry, so judging the blank again replaced the comment and did not add a second copy.
    QCOMPARE(memoLines(w.get()).size(), 1);
    QVERIFY(widgets::moveFocusTo(b));
    typeReplacing(b, ";");
    pressEnter(b);
    QVERIFY(isRed(b));
    QCOMPARE(source(w.get(), "Image3"), QString("img/ro.bmp"));
    QCOMPARE(caption(w.get(), "Label12"), QString("Ошибка!"));
    QCOMPARE(memoLines(w.get()), QStringList{fixtureLesson().training.blanks[1].hint});
    QCOMPARE(QApplication::focusWidget(), b);

    // A double-click on a training blank shows no comment.
    QTest::mouseDClick(blank(w.get(), 5), Qt::LeftButton);
    QCOMPARE(caption(w.get(), "Label12"), QString("Ошибка!"));
    QCOMPARE(memoLines(w.get()), QStringList{fixtureLesson().training.blanks[1].hint});
}

// A sign typed and deleted again leaves the blank empty: no sign, as where the
// placeholder was never touched; its verdict is told as the new one.
void TestErrorsWindow::signDeletedByBackspaceIsNoSign()
{
    auto w = openWindow();
    QVERIFY(w);
    BlankEdit* b = blank(w.get(), 5);   // no sign needed
    QVERIFY(widgets::moveFocusTo(b));
    // The comma replaces the selected placeholder, so the Backspace below leaves the blank empty
    // and does not bring the placeholder back.
    QTest::keyClick(b, Qt::Key_Comma, Qt::NoModifier);
    pressEnter(b);
    QCOMPARE(caption(w.get(), "Label12"), QString("Ошибка!"));
    QTest::keyClick(b, Qt::Key_Backspace);
    QCOMPARE(b->text(), QString());
    pressEnter(b);
    QCOMPARE(caption(w.get(), "Label12"), QString("Молодец!"));
    QVERIFY(isWindowColour(b));
    QCOMPARE(source(w.get(), "Image6"), QString("img/rp.bmp"));
    // The spoken description has to follow the second verdict as the colour and the mark do. Only
    // its beginning is compared, so the words after it may differ.
    QVERIFY2(b->accessibleDescription().startsWith("знака нет. при проверке: верно. "),
             qPrintable(b->accessibleDescription()));
}

void TestErrorsWindow::escapeClosesTheWindow()
{
    auto w = openWindow();
    QVERIFY(w);
    QPointer<QWidget> alive = w.get();
    // The unique_ptr owns the window and the loop closes it twice, so closing must not delete it.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // One blank from each set, as Escape has to reach the window from the training blanks and from
    // the control text alike.
    for (QWidget* focus : {static_cast<QWidget*>(blank(w.get(), 3)), static_cast<QWidget*>(blank(w.get(), 14))}) {
        // The previous pass hid the window, so it must be shown and active again before focus can
        // move into it.
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QVERIFY(widgets::moveFocusTo(focus));
        QTest::keyClick(focus, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }
    QVERIFY(alive);
}

void TestErrorsWindow::lastTrainingBlankLeadsToControlText()
{
    auto w = openWindow();
    QVERIFY(w);
    BlankEdit* last = blank(w.get(), 12);
    QVERIFY(widgets::moveFocusTo(last));
    typeReplacing(last, "-");
    pressEnter(last);
    BlankEdit* first = blank(w.get(), 13);
    QCOMPARE(QApplication::focusWidget(), first);
    QCOMPARE(first->selectedText(), QString("_"));
    // The scroll area brings the control text into view.
    auto* area = get<QScrollArea>(w.get(), "ScrollBox1");
    // The blank's rectangle in viewport coordinates. contains() asks for the whole of it, so a
    // blank cut off at the edge fails.
    const QRect shown(first->mapTo(area->viewport(), QPoint(0, 0)), first->size());
    QVERIFY(area->viewport()->rect().contains(shown));
}

void TestErrorsWindow::twoWindowsStayIndependent()
{
    auto older = openWindow();
    auto newer = openWindow(Grade::Three);
    QVERIFY(older && newer);
    // The window opened last is the active one. Its focus is remembered to show below that work in
    // the older window does not take it away.
    QWidget* newerFocus = QApplication::focusWidget();
    QCOMPARE(newerFocus->window(), newer.get());

    // The key goes straight to a blank of the inactive window, so the verdict and the step to the
    // next blank must work without that window having the application's focus.
    pressEnter(blank(older.get(), 5));
    QCOMPARE(source(older.get(), "Image6"), QString("img/rp.bmp"));
    QVERIFY(panelShown(older.get()));
    // QWidget::focusWidget() gives the focus kept within this window, while
    // QApplication::focusWidget() still points into the newer one.
    QCOMPARE(older->focusWidget(), blank(older.get(), 6));
    pressEnter(blank(older.get(), 13));
    QCOMPARE(older->focusWidget(), blank(older.get(), 14));
    QTest::mouseClick(get(older.get(), "Button1"), Qt::LeftButton);
    // Nine of the ten control blanks expect a sign and hold the placeholder; the last expects
    // none, so it is right.
    QCOMPARE(caption(older.get(), "Label9"), QString("9"));

    QCOMPARE(QApplication::focusWidget(), newerFocus);
    QCOMPARE(source(newer.get(), "Image6"), QString("img/5.bmp"));
    QVERIFY(!panelShown(newer.get()));
    QVERIFY(get(newer.get(), "Button1")->isEnabled());
    QCOMPARE(caption(newer.get(), "Label9"), QString("0"));
    // The older window was opened without a grade and shows "0", the newer one with Three: each
    // keeps its own round although both come from one model.
    QCOMPARE(caption(older.get(), "Label2"), QString("0"));
    QCOMPARE(caption(newer.get(), "Label2"), QString("3"));
}

void TestErrorsWindow::controlEnterChain_data()
{
    QTest::addColumn<bool>("panelBefore");
    QTest::newRow("comment panel hidden") << false;
    QTest::newRow("comment panel showing a hint") << true;
}

void TestErrorsWindow::controlEnterChain()
{
    QFETCH(bool, panelBefore);
    auto w = openWindow();
    QVERIFY(w);
    if (panelBefore) {
        // Leaves a hint and an error title behind, so the reset by the first control blank has
        // something to clear.
        pressEnter(blank(w.get(), 1));
        QCOMPARE(caption(w.get(), "Label12"), QString("Ошибка!"));
    }
    QVERIFY(widgets::moveFocusTo(blank(w.get(), 13)));
    pressEnter(blank(w.get(), 13));
    QCOMPARE(caption(w.get(), "Label12"), QString("Комментарии"));
    QVERIFY(memoLines(w.get()).isEmpty());
    // Enter in blank 13 resets the title and the memo but neither opens nor closes the panel.
    QCOMPARE(panelShown(w.get()), panelBefore);

    // Focus is checked before each Enter, so every step is covered: the first pass proves the move
    // from 13 to 14, and the check button after the loop proves the move from 22.
    for (int n = 14; n <= 22; ++n) {
        BlankEdit* b = blank(w.get(), n);
        QCOMPARE(QApplication::focusWidget(), b);
        QCOMPARE(b->selectedText(), QString("_"));
        pressEnter(b);
    }
    QWidget* check = get(w.get(), "Button1");
    QCOMPARE(QApplication::focusWidget(), check);
    for (int n = 13; n <= 22; ++n)
        QVERIFY(isWindowColour(blank(w.get(), n)));   // Enter judges nothing
    QCOMPARE(caption(w.get(), "Label9"), QString("0"));

    pressEnter(check);   // Enter on the focused button runs the check
    QCOMPARE(caption(w.get(), "Label9"), QString("9"));
    QVERIFY(!check->isEnabled());
}

// The digits in wrong stand for blanks 13 to 22 from left to right. The rows hold both edges of
// the grades: no errors give 5, one or two 4, three or four 3, five and more 2.
void TestErrorsWindow::controlCheck_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("wrong");   // per blank Edit13..Edit22: 1 wrong
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("grade");

    QTest::newRow("untouched") << QStringList(10, "_") << "1111111110" << "9" << "2";
    QTest::newRow("all right") << ControlSigns << "0000000000" << "0" << "5";
    // Spaces, placeholders and repeats of the expected sign are disregarded, and an emptied blank
    // counts as no sign, so all ten are right.
    QTest::newRow("placeholders, spaces and doubled signs; the no-sign blank emptied")
        << QStringList{"_-", " :", "--", "_,", ";;", " - ", ", ", ":_", ",,", ""} << "0000000000" << "0" << "5";
    // A second sign, a letter beside the sign and a comma where none belongs each make a blank
    // wrong: the first, third and last, hence 3 errors.
    QTest::newRow("signs beside the right ones")
        << QStringList{"-:", ":", "а-", ",", ";", "-", ",", ":", ",", "_,"} << "1010000001" << "3" << "3";
    // The last k blanks wrong: the last one, a no-sign blank, holding a comma,
    // the others untouched.
    const struct { int k; const char* count; const char* grade; } bands[] = {
        {1, "1", "4"}, {2, "2", "4"}, {3, "3", "3"}, {4, "4", "3"}, {5, "5", "2"}, {10, "10", "2"}};
    for (const auto& band : bands) {
        QStringList texts = ControlSigns;
        QString wrong(10, '0');
        // For k = 2, i runs over 8 and 9: blank 21 keeps its placeholder though it expects a
        // comma, and blank 22 gets a comma it must not have, so wrong becomes "0000000011".
        for (int i = 10 - band.k; i < 10; ++i) {
            texts[i] = i == 9 ? QString(",") : QString("_");
            wrong[i] = '1';
        }
        QTest::addRow("%d wrong", band.k) << texts << wrong << QString(band.count) << QString(band.grade);
    }
}

void TestErrorsWindow::controlCheck()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, wrong);
    QFETCH(QString, count);
    QFETCH(QString, grade);
    auto w = openWindow(Grade::Five);
    QVERIFY(w);
    // Set directly and not typed, so that mixtures with spaces and placeholders reach the check
    // exactly as written in the row.
    for (int i = 0; i < 10; ++i)
        blank(w.get(), 13 + i)->setText(texts[i]);
    QPushButton* check = get<QPushButton>(w.get(), "Button1");
    QTest::mouseClick(check, Qt::LeftButton);

    for (int i = 0; i < 10; ++i) {
        BlankEdit* b = blank(w.get(), 13 + i);
        // Compares in both directions, so a right blank coloured red fails as well as a wrong one
        // left uncoloured.
        QVERIFY2(isRed(b) == (wrong[i] == '1'), qPrintable(b->objectName()));
        if (wrong[i] == '0')
            QVERIFY(isWindowColour(b));
        // The check judges the text without tidying it: spaces, doubled signs and placeholders
        // stay as they were entered.
        QCOMPARE(b->text(), texts[i]);
    }
    QCOMPARE(caption(w.get(), "Label9"), count);
    QCOMPARE(caption(w.get(), "Label4"), grade);
    QVERIFY(!check->isEnabled());
    QCOMPARE(caption(w.get(), "Label2"), QString("5"));
    QCOMPARE(caption(w.get(), "Label12"), QString("Комментарии"));
    QVERIFY(memoLines(w.get()).isEmpty());
    QVERIFY(!panelShown(w.get()));   // the check does not show the panel
    // The check button concerns the control set alone, so the training blanks keep their colour.
    for (int n = 1; n <= 12; ++n)
        QVERIFY(isWindowColour(blank(w.get(), n)));
}

void TestErrorsWindow::firstWrongControlBlankInView_data()
{
    QTest::addColumn<QList<int>>("wrong");   // the control blanks answered wrong
    QTest::addColumn<bool>("hiddenBefore");  // the first of them out of view before the check
    QTest::newRow("the first and the last") << QList<int>{13, 22} << true;
    QTest::newRow("one in the middle") << QList<int>{15} << true;
    QTest::newRow("only the last, in view already") << QList<int>{22} << false;
    QTest::newRow("none wrong") << QList<int>{} << false;
}

// Answered blank by blank with Enter, the control text stands scrolled to its
// last blank and the window's area to the check button; the check brings the
// first wrong blank into view in both. The focus goes on as designed.
void TestErrorsWindow::firstWrongControlBlankInView()
{
    QFETCH(QList<int>, wrong);
    QFETCH(bool, hiddenBefore);
    auto w = openWindow(Grade::Five);
    QVERIFY(w);
    QStringList answers = ControlSigns;
    // No blank expects "?", so it is wrong wherever it is put. Blank n has index n - 13: blank 15
    // changes answers[2].
    for (int n : wrong)
        answers[n - 13] = "?";
    QVERIFY(widgets::moveFocusTo(blank(w.get(), 13)));
    // Going through with Enter, and not just setting the texts, moves the focus along and so
    // scrolls both areas to the end, the position the check has to start from.
    for (int n = 13; n <= 22; ++n) {
        blank(w.get(), n)->setText(answers.at(n - 13));
        pressEnter(blank(w.get(), n));
    }
    QWidget* check = get(w.get(), "Button1");
    QCOMPARE(QApplication::focusWidget(), check);
    const QScrollBar* text = w->controlText()->verticalScrollBar();
    const QScrollBar* area = get<QScrollArea>(w.get(), "ScrollBox1")->verticalScrollBar();
    const int textBefore = text->value();
    const int areaBefore = area->value();
    // Shows that the control text really scrolled. If it all fitted, the first blank would be in
    // view from the start and the test would prove nothing.
    QVERIFY(textBefore > 0);
    if (!wrong.isEmpty())
        QCOMPARE(!windowtests::wholeInView(blank(w.get(), wrong.first())), hiddenBefore);

    pressEnter(check);
    QVERIFY(!check->isEnabled());
    // The check disables the button that had the focus, so the focus passes to the next stop in
    // the tab order, which is Button2 while the panel is hidden.
    QCOMPARE(QApplication::focusWidget(), get(w.get(), "Button2"));
    if (!wrong.isEmpty())
        QVERIFY2(windowtests::wholeInView(blank(w.get(), wrong.first())),
                 qPrintable(blank(w.get(), wrong.first())->objectName()));
    // With nothing wrong, or the first wrong blank already in view, neither scroll bar may move.
    if (!hiddenBefore) {
        QCOMPARE(text->value(), textBefore);
        QCOMPARE(area->value(), areaBefore);
    }
}

// Once the check has run, its count, grade and colours are final. The test corrects the answers,
// tries the button again and makes sure that nothing changes, while explanations and training
// blanks still work.
void TestErrorsWindow::afterCheckNothingIsJudgedAgain()
{
    auto w = openWindow();
    QVERIFY(w);
    QPushButton* check = get<QPushButton>(w.get(), "Button1");
    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(caption(w.get(), "Label9"), QString("9"));

    // Correct every blank through the Enter chain.
    QVERIFY(widgets::moveFocusTo(blank(w.get(), 13)));
    for (int n = 13; n <= 22; ++n) {
        BlankEdit* b = blank(w.get(), n);
        QCOMPARE(QApplication::focusWidget(), b);
        // For blank 22 this types "_" itself, the text that stands for no sign.
        typeReplacing(b, ControlSigns[n - 13]);
        pressEnter(b);
    }
    // Enter in the last blank cannot reach the disabled button: ignored quietly.
    QCOMPARE(QApplication::focusWidget(), blank(w.get(), 22));
    QVERIFY(m_reports.isEmpty());

    // Both ways of pressing a button are tried, mouse and keyboard; a disabled one must react to
    // neither.
    QTest::mouseClick(check, Qt::LeftButton);
    QTest::keyClick(check, Qt::Key_Space);
    QVERIFY(!check->isEnabled());
    // Blanks 13 to 21 hold the right signs by now, yet keep the red of the check. Blank 22 is left
    // out because its untouched placeholder was right.
    for (int n = 13; n <= 21; ++n)
        QVERIFY(isRed(blank(w.get(), n)));
    QCOMPARE(caption(w.get(), "Label9"), QString("9"));
    QCOMPARE(caption(w.get(), "Label4"), QString("2"));

    // Only Enter in the first control blank resets the comment; training goes on.
    QTest::mouseDClick(blank(w.get(), 14), Qt::LeftButton);
    const QStringList explanation = memoLines(w.get());
    QCOMPARE(explanation.size(), 1);
    // The explanation from the double-click must outlast Enter in all control blanks but the
    // first.
    for (int n = 14; n <= 22; ++n)
        pressEnter(blank(w.get(), n));
    QCOMPARE(memoLines(w.get()), explanation);
    pressEnter(blank(w.get(), 13));
    QVERIFY(memoLines(w.get()).isEmpty());
    // The reset empties the memo and leaves the panel open.
    QVERIFY(panelShown(w.get()));
    pressEnter(blank(w.get(), 5));
    QCOMPARE(source(w.get(), "Image6"), QString("img/rp.bmp"));
    QCOMPARE(caption(w.get(), "Label4"), QString("2"));
}

// Covers wrong and right blanks: after a check with nothing filled in, 13 and 16 are wrong and 22,
// which needs no sign, is right. An explanation is available for both kinds.
void TestErrorsWindow::doubleClickExplanations_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("explanation");
    QTest::newRow("Edit13, wrong") << 13 << "Художник - зеркало своей среды...- Ставится тире";
    QTest::newRow("Edit16, wrong") << 16 << "Месяц, ПОТЕРЯВ(дееприч) ВЕСЬ БЛЕСК, ...-";
    QTest::newRow("Edit22, right") << 22 << "Запятая перед \"И\" не ставится";
}

void TestErrorsWindow::doubleClickExplanations()
{
    QFETCH(int, n);
    QFETCH(QString, explanation);
    auto w = openWindow();
    QVERIFY(w);
    BlankEdit* b = blank(w.get(), n);

    QTest::mouseDClick(b, Qt::LeftButton);   // before the check: nothing
    QVERIFY(!panelShown(w.get()));
    QVERIFY(memoLines(w.get()).isEmpty());

    QTest::mouseClick(get(w.get(), "Button1"), Qt::LeftButton);
    QTest::mouseDClick(blank(w.get(), 1), Qt::LeftButton);   // a training blank: nothing
    QVERIFY(!panelShown(w.get()));

    QTest::mouseDClick(b, Qt::LeftButton);
    QVERIFY(panelShown(w.get()));
    QCOMPARE(caption(w.get(), "Label12"), QString("Комментарии"));
    // Kept for the end of the test, where the same double-click has to bring back exactly this
    // text.
    QStringList memo = memoLines(w.get());
    QCOMPARE(memo.size(), 1);
    QVERIFY2(memo.first().startsWith(explanation), qPrintable(memo.first()));

    // After a training hint the double-click replaces it, title included.
    pressEnter(blank(w.get(), 1));
    // Makes sure the training hint really took over the panel before the second double-click is
    // asked to replace it.
    QCOMPARE(caption(w.get(), "Label12"), QString("Ошибка!"));
    QTest::mouseDClick(b, Qt::LeftButton);
    QCOMPARE(caption(w.get(), "Label12"), QString("Комментарии"));
    QCOMPARE(memoLines(w.get()), memo);
}

void TestErrorsWindow::creationStopsAtFailingPicture_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("truncated");   // present but cut short, else missing
    QTest::newRow("header picture missing") << "img/rno.bmp" << false;
    QTest::newRow("first number missing") << "img/1.bmp" << false;
    QTest::newRow("seventh number missing") << "img/7.bmp" << false;
    QTest::newRow("last number missing") << "img/12.bmp" << false;
    QTest::newRow("fifth number truncated") << "img/5.bmp" << true;
}

// Picture loading stops at the first failure but the window is still finished: the slots before it
// are filled, the rest stay empty, and one report names the file.
void TestErrorsWindow::creationStopsAtFailingPicture()
{
    QFETCH(QString, failing);
    QFETCH(bool, truncated);
    // Leaves the failing picture out in both cases; for a truncated one, the block below then
    // writes a shortened copy in its place.
    useFolderWithout({failing});
    if (truncated) {
        QFile full(m_full.filePath(failing));
        QVERIFY(full.open(QIODevice::ReadOnly));
        // A relative path, so the copy lands in the partial folder, now the current one. The file
        // is closed at the end of this block, before the window reads it.
        QFile cut(failing);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // Cutting 20 bytes off the end leaves the BMP header whole and the pixel data short, so
        // the file is found and its format recognised, yet the picture is incomplete.
        cut.write(full.readAll().chopped(20));
    }

    auto w = openWindow(Grade::Three);
    QVERIFY(w);   // still created, centred and shown
    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports.first().contains(failing), qPrintable(m_reports.first()));
    // For img/7.bmp the index is 7: Image1 to Image7 hold rno.bmp and 1.bmp to 6.bmp, and Image8
    // to Image13 are empty.
    const int stop = CreationPictures.indexOf(failing);
    for (int i = 0; i < CreationPictures.size(); ++i) {
        const QString shown = source(w.get(), QString("Image%1").arg(i + 1));
        QCOMPARE(shown, i < stop ? CreationPictures[i] : QString());
    }
    QCOMPARE(caption(w.get(), "Label2"), QString("3"));

    // The window works; a mark fills an empty slot.
    pressEnter(blank(w.get(), 12));
    // Image13 is the last slot to be filled, so it is empty in all rows. Blank 12 expects a hyphen
    // and holds the placeholder, hence the mark for a wrong answer.
    QCOMPARE(source(w.get(), "Image13"), QString("img/ro.bmp"));
    QCOMPARE(m_reports.size(), 1);
}

// The instance nothing shows yet: pictures read and checked when asked, the
// controls only when it is first shown, then in the start state of any other.
void TestErrorsWindow::unbuiltWindowReadsPicturesAndBuildsWhenShown()
{
    // One picture is missing at first, so the report shows that the files are read by
    // loadPictures() and not when the window is first shown.
    useFolderWithout({"img/9.bmp"});
    WorkOnErrorsWindow w(WorkOnErrorsWindow::Unbuilt, round(Grade::Five));
    QCOMPARE(w.objectName(), QString("Form2"));
    QVERIFY(m_reports.isEmpty());
    // The failing load arrives as one report through core::guarded, and the test goes on with the
    // same window.
    core::guarded([&w] { w.loadPictures(); });
    QCOMPARE(m_reports.size(), 1);
    QVERIFY(m_reports.first().contains("img/9.bmp"));
    // Reading the pictures must not create controls: the window has no child widgets until it is
    // shown.
    QVERIFY(w.findChildren<QWidget*>().isEmpty());

    // Completes the folder before the show. All 13 slots must then be filled, so the earlier
    // failure may not leave gaps.
    writePictures(QDir::currentPath());
    widgets::centreOnDesktop(&w);
    w.show();
    // Being exposed is enough here: the keys below are sent to the blank itself and no check reads
    // the application's focus.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(m_reports.size(), 1);
    for (int i = 0; i < CreationPictures.size(); ++i)
        QCOMPARE(source(&w, QString("Image%1").arg(i + 1)), CreationPictures[i]);
    QCOMPARE(caption(&w, "Label2"), QString("5"));
    typeReplacing(blank(&w, 1), ",");
    pressEnter(blank(&w, 1));
    QCOMPARE(source(&w, "Image2"), QString("img/rp.bmp"));
}

void TestErrorsWindow::trainingEnterStopsAtFailingMark_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("typed");   // typed after a first, wrong Enter; "_": no first Enter
    QTest::addColumn<bool>("red");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("title");

    // The first two rows fail at the first Enter, so the slot keeps its number and the title its
    // start text.
    QTest::newRow("wrong answer, wrong mark missing")
        << "img/ro.bmp" << 1 << "_" << true << "img/1.bmp" << "Комментарии";
    QTest::newRow("right answer, right mark missing")
        << "img/rp.bmp" << 5 << "_" << false << "img/5.bmp" << "Комментарии";
    // The first, wrong Enter succeeds because ro.bmp is there. The correction then fails on
    // rp.bmp, so the slot and the title still show the earlier mistake although the blank is no
    // longer red.
    QTest::newRow("correction, right mark missing")
        << "img/rp.bmp" << 2 << "," << false << "img/ro.bmp" << "Ошибка!";
}

void TestErrorsWindow::trainingEnterStopsAtFailingMark()
{
    QFETCH(QString, missing);
    QFETCH(int, n);
    QFETCH(QString, typed);
    QFETCH(bool, red);
    QFETCH(QString, slot);
    QFETCH(QString, title);
    useFolderWithout({missing});
    auto w = openWindow();
    QVERIFY(w);
    BlankEdit* b = blank(w.get(), n);
    QVERIFY(widgets::moveFocusTo(b));
    // Only the correction row has an answer to type; its first Enter leaves a hint in the memo, so
    // the emptying checked below has something to remove.
    if (typed != "_") {
        pressEnter(b);   // wrong: the hint is shown
        QCOMPARE(memoLines(w.get()).size(), 1);
        typeReplacing(b, typed);
    }
    // Shows that opening the window, and in the correction row the first Enter, did not touch the
    // missing mark.
    QVERIFY(m_reports.isEmpty());
    pressEnter(b);

    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports.first().contains(missing), qPrintable(m_reports.first()));
    // Done before the failing load: panel shown, memo emptied, blank coloured.
    QVERIFY(panelShown(w.get()));
    QVERIFY(memoLines(w.get()).isEmpty());
    // Both colours are asserted, so a blank left in some third colour by the interrupted step does
    // not pass.
    QCOMPARE(isRed(b), red);
    QCOMPARE(isWindowColour(b), !red);
    // Not done: the slot keeps its picture, the title stays, the focus stays.
    QCOMPARE(source(w.get(), QString("Image%1").arg(n + 1)), slot);
    QCOMPARE(caption(w.get(), "Label12"), title);
    QCOMPARE(QApplication::focusWidget(), b);
}

void TestErrorsWindow::helpButtonAndF1()
{
    auto w = openWindow();
    QVERIFY(w);
    w->move(140, 90);
    // A window system may apply a move later than the call, and the popup's place is compared with
    // the window's, so the move has to be finished first.
    WAIT_UNTIL_EQUAL(w->pos(), QPoint(140, 90));

    BlankEdit* b = blank(w.get(), 3);
    QVERIFY(widgets::moveFocusTo(b));
    QTest::keyClick(b, Qt::Key_F1);
    QWidget* popup = windowtests::currentPopup();
    QVERIFY(popup);
    // The popup opens at the corner of the window's client area, below the title bar, since
    // mapToGlobal() starts from there and not from the frame.
    QCOMPARE(popup->geometry().topLeft(), w->mapToGlobal(QPoint(0, 0)));
    const auto* text = popup->findChild<QTextBrowser*>();
    QVERIFY(text);
    QVERIFY(text->toPlainText().contains("Всплывающая подсказка окна."));
    // F1 must not count as typing: the placeholder is still in the blank.
    QCOMPARE(b->text(), QString("_"));
    popup->close();

    QTest::mouseClick(get(w.get(), "Button2"), Qt::LeftButton);
    QWidget* helpWindow = windowtests::helpWindow();
    QVERIFY(helpWindow);
    QVERIFY(helpWindow->isVisible());
    QVERIFY2(helpWindow->windowTitle().contains("Справочник по БСП"), qPrintable(helpWindow->windowTitle()));
    QVERIFY(m_reports.isEmpty());
}

// Supplies the program's entry point for this class. The include after it is needed because a
// class with Q_OBJECT declared in a .cpp file has to compile its generated meta-object code along
// with it.
WINDOW_TEST_MAIN(TestErrorsWindow)
#include "tst_errorswindow.moc"
