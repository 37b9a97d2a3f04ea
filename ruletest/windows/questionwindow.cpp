// SPDX-License-Identifier: GPL-3.0-or-later
#include "questionwindow.h"

#include "classic/accessibility.h"
#include "classic/errorreport.h"
#include "classic/formbuilder.h"
#include "classic/label.h"
#include "logic/scoring.h"
#include "resultwindow.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>

namespace ruletest {

using namespace classic;

namespace {

// The legend that replaces the instruction once the check has run.
const QString LegendText = QStringLiteral(
    "Голубым цветом обозначены правильные ответы, выбранные вами. Красным -ошибочно "
    "выбранные ответы. При нажатии кнопки \"Помощь\", жёлтым цветом будут высвечены "
    "не выбранные вами правильные ответы.");

constexpr WindowSpec Window{"Form1", "Бессоюзное сложное предложение", 229, 121, 637, 503,
                            Border::Sizeable, Colour::InfoBk,
                            {MsSansSerif, 13, Bold, Colour::Black}};

constexpr FontSpec Own{};   // the window's font
constexpr FontSpec TopButton{TimesNewRoman, 16, BoldItalic, Colour::WindowText};
constexpr FontSpec Button{TimesNewRoman, 16, BoldItalic, Colour::Black};
constexpr FontSpec Question{MsSansSerif, 13, Bold, Colour::Maroon};
constexpr FontSpec Total{MsSansSerif, 13, Regular, Colour::Black};

constexpr unsigned Fixed = FixedSize | WordWrap;
constexpr unsigned Wrap = WordWrap;
constexpr const char* Box = "ScrollBox1";
constexpr auto Option = Kind::WrapCheckBox;   // caption wraps within the box
constexpr auto Line = Kind::CheckBox;         // caption on one line
constexpr const auto& Q = content::Questions;

// The instruction. Its two bracket gaps hold the sample boxes, which lie on top of
// the text: the ticked one in the first gap (first line), the empty one in the
// second (third line). The boxes' places follow the text as Liberation Sans bold
// 13 px lays it out in the label's width: lines 15 px apart, the first gap 310 to
// 339 px from the label's left edge, the second 65 to 83 px; each box's square
// stands in the middle of its gap and of its line.
constexpr const char* Instruction =
    " Выбрав вариант ответа, щёлкните на флажке  (        ) левой кнопкой мыши. Чтобы "
    "заменить выбранный ответ, повторно щёлкните на данном флажке, и галочка исчезнет "
    "(     ).Закончив работу, нажмите кнопку \"Готово\".";

// How the keyboard does what the instruction says of the mouse and the samples.
const QString KeyboardWay = QStringLiteral(
    "Флажок с галочкой означает выбранный ответ, флажок без галочки - невыбранный. Tab переходит "
    "от ответа к ответу, пробел ставит и снимает галочку; кнопки «Готово» нажимают пробелом.");

// The number an option's caption starts with ("1.3"), as the pupil sees it.
QString optionNumber(const QString& caption)
{
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)*)"));
    const QRegularExpressionMatch m = number.match(caption);
    return m.hasMatch() ? m.captured(1) : caption.trimmed();
}

Colour colourFor(GradeColour c)
{
    switch (c) {
    case GradeColour::Red: return Colour::Red;
    case GradeColour::MedGray: return Colour::MedGray;
    case GradeColour::Lime: return Colour::Lime;
    case GradeColour::Yellow: return Colour::Yellow;
    }
    return Colour::BtnFace;
}

} // namespace

