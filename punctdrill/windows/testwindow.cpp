// SPDX-License-Identifier: GPL-3.0-or-later
#include "testwindow.h"

#include "blanklayout.h"
#include "commentwindow.h"
#include "workonerrorswindow.h"

#include "content/datafiles.h"
#include "content/exercises.h"
#include "logic/drillrules.h"

#include "classic/accessibility.h"
#include "classic/blankedit.h"
#include "classic/desktop.h"
#include "classic/errorreport.h"
#include "classic/formbuilder.h"
#include "classic/label.h"
#include "classic/picturebox.h"
#include "help/helpviewer.h"

#include <QCloseEvent>
#include <QPushButton>
#include <memory>

namespace punctdrill {

using namespace classic;
using exercises::TestLines;

namespace {

constexpr FontSpec Text19 = {TimesNewRoman, 19, Regular, Colour::WindowText};
constexpr FontSpec Heading19 = {TimesNewRoman, 19, Bold, Colour::WindowText};
constexpr FontSpec Result24 = {TimesNewRoman, 24, Bold, Colour::Red};
constexpr FontSpec Button16 = {TimesNewRoman, 16, BoldItalic, Colour::WindowText};
constexpr FontSpec Instruction16 = {TimesNewRoman, 16, Bold, Colour::WindowText};
constexpr FontSpec HelpLine19 = {TimesNewRoman, 19, Regular, Colour::Red};
constexpr unsigned Wrapped = FixedSize | WordWrap;
constexpr const char* Text = "ScrollBox1";

const WindowSpec Window = {
    "Form1", "Знаки препинания в бессоюзном сложном предложении", 131, 78, 810, 637,
    Border::Sizeable, Colour::Window, Text19};

static_assert(std::size(TestLines) == TestWindow::LineCount,
              "exercises/test.txt must have as many text lines as the test window has places for");
static_assert(std::size(exercises::TestBlanks) == TestWindow::BlankCount,
              "exercises/test.txt must have as many blanks as the test window has");

// How the keyboard does what the instruction says: read out on opening.
const QString KeyboardWay = QStringLiteral(
    "Знак набирают на клавиатуре, тире - знаком минус. Знак подчёркивания означает, что знак не нужен: "
    "тогда просто нажмите Enter. Кнопку «Проверить!» нажимают клавишей пробел. После проверки "
    "комментарий к знаку открывают клавишей контекстного меню или сочетанием Shift+F10 на пропуске.");

// The picture of a grade, or of the time before the check.
QString gradePicture(const QString& grade)
{
    const int number = grade.toInt();
    return QString::fromLatin1(datafiles::Grade.at(std::size_t(number)));
}

} // namespace

std::span<const Control> TestWindow::layout()
{
    // The sentences come from exercises/test.txt, one line place per row; each blank
    // is laid into its gap when the window is built (blanklayout.h).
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
        {Kind::ScrollBox, "ScrollBox1", nullptr, 32, 112, 505, 409, {},        1, nullptr},
        {Kind::Label,    "Label2",     nullptr, 581, 152, 127, 22,  Heading19, NoTabStop, "Всего ошибок:", NoFlags,
         Colour::Inherit, to<&TestWindow::m_errorCountHeading>},
        {Kind::Label,    "Label1",     nullptr, 742, 152, 12,  26,  Result24,  NoTabStop, "0", NoFlags,
         Colour::Inherit, to<&TestWindow::m_errorCount>},
        {Kind::Label,    "Label3",     nullptr, 581, 192, 120, 22,  Heading19, NoTabStop, "Ваша оценка:", NoFlags,
         Colour::Inherit, to<&TestWindow::m_gradeHeading>},
        {Kind::Label,    "Label4",     nullptr, 741, 192, 12,  26,  Result24,  NoTabStop, "0", NoFlags,
         Colour::Inherit, to<&TestWindow::m_grade>},
        {Kind::Picture,  "Image1",     nullptr, 568, 232, 201, 289, {},        NoTabStop, nullptr, NoFlags,
         Colour::Inherit, to<&TestWindow::m_gradePicture>},
        {Kind::Label,    "Label5",     nullptr, 40,  536, 737, 41,  HelpLine19, NoTabStop,
         "Если вы забыли правила постановки знаков препинания в БСП, нажмите клавишу F1 или кнопку \"СПРАВОЧНИК\"  ",
         Wrapped},

        // The exercise text, line by line
        {Kind::Label, "Label8",  Text, 8, 8,   489, 25, Text19, NoTabStop, TestLines[0],  Wrapped, Colour::Inherit, toEntry<&TestWindow::m_textLines, 0>},
        {Kind::Label, "Label9",  Text, 8, 40,  475, 21, Text19, NoTabStop, TestLines[1],  NoFlags, Colour::Inherit, toEntry<&TestWindow::m_textLines, 1>},
        {Kind::Label, "Label10", Text, 8, 72,  426, 21, Text19, NoTabStop, TestLines[2],  NoFlags, Colour::Inherit, toEntry<&TestWindow::m_textLines, 2>},
        {Kind::Label, "Label11", Text, 8, 104, 465, 59, Text19, NoTabStop, TestLines[3],  Wrapped, Colour::Inherit, toEntry<&TestWindow::m_textLines, 3>},
        {Kind::Label, "Label12", Text, 8, 152, 448, 21, Text19, NoTabStop, TestLines[4],  NoFlags, Colour::Inherit, toEntry<&TestWindow::m_textLines, 4>},
        {Kind::Label, "Label13", Text, 8, 184, 439, 21, Text19, NoTabStop, TestLines[5],  NoFlags, Colour::Inherit, toEntry<&TestWindow::m_textLines, 5>},
        {Kind::Label, "Label14", Text, 8, 216, 462, 21, Text19, NoTabStop, TestLines[6],  NoFlags, Colour::Inherit, toEntry<&TestWindow::m_textLines, 6>},
        {Kind::Label, "Label15", Text, 8, 248, 463, 21, Text19, NoTabStop, TestLines[7],  NoFlags, Colour::Inherit, toEntry<&TestWindow::m_textLines, 7>},
        {Kind::Label, "Label16", Text, 8, 280, 447, 21, Text19, NoTabStop, TestLines[8],  NoFlags, Colour::Inherit, toEntry<&TestWindow::m_textLines, 8>},
        {Kind::Label, "Label17", Text, 8, 312, 222, 21, Text19, NoTabStop, TestLines[9],  NoFlags, Colour::Inherit, toEntry<&TestWindow::m_textLines, 9>},
        {Kind::Label, "Label23", Text, 8, 352, 400, 21, Text19, NoTabStop, TestLines[10], NoFlags, Colour::Inherit, toEntry<&TestWindow::m_textLines, 10>},
        {Kind::Label, "Label18", Text, 8, 392, 456, 21, Text19, NoTabStop, TestLines[11], NoFlags, Colour::Inherit, toEntry<&TestWindow::m_textLines, 11>},
        {Kind::Label, "Label19", Text, 8, 432, 215, 21, Text19, NoTabStop, TestLines[12], NoFlags, Colour::Inherit, toEntry<&TestWindow::m_textLines, 12>},
        {Kind::Label, "Label20", Text, 8, 464, 430, 21, Text19, NoTabStop, TestLines[13], NoFlags, Colour::Inherit, toEntry<&TestWindow::m_textLines, 13>},
        {Kind::Label, "Label21", Text, 8, 500, 489, 45, Text19, NoTabStop, TestLines[14], Wrapped, Colour::Inherit, toEntry<&TestWindow::m_textLines, 14>},
        {Kind::Label, "Label22", Text, 8, 536, 401, 45, Text19, NoTabStop, TestLines[15], Wrapped, Colour::Inherit, toEntry<&TestWindow::m_textLines, 15>},

        // The blanks at their designed places
        {Kind::Blank, "Edit1",  Text, 272, 40,  17, 25, Text19, 0, nullptr, NoFlags, Colour::Window, toEntry<&TestWindow::m_blanks, 0>},
        {Kind::Blank, "Edit2",  Text, 440, 72,  17, 25, Text19, 1, nullptr, NoFlags, Colour::Window, toEntry<&TestWindow::m_blanks, 1>},
        {Kind::Blank, "Edit3",  Text, 272, 152, 17, 25, Text19, 2, nullptr, NoFlags, Colour::Window, toEntry<&TestWindow::m_blanks, 2>},
        {Kind::Blank, "Edit4",  Text, 184, 184, 17, 25, Text19, 3, nullptr, NoFlags, Colour::Window, toEntry<&TestWindow::m_blanks, 3>},
        {Kind::Blank, "Edit5",  Text, 232, 216, 17, 25, Text19, 4, nullptr, NoFlags, Colour::Window, toEntry<&TestWindow::m_blanks, 4>},
        {Kind::Blank, "Edit6",  Text, 432, 248, 17, 25, Text19, 5, nullptr, NoFlags, Colour::Window, toEntry<&TestWindow::m_blanks, 5>},
        {Kind::Blank, "Edit7",  Text, 112, 352, 17, 25, Text19, 6, nullptr, NoFlags, Colour::Window, toEntry<&TestWindow::m_blanks, 6>},
        {Kind::Blank, "Edit8",  Text, 280, 392, 17, 25, Text19, 7, nullptr, NoFlags, Colour::Window, toEntry<&TestWindow::m_blanks, 7>},
        {Kind::Blank, "Edit9",  Text, 184, 464, 17, 29, Text19, 8, nullptr, NoFlags, Colour::Window, toEntry<&TestWindow::m_blanks, 8>},
        {Kind::Blank, "Edit10", Text, 112, 496, 17, 29, Text19, 9, nullptr, NoFlags, Colour::Window, toEntry<&TestWindow::m_blanks, 9>},
    };
    return rows;
}

