// SPDX-License-Identifier: GPL-3.0-or-later
#include "testwindow.h"

#include "blanklayout.h"
#include "commentwindow.h"
#include "workonerrorswindow.h"

#include "content/datafiles.h"
#include "lessonrows.h"
#include "logic/drillrules.h"
#include "logic/exercisefile.h"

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
constexpr const char* Text = "ScrollBox1";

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
const SetPlaces Places = {Text, 8, Text19, DesignedLines, 32, 24, DesignedBlanks, Text19, 17};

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
    // The lesson's lines and blanks follow these rows (lessonRows()).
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
         Colour::Inherit, to<&TestWindow::m_gradePicture>,
         "До проверки: «Удачи!» Вставьте нужный знак препинания: запятую, точку с запятой, двоеточие "
         "или тире (клавиша минус)"},
        {Kind::Label,    "Label5",     nullptr, 40,  536, 737, 41,  HelpLine19, NoTabStop,
         "Если вы забыли правила постановки знаков препинания в БСП, нажмите клавишу F1 или кнопку \"СПРАВОЧНИК\"  ",
         Wrapped},

    };
    return rows;
}

TestWindow::TestWindow(CommentWindow* comments, QWidget* parent)
    : QWidget(parent), m_comments(comments), m_set(lessonInUse().test)
{
    setupWindow(this, Window);
    const SetRows lesson(Places, m_set);
    std::vector<Control> rows(layout().begin(), layout().end());
    rows.insert(rows.end(), lesson.lines().begin(), lesson.lines().end());
    rows.insert(rows.end(), lesson.blanks().begin(), lesson.blanks().end());
    buildForm(this, rows);
    m_textLines = lesson.builtLines(this);
    m_blanks = lesson.builtBlanks(this);
    layBlanksIntoGaps(m_textLines, m_blanks, m_set);
    findChild<ScrollBox*>(QLatin1String(Text))->fitContent();
    m_errorCount->setHeading(m_errorCountHeading);
    m_grade->setHeading(m_gradeHeading);
    // The instruction names the mouse only; the keyboard's way is told to
    // whoever reads the window by ear.
    m_instruction->setAccessibleDescription(KeyboardWay);
    announceOnOpening(this, [this] { return m_instruction->caption().trimmed() + QLatin1Char(' ') + KeyboardWay; });

    for (int i = 0; i < m_blanks.size(); ++i) {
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
    QWidget* next = index + 1 < m_blanks.size() ? static_cast<QWidget*>(m_blanks[index + 1]) : m_check;
    moveFocusTo(next);
}

void TestWindow::EditDblClick(int index)
{
    if (m_check->isEnabled() || !m_comments)
        return;   // no comments before the check
    m_comments->showComment(commentFile(m_set.blanks.at(index).number));
}

void TestWindow::Button1Click()
{
    for (BlankEdit* blank : m_blanks)
        setColour(blank, Colour::Window);

    QStringList texts;
    for (const BlankEdit* blank : m_blanks)
        texts << blank->text();
    const ErrorCount count = CountErrors(keyRowsOf(m_set), texts);
    for (int i = 0; i < m_blanks.size(); ++i) {
        if (count.wrong.at(i))
            setColour(m_blanks[i], Colour::Red);
        // The colour, in words.
        m_blanks[i]->setVerdict(count.wrong.at(i) ? QStringLiteral("неверно") : QStringLiteral("верно"));
    }
    m_errorCount->setCaption(QString::number(count.errors));

    const QString grade = GradeFor(count.errors, m_set.bands);
    m_grade->setCaption(grade);
    announce(this, m_errorCount->accessibleName() + QStringLiteral(". ") + m_grade->accessibleName());
    m_gradePicture->loadFromFile(gradePicture(grade));
    m_gradePicture->setAccessibleName(QStringLiteral("Оценка ") + grade);

    disableControl(m_check);
    // The keyboard goes on to the next step, so Enter works without a Tab first.
    moveFocusTo(m_workOnErrors);
}

void TestWindow::Button2Click()
{
    std::erase_if(m_workOnErrorsWindows, [](const QPointer<WorkOnErrorsWindow>& w) { return w.isNull(); });
    // Opened from this window: on its screen, handing the keyboard back to it.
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