std::span<const Control> QuestionWindow::layout()
{
    using QW = QuestionWindow;
    // The questions and their options come from content/questions.txt.
    static const Control rows[] = {
        // kind              name           parent   left top  w    h    font       tab        text           flags                   colour           member                 accessible name
        {Kind::Button,      "Button1",     nullptr, 32,  15,  89,  34,  TopButton, 0,         "Готово",      HandCursor,             Colour::Inherit, to<&QW::m_ready>},
        {Kind::CloseButton, "BitBtn1",     nullptr, 504, 15,  89,  33,  TopButton, 1,         "&Выход",      HandCursor,             Colour::Inherit, to<&QW::m_exit>},
        {Kind::CheckBox,    "CheckBox121", nullptr, 349, 64,  17,  17,  Own,       2,         nullptr,       Checked,                Colour::Inherit, to<&QW::m_sampleTicked>, "Образец: флажок с галочкой"},
        {Kind::CheckBox,    "CheckBox122", nullptr, 99,  93,  17,  17,  Own,       3,         nullptr,       NoFlags,                Colour::Inherit, to<&QW::m_sampleEmpty>, "Образец: флажок без галочки"},
        {Kind::Button,      "Button2",     nullptr, 136, 16,  97,  33,  Button,    4,         "Помощь",      Disabled | HandCursor,  Colour::Inherit, to<&QW::m_help>},
        {Kind::Button,      "Button3",     nullptr, 384, 16,  104, 33,  Button,    5,         "Результат",   Disabled | HandCursor,  Colour::Inherit, to<&QW::m_showResult>},
        {Kind::Button,      "Button4",     nullptr, 256, 419, 136, 33,  Button,    6,         "Готово",      HandCursor,             Colour::Inherit, to<&QW::m_readyBelow>},
        {Kind::ScrollBox,   "ScrollBox1",  nullptr, 32,  152, 577, 241, Own,       7,         nullptr},
        {Kind::Label,       "Label3",      nullptr, 32,  64,  553, 65,  Own,       NoTabStop, Instruction,   Fixed,                  Colour::Inherit, to<&QW::m_instruction>},
        {Kind::Label,       "Label1",      nullptr, 264, 0,   25,  17,  Total,     NoTabStop, content::CorrectOptionCountText, Fixed | Hidden,         Colour::Inherit, to<&QW::m_total>},

        {Kind::Label, "Label4",      Box, 16,  8,    521, 41, Question, NoTabStop, Q[0].text,         Fixed},
        {Option,      "CheckBox1",   Box, 16,  48,   265, 33, Own,      0,         Q[0].options[0],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 0>},
        {Option,      "CheckBox2",   Box, 16,  88,   233, 25, Own,      1,         Q[0].options[1],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 1>},
        {Line,        "CheckBox3",   Box, 288, 56,   225, 17, Own,      2,         Q[0].options[2],   NoFlags, Colour::Inherit, toEntry<&QW::m_options, 2>},
        {Option,      "CheckBox4",   Box, 288, 80,   241, 33, Own,      3,         Q[0].options[3],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 3>},

        {Kind::Label, "Label5",      Box, 16,  136,  343, 16, Question, NoTabStop, Q[1].text,         NoFlags},
        {Option,      "CheckBox5",   Box, 16,  168,  257, 33, Own,      4,         Q[1].options[0],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 4>},
        {Option,      "CheckBox6",   Box, 16,  216,  241, 33, Own,      5,         Q[1].options[1],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 5>},
        {Option,      "CheckBox7",   Box, 288, 168,  249, 33, Own,      6,         Q[1].options[2],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 6>},
        {Option,      "CheckBox8",   Box, 288, 208,  233, 41, Own,      7,         Q[1].options[3],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 7>},

        {Kind::Label, "Label6",      Box, 16,  272,  260, 16, Question, NoTabStop, Q[2].text,         NoFlags},
        {Option,      "CheckBox9",   Box, 16,  296,  233, 41, Own,      8,         Q[2].options[0],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 8>},
        {Option,      "CheckBox10",  Box, 16,  348,  257, 45, Own,      9,         Q[2].options[1],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 9>},
        {Option,      "CheckBox11",  Box, 288, 296,  249, 33, Own,      10,        Q[2].options[2],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 10>},
        {Option,      "CheckBox12",  Box, 288, 348,  249, 37, Own,      11,        Q[2].options[3],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 11>},

        {Kind::Label, "Label7",      Box, 16,  408,  216, 16, Question, NoTabStop, Q[3].text,         NoFlags},
        // In Liberation Sans this caption takes two lines of 15 px: the box is 31 px
        // tall rather than 29, or the lower line would lose its descenders.
        {Option,      "CheckBox13",  Box, 16,  436,  217, 31, Own,      12,        Q[3].options[0],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 12>},
        {Option,      "CheckBox14",  Box, 16,  480,  225, 41, Own,      13,        Q[3].options[1],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 13>},
        {Option,      "CheckBox15",  Box, 288, 432,  249, 33, Own,      14,        Q[3].options[2],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 14>},
        {Option,      "CheckBox16",  Box, 288, 480,  249, 49, Own,      15,        Q[3].options[3],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 15>},

        {Kind::Label, "Label8",      Box, 16,  544,  301, 16, Question, NoTabStop, Q[4].text,         NoFlags},
        {Option,      "CheckBox17",  Box, 16,  576,  233, 33, Own,      16,        Q[4].options[0],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 16>},
        {Option,      "CheckBox18",  Box, 16,  624,  209, 33, Own,      17,        Q[4].options[1],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 17>},
        {Option,      "CheckBox19",  Box, 288, 568,  249, 41, Own,      18,        Q[4].options[2],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 18>},
        {Option,      "CheckBox20",  Box, 288, 620,  241, 45, Own,      19,        Q[4].options[3],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 19>},

        {Kind::Label, "Label9",      Box, 16,  688,  526, 16, Question, NoTabStop, Q[5].text,         NoFlags},
        {Option,      "CheckBox21",  Box, 16,  716,  513, 37, Own,      20,        Q[5].options[0],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 20>},
        {Option,      "CheckBox22",  Box, 16,  764,  529, 37, Own,      21,        Q[5].options[1],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 21>},
        {Option,      "CheckBox23",  Box, 16,  812,  529, 29, Own,      22,        Q[5].options[2],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 22>},
        {Option,      "CheckBox24",  Box, 16,  848,  521, 41, Own,      23,        Q[5].options[3],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 23>},

        {Kind::Label, "Label10",     Box, 16,  904,  529, 41, Question, NoTabStop, Q[6].text,         Fixed},
        {Option,      "CheckBox25",  Box, 16,  944,  521, 41, Own,      24,        Q[6].options[0],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 24>},
        {Option,      "CheckBox26",  Box, 16,  992,  521, 33, Own,      25,        Q[6].options[1],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 25>},
        {Option,      "CheckBox27",  Box, 16,  1032, 521, 41, Own,      26,        Q[6].options[2],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 26>},
        {Option,      "CheckBox28",  Box, 16,  1076, 521, 45, Own,      27,        Q[6].options[3],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 27>},

        {Kind::Label, "Label11",     Box, 16,  1160, 528, 16, Question, NoTabStop, Q[7].text,         NoFlags},
        {Option,      "CheckBox29",  Box, 16,  1188, 521, 33, Own,      28,        Q[7].options[0],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 28>},
        {Option,      "CheckBox30",  Box, 16,  1236, 513, 25, Own,      29,        Q[7].options[1],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 29>},
        {Option,      "CheckBox31",  Box, 16,  1276, 529, 37, Own,      30,        Q[7].options[2],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 30>},
        {Option,      "CheckBox32",  Box, 16,  1320, 521, 29, Own,      31,        Q[7].options[3],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 31>},

        {Kind::Label, "Label12",     Box, 16,  1368, 484, 16, Question, NoTabStop, Q[8].text,         NoFlags},
        {Option,      "CheckBox33",  Box, 16,  1400, 393, 33, Own,      32,        Q[8].options[0],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 32>},
        {Option,      "CheckBox34",  Box, 16,  1448, 385, 33, Own,      33,        Q[8].options[1],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 33>},
        {Line,        "CheckBox35",  Box, 16,  1488, 369, 25, Own,      34,        Q[8].options[2],   NoFlags, Colour::Inherit, toEntry<&QW::m_options, 34>},
        {Line,        "CheckBox36",  Box, 16,  1520, 401, 25, Own,      35,        Q[8].options[3],   NoFlags, Colour::Inherit, toEntry<&QW::m_options, 35>},

        {Kind::Label, "Label13",     Box, 16,  1560, 539, 49, Question, NoTabStop, Q[9].text,         Fixed},
        {Option,      "CheckBox37",  Box, 16,  1600, 513, 33, Own,      36,        Q[9].options[0],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 36>},
        {Option,      "CheckBox38",  Box, 16,  1644, 529, 25, Own,      37,        Q[9].options[1],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 37>},
        {Line,        "CheckBox39",  Box, 16,  1684, 265, 25, Own,      38,        Q[9].options[2],   NoFlags, Colour::Inherit, toEntry<&QW::m_options, 38>},
        {Option,      "CheckBox40",  Box, 16,  1724, 537, 37, Own,      39,        Q[9].options[3],   Wrap,    Colour::Inherit, toEntry<&QW::m_options, 39>},
    };
    return rows;
}

