// SPDX-License-Identifier: GPL-3.0-or-later
#include "workonerrorswindow.h"

#include "lessontext.h"

#include "content/datafiles.h"
#include "model/exercisefile.h"

#include "widgets/accessibility.h"
#include "widgets/blankedit.h"
#include "widgets/desktop.h"
#include "core/errorchannel.h"
#include "widgets/formbuilder.h"
#include "widgets/label.h"
#include "widgets/memo.h"
#include "widgets/picturebox.h"
#include "widgets/scrollbox.h"
#include "help/helpviewer.h"

#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <deque>

namespace punctdrill {

using namespace widgets;
using namespace core;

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

// The designed places of the lines and blanks, for the shipped lesson.
constexpr LinePlace TrainingLines[] = {
    // name      top  width height flags
    {"Label13", 8,   433, 65, Wrapped},
    {"Label14", 40,  449, 33, Wrapped},
    {"Label15", 72,  427, 21, NoFlags},
    {"Label16", 104, 436, 21, NoFlags},
    {"Label17", 136, 432, 21, NoFlags},
    {"Label18", 176, 432, 21, NoFlags},
    {"Label19", 208, 442, 21, NoFlags},
    {"Label20", 240, 385, 21, NoFlags},
    {"Label21", 272, 417, 21, NoFlags},
    {"Label22", 304, 332, 21, NoFlags},
};
constexpr BlankPlace TrainingBlanks[] = {
    // left top width height font
    {72,  40,  17, 25, BoldBlank},
    {232, 40,  25, 25, BoldBlank},
    {200, 104, 17, 29, Inherited},
    {72,  136, 17, 29, Inherited},
    {112, 176, 17, 29, Inherited},
    {152, 176, 17, 29, Inherited},
    {328, 176, 17, 29, Inherited},
    {112, 208, 17, 29, Inherited},
    {248, 240, 17, 29, Inherited},
    {56,  272, 25, 29, Inherited},
    {432, 272, 17, 25, Inherited},
    {152, 304, 25, 37, Inherited},
};
constexpr LinePlace ControlLines[] = {
    {"Label25", 8,   447, 21, NoFlags},
    {"Label26", 40,  432, 21, NoFlags},
    {"Label27", 72,  455, 21, NoFlags},
    {"Label28", 104, 456, 21, NoFlags},
    {"Label29", 136, 445, 21, NoFlags},
    {"Label30", 168, 433, 21, NoFlags},
    {"Label31", 200, 448, 21, NoFlags},
    {"Label32", 232, 445, 21, NoFlags},
    {"Label33", 268, 446, 21, NoFlags},
    {"Label34", 300, 261, 41, Wrapped},
};
constexpr BlankPlace ControlBlanks[] = {
    {96,  8,   17, 25, BoldBlank},
    {296, 8,   17, 25, BoldBlank},
    {400, 40,  17, 25, BoldBlank},
    {256, 72,  17, 29, BoldBlank},
    {192, 104, 17, 25, BoldBlank},
    {256, 136, 17, 29, BoldBlank},
    {224, 164, 17, 29, BoldBlank},
    {336, 196, 17, 29, BoldBlank},
    {48,  268, 17, 29, BoldBlank},
    {80,  300, 17, 29, BoldBlank},
};
// Further lines of both texts are named on after the window's last label.
constexpr int FirstFurtherLabel = 39;

SetPlaces trainingPlaces()
{
    return {8, Inherited, TrainingLines, 32, FirstFurtherLabel, TrainingBlanks, Inherited, 17};
}

// The control text's further lines are named on from `firstFurtherLabel`.
SetPlaces controlPlaces(int firstFurtherLabel)
{
    return {8, Inherited, ControlLines, 32, firstFurtherLabel, ControlBlanks, BoldBlank, 17};
}

// The result slots: three in a row, the first row beside the training text's
// first line; the control part of the scroll area moves down by the rows
// that the designed four do not hold.
constexpr int SlotLeft = 520, SlotTop = 48, SlotPitch = 72, SlotSize = 57, SlotsPerRow = 3;
constexpr int DesignedSlotRows = 4;
constexpr int ControlPartTop = 336;

int slotRows(qsizetype slotCount)
{
    return int((slotCount + SlotsPerRow - 1) / SlotsPerRow);
}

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
        {Kind::Picture,     "Image1",     nullptr, 24,  16,  161, 153, Inherited, NoTabStop, nullptr, NoFlags, Colour::Inherit, to<&W::m_headerPicture>,
         "Работа над ошибками: в тетради учитель зачеркнул запятую и написал над ней тире"},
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

    };
    return rows;
}

