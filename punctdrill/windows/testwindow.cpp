// SPDX-License-Identifier: GPL-3.0-or-later
#include "testwindow.h"

#include "commentwindow.h"
#include "lessontext.h"
#include "workonerrorswindow.h"

#include "content/datafiles.h"
#include "model/drillmodel.h"
#include "model/exercisefile.h"

#include "widgets/accessibility.h"
#include "widgets/blankedit.h"
#include "widgets/desktop.h"
#include "core/errorchannel.h"
#include "widgets/formbuilder.h"
#include "widgets/label.h"
#include "widgets/picturebox.h"
#include "widgets/scrollbox.h"
#include "help/helpviewer.h"

#include <QCloseEvent>
#include <QPushButton>
#include <memory>

namespace punctdrill {

using namespace widgets;
using namespace core;

namespace {

constexpr FontSpec Text19 = {TimesNewRoman, 19, Regular, Colour::WindowText};
constexpr FontSpec Heading19 = {TimesNewRoman, 19, Bold, Colour::WindowText};
constexpr FontSpec Result24 = {TimesNewRoman, 24, Bold, Colour::Red};
constexpr FontSpec Button16 = {TimesNewRoman, 16, BoldItalic, Colour::WindowText};
constexpr FontSpec Instruction16 = {TimesNewRoman, 16, Bold, Colour::WindowText};
constexpr FontSpec HelpLine19 = {TimesNewRoman, 19, Regular, Colour::Red};
constexpr unsigned Wrapped = FixedSize | WordWrap;

const WindowSpec Window = {
    "Form1", "Знаки препинания в бессоюзном сложном предложении", 131, 78, 810, 637,
    Border::Sizeable, Colour::Window, Text19};

// The designed places of the lines and blanks, for the shipped lesson.
constexpr LinePlace DesignedLines[] = {
    // name      top  width height flags
    {"Label8",  8,   489, 25, Wrapped},
    {"Label9",  40,  475, 21, NoFlags},
    {"Label10", 72,  426, 21, NoFlags},
    {"Label11", 104, 465, 59, Wrapped},
    {"Label12", 152, 448, 21, NoFlags},
    {"Label13", 184, 439, 21, NoFlags},
    {"Label14", 216, 462, 21, NoFlags},
    {"Label15", 248, 463, 21, NoFlags},
    {"Label16", 280, 447, 21, NoFlags},
    {"Label17", 312, 222, 21, NoFlags},
    {"Label23", 352, 400, 21, NoFlags},
    {"Label18", 392, 456, 21, NoFlags},
    {"Label19", 432, 215, 21, NoFlags},
    {"Label20", 464, 430, 21, NoFlags},
    {"Label21", 500, 489, 45, Wrapped},
    {"Label22", 536, 401, 45, Wrapped},
};
constexpr BlankPlace DesignedBlanks[] = {
    // left top width height
    {272, 40,  17, 25, Text19},
    {440, 72,  17, 25, Text19},
    {272, 152, 17, 25, Text19},
    {184, 184, 17, 25, Text19},
    {232, 216, 17, 25, Text19},
    {432, 248, 17, 25, Text19},
    {112, 352, 17, 25, Text19},
    {280, 392, 17, 25, Text19},
    {184, 464, 17, 29, Text19},
    {112, 496, 17, 29, Text19},
};
// Further lines in the pitch of the designed ones; Label23 is the last designed name.
const SetPlaces Places = {8, Text19, DesignedLines, 32, 24, DesignedBlanks, Text19, 17};
// The height of the box that shows them.
constexpr int TextBoxHeight = 409;

// How the keyboard does what the instruction says: read out on opening.
const QString KeyboardWay = QStringLiteral(
    "Знак набирают на клавиатуре, тире - знаком минус. Знак подчёркивания означает, что знак не нужен: "
    "тогда просто нажмите Enter. Кнопку «Проверить!» нажимают клавишей пробел. После проверки "
    "комментарий к знаку открывают клавишей контекстного меню или сочетанием Shift+F10 на пропуске.");

QString gradePicture(core::Grade grade)
{
    return QString::fromLatin1(datafiles::Grade.at(std::size_t(core::gradeNumber(grade))));
}

} // namespace

std::span<const Control> TestWindow::layout()
{
    static const Control rows[] = {
        // kind          name          parent   left top  width height font       tab        text
        {Kind::Label,    "Label7",     nullptr, 32,  16,  521, 89,  Instruction16, NoTabStop,
         "Вставьте пропущенный знак препинания. Для перехода к следующему окну нажмите \"ENTER\". "
         "Выполнив работу, нажмите кнопку \"Проверить!\" После этого вы можете просмотреть комментарии, "
         "два раза щёлкнув левой кнопкой мыши на вставленном знаке. ",
         Wrapped, Colour::Inherit, to<&TestWindow::m_instruction>},
        {Kind::Button,   "Button1",    nullptr, 573, 24,  185, 33,  Button16,  0, "Проверить!", HandCursor,
         Colour::Inherit, to<&TestWindow::m_check>},
        {Kind::Button,   "Button2",    nullptr, 573, 64,  185, 33,  Button16,  2, "Работа над ошибками", HandCursor,
         Colour::Inherit, to<&TestWindow::m_workOnErrors>},
        {Kind::Button,   "Button3",    nullptr, 576, 104, 185, 33,  Instruction16, 4, "СПРАВОЧНИК", HandCursor,
         Colour::Inherit, to<&TestWindow::m_reference>},
        {Kind::Given,    "ScrollBox1", nullptr, 32,  112, 505, TextBoxHeight, {},        1,  nullptr, NoFlags,
         Colour::Inherit, nullptr, nullptr, given<&TestWindow::m_text>},
        {Kind::Label,    "Label2",     nullptr, 581, 152, 127, 22,  Heading19, NoTabStop, "Всего ошибок:", NoFlags,
         Colour::Inherit, to<&TestWindow::m_errorCountHeading>},
        {Kind::Label,    "Label1",     nullptr, 742, 152, 12,  26,  Result24,  NoTabStop, "0", NoFlags,
         Colour::Inherit, to<&TestWindow::m_errorCount>},
        {Kind::Label,    "Label3",     nullptr, 581, 192, 120, 22,  Heading19, NoTabStop, "Ваша оценка:", NoFlags,
         Colour::Inherit, to<&TestWindow::m_gradeHeading>},
        {Kind::Label,    "Label4",     nullptr, 741, 192, 12,  26,  Result24,  NoTabStop, "0", NoFlags,
         Colour::Inherit, to<&TestWindow::m_grade>},
        {Kind::Picture,  "Image1",     nullptr, 568, 232, 201, 289, {},        NoTabStop, nullptr, NoFlags,
         Colour::Inherit, to<&TestWindow::m_gradePicture>,
         "До проверки: «Удачи!» Вставьте нужный знак препинания: запятую, точку с запятой, двоеточие "
         "или тире (клавиша минус)"},
        {Kind::Label,    "Label5",     nullptr, 40,  536, 737, 41,  HelpLine19, NoTabStop,
         "Если вы забыли правила постановки знаков препинания в БСП, нажмите клавишу F1 или кнопку \"СПРАВОЧНИК\"  ",
         Wrapped},

    };
    return rows;
}

TestWindow::TestWindow(DrillModel& model, CommentWindow* comments, QWidget* parent, Build build)
    : QWidget(parent), m_model(model), m_comments(comments)
{
    setupWindow(this, Window);
    // Another variant of the lesson is told apart at a glance, and by ear.
    if (const QString& variant = m_model.lesson().test.variant; !variant.isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" — ") + variant);
    m_text = new LessonText(m_model.test(), Places, this,
                            build == Build::FirstScreenFirst ? std::optional(TextBoxHeight) : std::nullopt);
    buildForm(this, layout());
    m_errorCount->setHeading(m_errorCountHeading);
    m_grade->setHeading(m_gradeHeading);
    // Until the check, the zeros shown there are no count and no grade.
    concealFromReaders(m_errorCount, true);
    concealFromReaders(m_grade, true);
    // The instruction names the mouse only; the keyboard's way is told to
    // whoever reads the window by ear.
    m_instruction->setAccessibleDescription(KeyboardWay);
    describeOnOpening(this, KeyboardWay + QLatin1Char(' ') + m_instruction->caption().trimmed());