QuestionWindow::QuestionWindow(QWidget* parent) : QWidget(parent)
{
    setupWindow(this, Window);
    buildForm(this, layout());

    connectGuarded(m_ready, &QPushButton::clicked, this, &QuestionWindow::Button1Click);
    connectGuarded(m_readyBelow, &QPushButton::clicked, this, &QuestionWindow::Button1Click);
    connectGuarded(m_help, &QPushButton::clicked, this, &QuestionWindow::Button2Click);
    connectGuarded(m_showResult, &QPushButton::clicked, this, &QuestionWindow::Button3Click);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);

    m_ready->setFocus();   // the window opens with the focus on the upper "Готово"

    // For the ear: each question is read on entering its options; the sample
    // boxes only show what a tick looks like, so they take no focus and the
    // instruction, read on opening, says what they mean and which keys to use.
    for (int q = 0; q < QuestionCount; ++q) {
        QList<QWidget*> group;
        for (int k = 0; k < OptionsPerQuestion; ++k)
            group << m_options[q * OptionsPerQuestion + k];
        nameGroupOnEntry(QString::fromUtf8(Q[q].text).simplified(), group);
    }
    m_sampleTicked->setFocusPolicy(Qt::NoFocus);
    m_sampleEmpty->setFocusPolicy(Qt::NoFocus);
    m_instruction->setAccessibleDescription(KeyboardWay);
    announceOnOpening(this, [this] { return m_instruction->caption().simplified() + QLatin1Char(' ') + KeyboardWay; });
}