TestWindow::TestWindow(CommentWindow* comments, QWidget* parent)
    : QWidget(parent), m_comments(comments)
{
    setupWindow(this, Window);
    buildForm(this, layout());
    layBlanksIntoGaps(m_textLines, m_blanks, exercises::Test);
    m_errorCount->setHeading(m_errorCountHeading);
    m_grade->setHeading(m_gradeHeading);
    // The instruction names the mouse only; the keyboard's way is told to
    // whoever reads the window by ear.
    m_instruction->setAccessibleDescription(KeyboardWay);
    announceOnOpening(this, [this] { return m_instruction->caption().trimmed() + QLatin1Char(' ') + KeyboardWay; });

    for (int i = 0; i < BlankCount; ++i) {
        connectGuarded(m_blanks[i], &BlankEdit::enterPressed, this, [this, i] { EditKeyPress(i); });
        connectGuarded(m_blanks[i], &BlankEdit::doubleClicked, this, [this, i] { EditDblClick(i); });
        // The menu key does what the double-click does.
        connectGuarded(m_blanks[i], &BlankEdit::menuKeyPressed, this, [this, i] { EditDblClick(i); });
    }
    connectGuarded(m_check, &QPushButton::clicked, this, &TestWindow::Button1Click);
    connectGuarded(m_workOnErrors, &QPushButton::clicked, this, &TestWindow::Button2Click);
    connectGuarded(m_reference, &QPushButton::clicked, this, &TestWindow::Button3Click);
    help::bindF1(this, QString::fromLatin1(datafiles::Help), 1);

    guarded([this] { FormCreate(); });
}