    connectGuarded(m_text, &LessonText::enterPressed, this, &TestWindow::goToNextBlank);
    connectGuarded(m_text, &LessonText::commentWanted, this, &TestWindow::showBlankComment);
    connectGuarded(m_check, &QPushButton::clicked, this, &TestWindow::checkAnswers);
    connectGuarded(m_workOnErrors, &QPushButton::clicked, this, &TestWindow::openWorkOnErrors);
    connectGuarded(m_reference, &QPushButton::clicked, this, &TestWindow::openReference);
    help::bindF1(this, QString::fromLatin1(datafiles::Help), 1);

    guarded([this] { startTest(); });
}

TestWindow::~TestWindow()
{
    for (const QPointer<WorkOnErrorsWindow>& window : m_workOnErrorsWindows)
        delete window.data();
}

// The before-check picture, and the keyboard in the first blank.
void TestWindow::startTest()
{
    m_gradePicture->loadFromFile(QString::fromLatin1(datafiles::BeforeCheck));
    moveFocusTo(m_text->blank(0));
}

void TestWindow::goToNextBlank(int index)
{
    // After the last blank the check button is next. Once the check has run it
    // is disabled and refuses the focus: the Enter is then quietly ignored.
    QWidget* next = index + 1 < m_text->blankCount() ? static_cast<QWidget*>(m_text->blank(index + 1)) : m_check;
    moveFocusTo(next);
}