Ticks QuestionWindow::ticks() const
{
    Ticks t{};
    for (int i = 0; i < OptionCount; ++i)
        t[i] = m_options[i]->isChecked();
    return t;
}

int QuestionWindow::totalCorrect() const
{
    return m_total->caption().toInt();
}

void QuestionWindow::Button1Click()
{
    const Ticks ticked = ticks();
    for (int i = 0; i < OptionCount; ++i) {
        // Each colour also in words, for whoever reads the window by ear.
        switch (judge(ticked[i], AnswerKey[i])) {
        case Mark::Right:
            setColour(m_options[i], Colour::Aqua);
            m_options[i]->setAccessibleDescription(QStringLiteral("верно"));
            break;
        case Mark::Wrong:
            setColour(m_options[i], Colour::Red);
            m_options[i]->setAccessibleDescription(QStringLiteral("неверно"));
            break;
        case Mark::Unmarked: break;
        }
    }
    const Counts counts = countAnswers(ticked, AnswerKey);

    m_instruction->setCaption(LegendText);
    m_result->setLines(correctLine(counts.correct), errorLine(counts.errors));
    m_result->setVisible(true);

    const bool readyHadFocus = focusWidget() == m_ready || focusWidget() == m_readyBelow;
    m_ready->setEnabled(false);
    m_readyBelow->setEnabled(false);
    m_help->setEnabled(true);
    m_showResult->setEnabled(true);
    // A disabled button hands the focus to the next control, which is "&Выход":
    // one more Enter would end the program. "Результат" takes it instead.
    if (readyHadFocus)
        m_showResult->setFocus();
    m_sampleTicked->setVisible(false);
    m_sampleEmpty->setVisible(false);

    // The total is read afresh for each division.
    const int correctPercent = percentOf(counts.correct, totalCorrect());
    const int errorPercent = percentOf(counts.errors, totalCorrect());
    m_result->setPercentLine(percentLine(correctPercent));

    // When no grade rule holds, the grade line and the colour stay as they were.
    if (const auto grade = gradeFor(correctPercent, errorPercent))
        m_result->setGrade(gradeLine(*grade), colourFor(gradeColour(*grade)));
    announce(this, m_result->summary());
}

void QuestionWindow::Button2Click()
{
    QStringList missed;
    for (int i = 0; i < OptionCount; ++i) {
        if (!m_options[i]->isChecked() && AnswerKey[i]) {
            setColour(m_options[i], Colour::Yellow);
            m_options[i]->setAccessibleDescription(QStringLiteral("верный ответ, не выбран"));
            missed << optionNumber(m_options[i]->text());
        }
    }
    // The yellow marks, in words.
    announce(this, missed.isEmpty() ? QStringLiteral("Все верные ответы выбраны.")
                                    : QStringLiteral("Не выбраны верные ответы: ") + missed.join(QStringLiteral(", ")) + QLatin1Char('.'));
}

void QuestionWindow::Button3Click()
{
    m_result->setVisible(true);
}

} // namespace ruletest