TestWindow::~TestWindow()
{
    for (const QPointer<WorkOnErrorsWindow>& window : m_workOnErrorsWindows)
        delete window.data();
}

void TestWindow::FormCreate()
{
    m_gradePicture->loadFromFile(QString::fromLatin1(datafiles::BeforeCheck));
    moveFocusTo(m_blanks[0]);
}

void TestWindow::EditKeyPress(int index)
{
    // After the last blank the check button is next. Once the check has run it
    // is disabled and refuses the focus: the Enter is then quietly ignored.
    QWidget* next = index + 1 < BlankCount ? static_cast<QWidget*>(m_blanks[index + 1]) : m_check;
    moveFocusTo(next);
}

void TestWindow::EditDblClick(int index)
{
    if (m_check->isEnabled() || !m_comments)
        return;   // no comments before the check
    m_comments->showComment(QString::fromLatin1(datafiles::Comment.at(std::size_t(index) + 1)));
}

void TestWindow::Button1Click()
{
    for (BlankEdit* blank : m_blanks)
        setColour(blank, Colour::Window);

    QStringList texts;
    for (const BlankEdit* blank : m_blanks)
        texts << blank->text();
    const ErrorCount count = CountErrors(keyRowsOf(exercises::Test), texts);
    for (int i = 0; i < BlankCount; ++i) {
        if (count.wrong.at(i))
            setColour(m_blanks[i], Colour::Red);
        // The colour, in words.
        m_blanks[i]->setVerdict(count.wrong.at(i) ? QStringLiteral("неверно") : QStringLiteral("верно"));
    }
    m_errorCount->setCaption(QString::number(count.errors));

    const QString grade = GradeFor(count.errors);
    m_grade->setCaption(grade);
    announce(this, m_errorCount->accessibleName() + QStringLiteral(". ") + m_grade->accessibleName());
    m_gradePicture->loadFromFile(gradePicture(grade));

    disableControl(m_check);
}

void TestWindow::Button2Click()
{
    std::erase_if(m_workOnErrorsWindows, [](const QPointer<WorkOnErrorsWindow>& w) { return w.isNull(); });
    // Opened from this window, it stays in front of it and shares its task-bar entry.
    auto created = std::make_unique<WorkOnErrorsWindow>(this);
    created->setAttribute(Qt::WA_DeleteOnClose);
    m_workOnErrorsWindows.emplace_back(created.get());
    WorkOnErrorsWindow* window = created.release();
    centreOnDesktop(window);
    window->setVisible(true);
    takeKeyboard(window);
    window->setInitialResult(m_grade->caption());
}

void TestWindow::Button3Click()
{
    help::showContext(this, QString::fromLatin1(datafiles::Help), 5);
}

void TestWindow::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    emit closed();
}

} // namespace punctdrill