// The scroll area: headings, the boxes of the two texts and the check button.
// The result slots come before these rows, one per training blank.
std::span<const Control> WorkOnErrorsWindow::areaLayout()
{
    static const Control rows[] = {
        {Kind::Label,   "Label5",  Area, 104, 16,  215, 22,  Title,      NoTabStop, "Тренировочные задания"},
        {Kind::Label,   "Label6",  Area, 576, 16,  87,  22,  Title,      NoTabStop, "Результат"},
        {Kind::Label,   "Label7",  Area, 120, 344, 195, 22,  Title,      NoTabStop, "Контрольные задания"},
        {Kind::Label,   "Label36", Area, 528, 424, 193, 201, SmallTitle, NoTabStop,
         "Выполнив контрольные задания, нажмите на кнопку \"Проверить\". После этого вы можете "
         "просмотреть комментрарии к заданиям, щёлкнув два раза левой кнопкой мыши на вставленном знаке.",
         Wrapped, Colour::Inherit, to<&W::m_controlInstruction>},
        {Kind::Label,   "Label37", Area, 8,   668, 59,  21,  WhiteText,  NoTabStop, "Label37"},
        {Kind::Label,   "Label38", Area, 560, 612, 122, 22,  Wish,       NoTabStop, "УДАЧИ ВАМ!"},
        {Kind::Given,   "ScrollBox2", Area, 8,   48,  489, 281, Inherited, 0, nullptr, NoFlags, Colour::Inherit,
         nullptr, "Тренировочные задания", given<&W::m_trainingText>},
        {Kind::Given,   "ScrollBox3", Area, 8,   376, 489, 269, Inherited, 1, nullptr, NoFlags, Colour::Window,
         nullptr, "Контрольные задания", given<&W::m_controlText>},
        {Kind::Button,  "Button1", Area, 528, 372, 177, 37,  CheckButton, 2, "Проверить", HandCursor, Colour::Inherit,
         to<&W::m_check>},

    };
    return rows;
}

// Between the control text's lines and its blanks.
const Control& WorkOnErrorsWindow::spaceLayout()
{
    static const Control row =
        // An empty label keeps the size of one space.
        {Kind::Label, "Label35", Checked, 192, 96, 5, 21, Inherited, NoTabStop, "", FixedSize};
    return row;
}

// The comment panel over the instruction text.
std::span<const Control> WorkOnErrorsWindow::panelLayout()
{
    static const Control rows[] = {
        {Kind::Label, "Label12", Panel, 192, 0,  121, 22,  CommentTitle, NoTabStop, "Комментарии", NoFlags,
         Colour::Inherit, to<&W::m_commentTitle>},
        {Kind::Memo,  "Memo1",   Panel, 8,   32, 385, 121, CommentText, 0, "", ReadOnly | VScrollBar,
         Colour::InfoBk, to<&W::m_commentText>, "Текст комментария"},
    };
    return rows;
}

WorkOnErrorsWindow::WorkOnErrorsWindow(ErrorsWork work, QWidget* parent)
    : QWidget(parent), m_work(std::move(work))
{
    setupWindow(this, Window);
    if (!m_work.variant.isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" — ") + m_work.variant);
    build();
}