// The blank's comment, once the test is checked.
void TestWindow::showBlankComment(int index)
{
    if (!m_model.test().isChecked() || !m_comments)
        return;
    const int number = m_model.test().set().blanks.at(index).number;
    m_comments->showComment(commentFile(number), QStringLiteral("Пропуск %1").arg(number));
}

// The check runs once: its button stays disabled after it.
void TestWindow::checkAnswers()
{
    SetWork& test = m_model.test();
    test.check();
    m_text->showVerdicts();
    m_text->showFirstWrong();
    m_errorCount->setCaption(QString::number(test.errorCount()));
    const core::Grade grade = *test.grade();
    m_grade->setCaption(gradeCaption(grade));
    concealFromReaders(m_errorCount, false);
    concealFromReaders(m_grade, false);
    announce(this, m_errorCount->accessibleName() + QStringLiteral(". ") + m_grade->accessibleName());
    showGradePicture(grade);   // throws: the check stops here, and may run again
    test.finishCheck();

    disableControl(m_check);
    // The keyboard goes on to the next step, so Enter works without a Tab first.
    moveFocusTo(m_workOnErrors);
}

void TestWindow::showGradePicture(core::Grade grade)
{
    m_gradePictures.show(m_gradePicture, gradePicture(grade));
    m_gradePicture->setAccessibleName(QStringLiteral("Оценка ") + core::gradeDigit(grade));
}

// A new work-on-errors window, beginning from the test's grade as it stands.
void TestWindow::openWorkOnErrors()
{
    std::erase_if(m_workOnErrorsWindows, [](const QPointer<WorkOnErrorsWindow>& w) { return w.isNull(); });
    // Opened from this window: on its screen, handing the keyboard back to it.
    auto created = std::make_unique<WorkOnErrorsWindow>(m_model.startWorkOnErrors(), this);
    created->setAttribute(Qt::WA_DeleteOnClose);
    m_workOnErrorsWindows.emplace_back(created.get());
    WorkOnErrorsWindow* window = created.release();
    centreOnDesktop(window);
    window->setVisible(true);
    takeKeyboard(window);
}

QList<qsizetype> TestWindow::linesTooWide(const Exercise& test)
{
    return linesPastEdge(test, Places, pixelFont(Places.lineFont.family, Places.lineFont.px, Places.lineFont.style),
                         rowNamed(layout(), "ScrollBox1").width);
}

void TestWindow::openReference()
{
    help::showContext(this, QString::fromLatin1(datafiles::Help), 5);
}

void TestWindow::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    emit closed();
}

} // namespace punctdrill
