// SPDX-License-Identifier: GPL-3.0-or-later
#include "workonerrorswindow.h"

#include "blanklayout.h"

#include "content/datafiles.h"
#include "content/exercises.h"
#include "logic/drillrules.h"

#include "classic/accessibility.h"
#include "classic/blankedit.h"
#include "classic/desktop.h"
#include "classic/errorreport.h"
#include "classic/formbuilder.h"
#include "classic/label.h"
#include "classic/memo.h"
#include "classic/picturebox.h"
#include "classic/scrollbox.h"
#include "help/helpviewer.h"

#include <QPushButton>

namespace punctdrill {

using namespace classic;
using exercises::ControlLines;
using exercises::TrainingLines;

namespace {

const WindowSpec Window{
    "Form2", "Работа над ошибками", 124, 81, 818, 610, Border::Sizeable,
    Colour::Window, {TimesNewRoman, 19, Regular, Colour::WindowText}};

constexpr FontSpec Inherited{};
constexpr FontSpec Heading{TimesNewRoman, 19, Bold, Colour::WindowText};
constexpr FontSpec Result{TimesNewRoman, 21, Bold, Colour::Red};
constexpr FontSpec Plain{TimesNewRoman, 19, Regular, Colour::WindowText};
constexpr FontSpec Footer{TimesNewRoman, 16, Bold, Colour::Red};
constexpr FontSpec HelpButton{TimesNewRoman, 16, Bold, Colour::WindowText};
constexpr FontSpec Title{TimesNewRoman, 19, Bold, Colour::Navy};
constexpr FontSpec SmallTitle{TimesNewRoman, 16, Bold, Colour::Navy};
constexpr FontSpec WhiteText{TimesNewRoman, 19, Regular, Colour::White};
constexpr FontSpec Wish{TimesNewRoman, 19, Bold, Colour::Red};
constexpr FontSpec CheckButton{TimesNewRoman, 19, BoldItalic, Colour::Blue};
constexpr FontSpec BoldBlank{TimesNewRoman, 19, Bold, Colour::WindowText};
constexpr FontSpec CommentTitle{TimesNewRoman, 19, Bold, Colour::Red};
constexpr FontSpec CommentText{TimesNewRoman, 16, Bold, Colour::Black};

constexpr unsigned Wrapped = FixedSize | WordWrap;
constexpr const char* Area = "ScrollBox1";
constexpr const char* Training = "ScrollBox2";
constexpr const char* Checked = "ScrollBox3";
constexpr const char* Panel = "ScrollBox4";

const QString Comments = QStringLiteral("Комментарии");

// How the keyboard does what the instructions say of the mouse.
const QString KeyboardWay = QStringLiteral(
    "Знак набирают на клавиатуре, тире - знаком минус; знак подчёркивания означает, что знак не нужен. "
    "Кнопку «Проверить» нажимают клавишей пробел.");
const QString CommentKeys = QStringLiteral(
    "После проверки комментарий к знаку открывают также клавишей контекстного меню "
    "или сочетанием Shift+F10 на пропуске.");

QString verdict(bool right)
{
    return right ? QStringLiteral("верно") : QStringLiteral("неверно");
}

// A result slot is named after its training blank.
QString slotName(int index)
{
    return QStringLiteral("Задание %1").arg(index + 1);
}

using W = WorkOnErrorsWindow;
static_assert(std::size(TrainingLines) == W::TrainingLineCount,
              "exercises/training.txt must have as many text lines as the window has places for");
static_assert(std::size(ControlLines) == W::ControlLineCount,
              "exercises/control.txt must have as many text lines as the window has places for");
static_assert(std::size(exercises::TrainingBlanks) == W::TrainingBlankCount,
              "exercises/training.txt must have as many blanks as the window has");
static_assert(std::size(exercises::ControlBlanks) == W::ControlBlankCount,
              "exercises/control.txt must have as many blanks as the window has");

} // namespace

// The window, control by control. Within a parent the rows are in painting
// order: where labels or pictures overlap, the later one lies on top.
std::span<const Control> WorkOnErrorsWindow::layout()
{
    static const Control rows[] = {
        // kind             name          parent   left top  width height font     tab        text, flags, colour, member, accessible name
        // Header
        {Kind::Label,       "Label1",     nullptr, 208, 16,  161, 41,  Heading,  NoTabStop, "Первоначальный результат -", Wrapped,
         Colour::Inherit, to<&W::m_initialResultHeading>},
        {Kind::Label,       "Label2",     nullptr, 352, 40,  11,  24,  Result,   NoTabStop, "0", NoFlags, Colour::Inherit, to<&W::m_initialResult>},
        {Kind::Picture,     "Image1",     nullptr, 24,  16,  161, 153, Inherited, NoTabStop, nullptr, NoFlags, Colour::Inherit, to<&W::m_headerPicture>},
        {Kind::Label,       "Label3",     nullptr, 208, 72,  161, 49,  Heading,  NoTabStop, "Окончательный результат -", Wrapped,
         Colour::Inherit, to<&W::m_finalGradeHeading>},
        {Kind::Label,       "Label4",     nullptr, 352, 96,  11,  24,  Result,   NoTabStop, "0", NoFlags, Colour::Inherit, to<&W::m_finalGrade>},
        {Kind::Label,       "Label8",     nullptr, 208, 136, 161, 33,  Heading,  NoTabStop, "Всего ошибок -", Wrapped,
         Colour::Inherit, to<&W::m_controlErrorCountHeading>},
        {Kind::Label,       "Label9",     nullptr, 352, 136, 11,  24,  Result,   NoTabStop, "0", NoFlags, Colour::Inherit, to<&W::m_controlErrorCount>},
        {Kind::Label,       "Label10",    nullptr, 400, 16,  385, 153, Plain,    NoTabStop,
         "Сначала выполните тренировочные задания, а затем контрольные. Вставив знак препинания, "
         "нажмите \"ENTER\", чтобы проверить правильность ответа. Прочитайте комментарии! "
         "Если знак не нужен, просто нажмите \"ENTER\". ",
         Wrapped, Colour::Inherit, to<&W::m_instruction>},
        {Kind::Label,       "Label11",    nullptr, 24,  536, 567, 19,  Footer,   NoTabStop,
         "Если вы забыли правило, нажмите клавишу F1 или кнопку \"СПРАВОЧНИК\""},
        {Kind::ScrollBox,   "ScrollBox1", nullptr, 24,  184, 761, 337, Inherited, 0, nullptr, NoFlags, Colour::Window},
        {Kind::ScrollBox,   "ScrollBox4", nullptr, 392, 16,  401, 161, Inherited, 4, nullptr, NoBorder | Hidden,
         Colour::Inherit, to<&W::m_commentPanel>, "Комментарии"},
        {Kind::Button,      "Button2",    nullptr, 624, 536, 161, 25,  HelpButton, 5, "СПРАВОЧНИК", NoFlags,
         Colour::Inherit, to<&W::m_reference>},

        // The scroll area: result slots, headings, the two texts and the check button
        {Kind::Picture, "Image2",  Area, 520, 48,  57, 57, Inherited, NoTabStop, nullptr, NoFlags, Colour::Inherit, toEntry<&W::m_resultSlots, 0>},
        {Kind::Picture, "Image3",  Area, 592, 48,  57, 57, Inherited, NoTabStop, nullptr, NoFlags, Colour::Inherit, toEntry<&W::m_resultSlots, 1>},
        {Kind::Picture, "Image4",  Area, 664, 48,  57, 57, Inherited, NoTabStop, nullptr, NoFlags, Colour::Inherit, toEntry<&W::m_resultSlots, 2>},
        {Kind::Picture, "Image5",  Area, 520, 120, 57, 57, Inherited, NoTabStop, nullptr, NoFlags, Colour::Inherit, toEntry<&W::m_resultSlots, 3>},
        {Kind::Picture, "Image6",  Area, 592, 120, 57, 57, Inherited, NoTabStop, nullptr, NoFlags, Colour::Inherit, toEntry<&W::m_resultSlots, 4>},
        {Kind::Picture, "Image7",  Area, 664, 120, 57, 57, Inherited, NoTabStop, nullptr, NoFlags, Colour::Inherit, toEntry<&W::m_resultSlots, 5>},
        {Kind::Picture, "Image8",  Area, 520, 192, 57, 57, Inherited, NoTabStop, nullptr, NoFlags, Colour::Inherit, toEntry<&W::m_resultSlots, 6>},
        {Kind::Picture, "Image9",  Area, 592, 192, 57, 57, Inherited, NoTabStop, nullptr, NoFlags, Colour::Inherit, toEntry<&W::m_resultSlots, 7>},
        {Kind::Picture, "Image10", Area, 664, 192, 57, 57, Inherited, NoTabStop, nullptr, NoFlags, Colour::Inherit, toEntry<&W::m_resultSlots, 8>},
        {Kind::Picture, "Image11", Area, 520, 264, 57, 57, Inherited, NoTabStop, nullptr, NoFlags, Colour::Inherit, toEntry<&W::m_resultSlots, 9>},
        {Kind::Picture, "Image12", Area, 592, 264, 57, 57, Inherited, NoTabStop, nullptr, NoFlags, Colour::Inherit, toEntry<&W::m_resultSlots, 10>},
        {Kind::Picture, "Image13", Area, 664, 264, 57, 57, Inherited, NoTabStop, nullptr, NoFlags, Colour::Inherit, toEntry<&W::m_resultSlots, 11>},
        {Kind::Label,   "Label5",  Area, 104, 16,  215, 22,  Title,      NoTabStop, "Тренировочные задания"},
        {Kind::Label,   "Label6",  Area, 576, 16,  87,  22,  Title,      NoTabStop, "Результат"},
        {Kind::Label,   "Label7",  Area, 120, 344, 195, 22,  Title,      NoTabStop, "Контрольные задания"},
        {Kind::Label,   "Label36", Area, 528, 424, 193, 201, SmallTitle, NoTabStop,
         "Выполнив контрольные задания, нажмите на кнопку \"Проверить\". После этого вы можете "
         "просмотреть комментрарии к заданиям, щёлкнув два раза левой кнопкой мыши на вставленном знаке.",
         Wrapped, Colour::Inherit, to<&W::m_controlInstruction>},
        {Kind::Label,   "Label37", Area, 8,   668, 59,  21,  WhiteText,  NoTabStop, "Label37"},
        {Kind::Label,   "Label38", Area, 560, 612, 122, 22,  Wish,       NoTabStop, "УДАЧИ ВАМ!"},
        {Kind::ScrollBox, "ScrollBox2", Area, 8, 48,  489, 281, Inherited, 0, nullptr, NoFlags, Colour::Inherit, nullptr,
         "Тренировочные задания"},
        {Kind::ScrollBox, "ScrollBox3", Area, 8, 376, 489, 269, Inherited, 1, nullptr, NoFlags, Colour::Window, nullptr,
         "Контрольные задания"},
        {Kind::Button,  "Button1", Area, 528, 372, 177, 37,  CheckButton, 2, "Проверить", HandCursor, Colour::Inherit,
         to<&W::m_check>},

        // The training text, line by line from exercises/training.txt, and its blanks
        {Kind::Label, "Label13", Training, 8, 8,   433, 65, Inherited, NoTabStop, TrainingLines[0], Wrapped, Colour::Inherit, toEntry<&W::m_trainingLines, 0>},
        {Kind::Label, "Label14", Training, 8, 40,  449, 33, Inherited, NoTabStop, TrainingLines[1], Wrapped, Colour::Inherit, toEntry<&W::m_trainingLines, 1>},
        {Kind::Label, "Label15", Training, 8, 72,  427, 21, Inherited, NoTabStop, TrainingLines[2], NoFlags, Colour::Inherit, toEntry<&W::m_trainingLines, 2>},
        {Kind::Label, "Label16", Training, 8, 104, 436, 21, Inherited, NoTabStop, TrainingLines[3], NoFlags, Colour::Inherit, toEntry<&W::m_trainingLines, 3>},
        {Kind::Label, "Label17", Training, 8, 136, 432, 21, Inherited, NoTabStop, TrainingLines[4], NoFlags, Colour::Inherit, toEntry<&W::m_trainingLines, 4>},
        {Kind::Label, "Label18", Training, 8, 176, 432, 21, Inherited, NoTabStop, TrainingLines[5], NoFlags, Colour::Inherit, toEntry<&W::m_trainingLines, 5>},
        {Kind::Label, "Label19", Training, 8, 208, 442, 21, Inherited, NoTabStop, TrainingLines[6], NoFlags, Colour::Inherit, toEntry<&W::m_trainingLines, 6>},
        {Kind::Label, "Label20", Training, 8, 240, 385, 21, Inherited, NoTabStop, TrainingLines[7], NoFlags, Colour::Inherit, toEntry<&W::m_trainingLines, 7>},
        {Kind::Label, "Label21", Training, 8, 272, 417, 21, Inherited, NoTabStop, TrainingLines[8], NoFlags, Colour::Inherit, toEntry<&W::m_trainingLines, 8>},
        {Kind::Label, "Label22", Training, 8, 304, 332, 21, Inherited, NoTabStop, TrainingLines[9], NoFlags, Colour::Inherit, toEntry<&W::m_trainingLines, 9>},
        {Kind::Blank, "Edit1",  Training, 72,  40,  17, 25, BoldBlank, 0,  nullptr, NoFlags, Colour::Window, toEntry<&W::m_trainingBlanks, 0>},
        {Kind::Blank, "Edit2",  Training, 232, 40,  25, 25, BoldBlank, 1,  nullptr, NoFlags, Colour::Window, toEntry<&W::m_trainingBlanks, 1>},
        {Kind::Blank, "Edit3",  Training, 200, 104, 17, 29, Inherited, 2,  nullptr, NoFlags, Colour::Window, toEntry<&W::m_trainingBlanks, 2>},
        {Kind::Blank, "Edit4",  Training, 72,  136, 17, 29, Inherited, 3,  nullptr, NoFlags, Colour::Window, toEntry<&W::m_trainingBlanks, 3>},
        {Kind::Blank, "Edit5",  Training, 112, 176, 17, 29, Inherited, 4,  nullptr, NoFlags, Colour::Window, toEntry<&W::m_trainingBlanks, 4>},
        {Kind::Blank, "Edit6",  Training, 152, 176, 17, 29, Inherited, 5,  nullptr, NoFlags, Colour::Window, toEntry<&W::m_trainingBlanks, 5>},
        {Kind::Blank, "Edit7",  Training, 328, 176, 17, 29, Inherited, 6,  nullptr, NoFlags, Colour::Window, toEntry<&W::m_trainingBlanks, 6>},
        {Kind::Blank, "Edit8",  Training, 112, 208, 17, 29, Inherited, 7,  nullptr, NoFlags, Colour::Window, toEntry<&W::m_trainingBlanks, 7>},
        {Kind::Blank, "Edit9",  Training, 248, 240, 17, 29, Inherited, 8,  nullptr, NoFlags, Colour::Window, toEntry<&W::m_trainingBlanks, 8>},
        {Kind::Blank, "Edit10", Training, 56,  272, 25, 29, Inherited, 9,  nullptr, NoFlags, Colour::Window, toEntry<&W::m_trainingBlanks, 9>},
        {Kind::Blank, "Edit11", Training, 432, 272, 17, 25, Inherited, 10, nullptr, NoFlags, Colour::Window, toEntry<&W::m_trainingBlanks, 10>},
        {Kind::Blank, "Edit12", Training, 152, 304, 25, 37, Inherited, 11, nullptr, NoFlags, Colour::Window, toEntry<&W::m_trainingBlanks, 11>},

        // The control text, line by line from exercises/control.txt, and its blanks
        {Kind::Label, "Label25", Checked, 8, 8,   447, 21, Inherited, NoTabStop, ControlLines[0], NoFlags, Colour::Inherit, toEntry<&W::m_controlLines, 0>},
        {Kind::Label, "Label26", Checked, 8, 40,  432, 21, Inherited, NoTabStop, ControlLines[1], NoFlags, Colour::Inherit, toEntry<&W::m_controlLines, 1>},
        {Kind::Label, "Label27", Checked, 8, 72,  455, 21, Inherited, NoTabStop, ControlLines[2], NoFlags, Colour::Inherit, toEntry<&W::m_controlLines, 2>},
        {Kind::Label, "Label28", Checked, 8, 104, 456, 21, Inherited, NoTabStop, ControlLines[3], NoFlags, Colour::Inherit, toEntry<&W::m_controlLines, 3>},
        {Kind::Label, "Label29", Checked, 8, 136, 445, 21, Inherited, NoTabStop, ControlLines[4], NoFlags, Colour::Inherit, toEntry<&W::m_controlLines, 4>},
        {Kind::Label, "Label30", Checked, 8, 168, 433, 21, Inherited, NoTabStop, ControlLines[5], NoFlags, Colour::Inherit, toEntry<&W::m_controlLines, 5>},
        {Kind::Label, "Label31", Checked, 8, 200, 448, 21, Inherited, NoTabStop, ControlLines[6], NoFlags, Colour::Inherit, toEntry<&W::m_controlLines, 6>},
        {Kind::Label, "Label32", Checked, 8, 232, 445, 21, Inherited, NoTabStop, ControlLines[7], NoFlags, Colour::Inherit, toEntry<&W::m_controlLines, 7>},
        {Kind::Label, "Label33", Checked, 8, 268, 446, 21, Inherited, NoTabStop, ControlLines[8], NoFlags, Colour::Inherit, toEntry<&W::m_controlLines, 8>},
        {Kind::Label, "Label34", Checked, 8, 300, 261, 41, Inherited, NoTabStop, ControlLines[9], Wrapped, Colour::Inherit, toEntry<&W::m_controlLines, 9>},
        // An empty label keeps the size of one space.
        {Kind::Label, "Label35", Checked, 192, 96, 5, 21, Inherited, NoTabStop, "", FixedSize},
        {Kind::Blank, "Edit13", Checked, 96,  8,   17, 25, BoldBlank, 0, nullptr, NoFlags, Colour::Window, toEntry<&W::m_controlBlanks, 0>},
        {Kind::Blank, "Edit14", Checked, 296, 8,   17, 25, BoldBlank, 1, nullptr, NoFlags, Colour::Window, toEntry<&W::m_controlBlanks, 1>},
        {Kind::Blank, "Edit15", Checked, 400, 40,  17, 25, BoldBlank, 2, nullptr, NoFlags, Colour::Window, toEntry<&W::m_controlBlanks, 2>},
        {Kind::Blank, "Edit16", Checked, 256, 72,  17, 29, BoldBlank, 3, nullptr, NoFlags, Colour::Window, toEntry<&W::m_controlBlanks, 3>},
        {Kind::Blank, "Edit17", Checked, 192, 104, 17, 25, BoldBlank, 4, nullptr, NoFlags, Colour::Window, toEntry<&W::m_controlBlanks, 4>},
        {Kind::Blank, "Edit18", Checked, 256, 136, 17, 29, BoldBlank, 5, nullptr, NoFlags, Colour::Window, toEntry<&W::m_controlBlanks, 5>},
        {Kind::Blank, "Edit19", Checked, 224, 164, 17, 29, BoldBlank, 6, nullptr, NoFlags, Colour::Window, toEntry<&W::m_controlBlanks, 6>},
        {Kind::Blank, "Edit20", Checked, 336, 196, 17, 29, BoldBlank, 7, nullptr, NoFlags, Colour::Window, toEntry<&W::m_controlBlanks, 7>},
        {Kind::Blank, "Edit21", Checked, 48,  268, 17, 29, BoldBlank, 8, nullptr, NoFlags, Colour::Window, toEntry<&W::m_controlBlanks, 8>},
        {Kind::Blank, "Edit22", Checked, 80,  300, 17, 29, BoldBlank, 9, nullptr, NoFlags, Colour::Window, toEntry<&W::m_controlBlanks, 9>},

        // The comment panel over the instruction text
        {Kind::Label, "Label12", Panel, 192, 0,  121, 22,  CommentTitle, NoTabStop, "Комментарии", NoFlags,
         Colour::Inherit, to<&W::m_commentTitle>},
        {Kind::Memo,  "Memo1",   Panel, 8,   32, 385, 121, CommentText, 0, "", ReadOnly | VScrollBar,
         Colour::InfoBk, to<&W::m_commentText>, "Текст комментария"},
    };
    return rows;
}

WorkOnErrorsWindow::WorkOnErrorsWindow(QWidget* parent) : QWidget(parent)
{
    setupWindow(this, Window);
    build();
}

WorkOnErrorsWindow::WorkOnErrorsWindow(Deferred, QWidget* parent) : QWidget(parent)
{
    setupWindow(this, Window);
    guarded([this] { FormCreate(); });
}

void WorkOnErrorsWindow::setVisible(bool visible)
{
    if (visible && !m_built)
        build();
    QWidget::setVisible(visible);
}

void WorkOnErrorsWindow::build()
{
    m_built = true;
    buildForm(this, layout());
    layBlanksIntoGaps(m_trainingLines, m_trainingBlanks, exercises::Training);
    layBlanksIntoGaps(m_controlLines, m_controlBlanks, exercises::Control);
    m_initialResult->setHeading(m_initialResultHeading);
    m_finalGrade->setHeading(m_finalGradeHeading);
    m_controlErrorCount->setHeading(m_controlErrorCountHeading);
    m_controlInstruction->setAccessibleDescription(CommentKeys);
    // On opening: the result brought from the test, then what to do, with the keys.
    announceOnOpening(this, [this] {
        return m_initialResult->accessibleName() + QStringLiteral(". ") + m_instruction->caption().trimmed()
            + QLatin1Char(' ') + KeyboardWay + QLatin1Char(' ') + CommentKeys;
    });
    for (int i = 0; i < TrainingBlankCount; ++i)
        m_resultSlots[i]->setAccessibleName(slotName(i));
    // The first tab stop has the focus when the window is first activated, its
    // placeholder selected like that of every blank reached without the mouse.
    moveFocusTo(m_trainingBlanks[0]);

    for (int i = 0; i < TrainingBlankCount; ++i)
        connectGuarded(m_trainingBlanks[i], &BlankEdit::enterPressed, this, [this, i] { TrainingEditKeyPress(i); });
    for (int i = 0; i < ControlBlankCount; ++i) {
        connectGuarded(m_controlBlanks[i], &BlankEdit::enterPressed, this, [this, i] { ControlEditKeyPress(i); });
        connectGuarded(m_controlBlanks[i], &BlankEdit::doubleClicked, this, [this, i] { ControlEditDblClick(i); });
        // The menu key does what the double-click does.
        connectGuarded(m_controlBlanks[i], &BlankEdit::menuKeyPressed, this, [this, i] { ControlEditDblClick(i); });
    }
    connectGuarded(m_check, &QPushButton::clicked, this, &W::Button1Click);
    connectGuarded(m_reference, &QPushButton::clicked, this, &W::Button2Click);
    help::bindF1(this, QString::fromLatin1(datafiles::Help), 1);

    guarded([this] { FormCreate(); });
}

void WorkOnErrorsWindow::setInitialResult(const QString& grade)
{
    if (!m_built)
        build();
    m_initialResult->setCaption(grade);
}

namespace {

// Into its picture box; without controls yet, only read and checked.
void loadPicture(PictureBox* box, const char* path)
{
    if (box)
        box->loadFromFile(QString::fromLatin1(path));
    else
        loadBitmap(QString::fromLatin1(path));
}

} // namespace

// Pictures: the header picture, then the number picture of each result slot.
void WorkOnErrorsWindow::FormCreate()
{
    loadPicture(m_headerPicture, datafiles::Header);
    for (int i = 0; i < TrainingBlankCount; ++i)
        loadPicture(m_resultSlots[i], datafiles::Slot.at(std::size_t(i) + 1));
}

// The training blank is judged at once. A failing mark picture ends the handler
// there: the colour is shown, the title, the text and the focus stay as they were.
void WorkOnErrorsWindow::TrainingEditKeyPress(int index)
{
    const ExerciseBlank& entry = exercises::Training.blanks[std::size_t(index)];
    BlankEdit* blank = m_trainingBlanks[index];

    m_commentPanel->setVisible(true);
    m_commentText->clear();
    const bool right = BlankIsRight(QString::fromUtf8(entry.key), blank->text());
    // The colour and the mark, in words.
    blank->setVerdict(verdict(right));
    m_resultSlots[index]->setAccessibleName(slotName(index) + QStringLiteral(": ") + verdict(right));
    if (!right) {
        setColour(blank, Colour::Red);
        m_resultSlots[index]->loadFromFile(QString::fromLatin1(datafiles::WrongMark));
        m_commentTitle->setCaption(QStringLiteral("Ошибка!"));
        m_commentText->addLine(QString::fromUtf8(entry.hint));
        announceComment();
    } else {
        setColour(blank, Colour::Window);
        m_resultSlots[index]->loadFromFile(QString::fromLatin1(datafiles::RightMark));
        m_commentTitle->setCaption(QStringLiteral("Молодец!"));
        m_commentText->addLine(QString::fromUtf8(entry.explanation));
        // After the last training blank the control text begins. The focus moves
        // before the reading, which the move would otherwise cut short; the
        // reading then says where the focus went when it enters the control set.
        const bool last = index + 1 >= TrainingBlankCount;
        moveFocusTo(last ? m_controlBlanks[0] : m_trainingBlanks[index + 1]);
        announceComment(last ? QStringLiteral("Контрольные задания. ") + m_controlBlanks[0]->accessibleName()
                             : QString());
    }
}

// On to the next blank, after the last one to "Проверить". Once the check is
// made that button is disabled and refuses the focus, so Enter in the last blank
// then does nothing. Enter in the first control blank also clears the comment.
void WorkOnErrorsWindow::ControlEditKeyPress(int index)
{
    moveFocusTo(index + 1 < ControlBlankCount ? static_cast<QWidget*>(m_controlBlanks[index + 1]) : m_check);
    if (index == 0) {
        m_commentTitle->setCaption(Comments);
        m_commentText->clear();
    }
}

// The blank's explanation, once the check is made.
void WorkOnErrorsWindow::ControlEditDblClick(int index)
{
    if (m_check->isEnabled())
        return;
    m_commentPanel->setVisible(true);
    m_commentTitle->setCaption(Comments);
    m_commentText->clear();
    m_commentText->addLine(QString::fromUtf8(exercises::Control.blanks[std::size_t(index)].explanation));
    announceComment();
}

// The check of the control set; it runs once, the button stays disabled after it.
void WorkOnErrorsWindow::Button1Click()
{
    m_commentTitle->setCaption(Comments);
    m_commentText->clear();

    QStringList texts;
    for (const BlankEdit* blank : m_controlBlanks)
        texts << blank->text();
    const ErrorCount count = CountErrors(keyRowsOf(exercises::Control), texts);
    for (int i = 0; i < ControlBlankCount; ++i) {
        if (count.wrong.at(i))
            setColour(m_controlBlanks[i], Colour::Red);
        m_controlBlanks[i]->setVerdict(verdict(!count.wrong.at(i)));
    }
    m_controlErrorCount->setCaption(QString::number(count.errors));
    disableControl(m_check);
    m_finalGrade->setCaption(GradeFor(count.errors));
    announce(this, m_controlErrorCount->accessibleName() + QStringLiteral(". ") + m_finalGrade->accessibleName());
}

// What the comment panel now says, read out: the title, then the text.
void WorkOnErrorsWindow::announceComment(const QString& then)
{
    QString reading = m_commentTitle->caption() + QLatin1Char(' ') + m_commentText->toPlainText();
    if (!then.isEmpty())
        reading += QLatin1Char(' ') + then;
    announce(this, reading);
}

void WorkOnErrorsWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    handKeyboardBack(this);
}

void WorkOnErrorsWindow::Button2Click()
{
    help::showContext(this, QString::fromLatin1(datafiles::Help), 5);
}

} // namespace punctdrill