WorkOnErrorsWindow::WorkOnErrorsWindow(Deferred, ErrorsWork work, QWidget* parent)
    : QWidget(parent), m_work(std::move(work))
{
    setupWindow(this, Window);
    if (!m_work.variant.isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" — ") + m_work.variant);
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
    m_trainingText = new LessonText(m_work.training, trainingPlaces(), this);
    m_controlText = new LessonText(m_work.control, controlPlaces(m_trainingText->nextLabel()), this);

    const qsizetype slotCount = m_work.training.blankCount();
    std::vector<Control> rows(layout().begin(), layout().end());
    std::deque<QByteArray> slotNames;
    for (qsizetype i = 0; i < slotCount; ++i) {
        slotNames.push_back("Image" + QByteArray::number(i + 2));
        rows.push_back(Control{Kind::Picture, slotNames.back().constData(), Area,
                               SlotLeft + int(i % SlotsPerRow) * SlotPitch, SlotTop + int(i / SlotsPerRow) * SlotPitch,
                               SlotSize, SlotSize, Inherited, NoTabStop, nullptr, NoFlags, Colour::Inherit,
                               toList<&W::m_resultSlots>});
    }
    const int shift = std::max(0, slotRows(slotCount) - DesignedSlotRows) * SlotPitch;
    for (Control row : areaLayout()) {
        if (row.top >= ControlPartTop)
            row.top += shift;
        rows.push_back(row);
    }
    rows.push_back(spaceLayout());
    rows.insert(rows.end(), panelLayout().begin(), panelLayout().end());
    buildForm(this, rows);

    m_initialResult->setCaption(gradeCaption(m_work.initialResult));
    m_initialResult->setHeading(m_initialResultHeading);
    m_finalGrade->setHeading(m_finalGradeHeading);
    m_controlErrorCount->setHeading(m_controlErrorCountHeading);
    // A zero shown before there is a grade or a check is none.
    concealFromReaders(m_initialResult, !m_work.initialResult);
    concealFromReaders(m_finalGrade, true);
    concealFromReaders(m_controlErrorCount, true);
    m_controlInstruction->setAccessibleDescription(CommentKeys);
    // On opening: the result brought from the test, if it has one, then what to
    // do, the keys first.
    describeOnOpening(this, (m_work.initialResult ? m_initialResult->accessibleName() + QStringLiteral(". ") : QString())
                                + KeyboardWay + QLatin1Char(' ') + CommentKeys + QLatin1Char(' ')
                                + m_instruction->caption().trimmed());
    for (int i = 0; i < m_resultSlots.size(); ++i)
        m_resultSlots[i]->setAccessibleName(slotName(i));
    // The first tab stop has the focus when the window is first activated, its
    // placeholder selected like that of every blank reached without the mouse.
    moveFocusTo(m_trainingText->blank(0));

    connectGuarded(m_trainingText, &LessonText::enterPressed, this, &W::judgeTrainingBlank);
    connectGuarded(m_controlText, &LessonText::enterPressed, this, &W::goToNextControlBlank);
    connectGuarded(m_controlText, &LessonText::commentWanted, this, &W::showControlComment);
    connectGuarded(m_check, &QPushButton::clicked, this, &W::checkControlSet);
    connectGuarded(m_reference, &QPushButton::clicked, this, &W::openReference);
    help::bindF1(this, QString::fromLatin1(datafiles::Help), 1);

    guarded([this] { loadPictures(); });
}

namespace {

// Into its picture box; without controls yet, only read and checked.
void loadPicture(PictureBox* box, const QString& path)
{
    if (box)
        box->loadFromFile(path);
    else
        loadBitmap(path);
}


} // namespace

// Pictures: the header picture, then the number picture of each result slot.
void WorkOnErrorsWindow::loadPictures()
{
    loadPicture(m_headerPicture, QString::fromLatin1(datafiles::Header));
    const Exercise& training = m_work.training.set();
    for (qsizetype i = 0; i < training.blanks.size(); ++i)
        loadPicture(m_resultSlots.value(i), slotPicture(training.blanks[i].number));
}

// The training blank is judged at once. A failing mark picture ends the handler
// there: the colour is shown, the title, the text and the focus stay as they were.
void WorkOnErrorsWindow::judgeTrainingBlank(int index)
{
    const ExerciseBlank& entry = m_work.training.set().blanks.at(index);
    m_commentPanel->setVisible(true);
    m_commentText->clear();
    const bool right = m_work.training.judge(index);
    m_trainingText->showVerdict(index);
    // The mark, in words.
    m_resultSlots[index]->setAccessibleName(slotName(index) + QStringLiteral(": ") + verdict(right));
    if (!right) {
        m_marks.show(m_resultSlots[index], QString::fromLatin1(datafiles::WrongMark));
        m_commentTitle->setCaption(QStringLiteral("Ошибка!"));
        m_commentText->addLine(entry.hint);
        announceComment();
    } else {
        m_marks.show(m_resultSlots[index], QString::fromLatin1(datafiles::RightMark));
        m_commentTitle->setCaption(QStringLiteral("Молодец!"));
        m_commentText->addLine(entry.explanation);
        // After the last training blank the control text begins. The verdict is
        // said first, as the lead of the blank the focus moves on to: read apart,
        // it would either be cut short by the move or come after the next blank.
        const bool last = index + 1 >= m_trainingText->blankCount();
        BlankEdit* next = last ? m_controlText->blank(0) : m_trainingText->blank(index + 1);
        QString lead = m_commentTitle->caption() + QLatin1Char(' ') + m_commentText->toPlainText().trimmed();
        if (last)
            lead += QStringLiteral(" Контрольные задания.");
        next->sayFirst(lead);
        if (!moveFocusTo(next)) {
            // The focus stays: the verdict is said here, and the next blank keeps its own name.
            next->forgetLead();
            announce(this, lead);
        }
    }
}

// On to the next blank, after the last one to "Проверить". Once the check is
// made that button is disabled and refuses the focus, so Enter in the last blank
// then does nothing. Enter in the first control blank also clears the comment.
void WorkOnErrorsWindow::goToNextControlBlank(int index)
{
    moveFocusTo(index + 1 < m_controlText->blankCount() ? static_cast<QWidget*>(m_controlText->blank(index + 1))
                                                         : m_check);
    if (index == 0) {
        m_commentTitle->setCaption(Comments);
        m_commentText->clear();
    }
}

// The blank's explanation, once the check is made.
void WorkOnErrorsWindow::showControlComment(int index)
{
    if (!m_work.control.isChecked())
        return;
    m_commentPanel->setVisible(true);
    m_commentTitle->setCaption(Comments);
    m_commentText->clear();
    m_commentText->addLine(m_work.control.set().blanks.at(index).explanation);
    announce(this, QStringLiteral("Пропуск %1. ").arg(m_work.control.set().blanks.at(index).number)
                       + m_commentText->toPlainText());
}

// The check of the control set; it runs once, the button stays disabled after it.
void WorkOnErrorsWindow::checkControlSet()
{
    m_commentTitle->setCaption(Comments);
    m_commentText->clear();

    SetWork& control = m_work.control;
    control.check();
    m_controlText->showVerdicts();
    m_controlText->showFirstWrong();
    m_controlErrorCount->setCaption(QString::number(control.errorCount()));
    control.finishCheck();
    disableControl(m_check);
    // The keyboard goes on to the next enabled button, so Enter works without a Tab first.
    moveFocusTo(m_reference);
    m_finalGrade->setCaption(gradeCaption(control.grade()));
    concealFromReaders(m_finalGrade, false);
    concealFromReaders(m_controlErrorCount, false);
    announce(this, m_controlErrorCount->accessibleName() + QStringLiteral(". ") + m_finalGrade->accessibleName());
}

// What the comment panel now says, read out: the title, then the text.
void WorkOnErrorsWindow::announceComment()
{
    announce(this, m_commentTitle->caption() + QLatin1Char(' ') + m_commentText->toPlainText());
}

void WorkOnErrorsWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    handKeyboardBack(this);
}

// The texts are in the window's font.
QList<qsizetype> WorkOnErrorsWindow::trainingLinesTooWide(const Exercise& training)
{
    return linesPastEdge(training, trainingPlaces(), pixelFont(Window.font.family, Window.font.px, Window.font.style),
                         rowNamed(areaLayout(), "ScrollBox2").width);
}

QList<qsizetype> WorkOnErrorsWindow::controlLinesTooWide(const Exercise& control)
{
    return linesPastEdge(control, controlPlaces(FirstFurtherLabel), pixelFont(Window.font.family, Window.font.px, Window.font.style),
                         rowNamed(areaLayout(), "ScrollBox3").width);
}

void WorkOnErrorsWindow::keyPressEvent(QKeyEvent* event)
{
    // The window has no close button of its own: Esc closes it, as it closes
    // the help and the comment window.
    if (!closesOnEscape(event, [this] { close(); }))
        QWidget::keyPressEvent(event);
}

void WorkOnErrorsWindow::openReference()
{
    help::showContext(this, QString::fromLatin1(datafiles::Help), 5);
}

} // namespace punctdrill
