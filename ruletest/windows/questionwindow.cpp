#include "questionwindow.h"

#include "classic/formbuilder.h"
#include "classic/label.h"
#include "logic/scoring.h"
#include "resultwindow.h"

#include <QCheckBox>
#include <QPushButton>

namespace ruletest {

using namespace classic;

const QString QuestionWindow::LegendText = QStringLiteral(
    "Голубым цветом обозначены правильные ответы, выбранные вами. Красным -ошибочно "
    "выбранные ответы. При нажатии кнопки \"Помощь\", жёлтым цветом будут высвечены "
    "не выбранные вами правильные ответы.");

namespace {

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

const Control Controls[] = {
    // kind              name           parent   left top  w    h    font       tab        text                flags                   colour  accessible name
    {Kind::Button,      "Button1",     nullptr, 32,  15,  89,  34,  TopButton, 0,         "Готово",           HandCursor},
    {Kind::CloseButton, "BitBtn1",     nullptr, 504, 15,  89,  33,  TopButton, 1,         "&Выход",           HandCursor},
    {Kind::CheckBox,    "CheckBox121", nullptr, 349, 64,  17,  17,  Own,       2,         nullptr,            Checked, Colour::Inherit, "Образец: флажок с галочкой"},
    {Kind::CheckBox,    "CheckBox122", nullptr, 99,  93,  17,  17,  Own,       3,         nullptr,            NoFlags, Colour::Inherit, "Образец: флажок без галочки"},
    {Kind::Button,      "Button2",     nullptr, 136, 16,  97,  33,  Button,    4,         "Помощь",           Disabled | HandCursor},
    {Kind::Button,      "Button3",     nullptr, 384, 16,  104, 33,  Button,    5,         "Результат",        Disabled | HandCursor},
    {Kind::Button,      "Button4",     nullptr, 256, 419, 136, 33,  Button,    6,         "Готово",           HandCursor},
    {Kind::ScrollBox,   "ScrollBox1",  nullptr, 32,  152, 577, 241, Own,       7,         nullptr},
    {Kind::Label,       "Label3",      nullptr, 32,  64,  553, 65,  Own,       NoTabStop, Instruction,        Fixed},
    {Kind::Label,       "Label1",      nullptr, 264, 0,   25,  17,  Total,     NoTabStop, "12",               Fixed | Hidden},

    // The questions and their options, in the scroll box.
    {Kind::Label, "Label4",     Box, 16,  8,    521, 41, Question, NoTabStop, "1. Бессоюзным сложным предложением называется предложение,              части которого связываются", Fixed},
    {Option,      "CheckBox1",  Box, 16,  48,   265, 33, Own, 0,  "1.1. подчинительным союзом", Wrap},
    {Option,      "CheckBox2",  Box, 16,  88,   233, 25, Own, 1,  "1.2. сочинительным союзом", Wrap},
    {Line,        "CheckBox3",  Box, 288, 56,   225, 17, Own, 2,  "1.3. только интонационно"},
    {Option,      "CheckBox4",  Box, 288, 80,   241, 33, Own, 3,  "1.4. интонационно и с                      помощью союза", Wrap},

    {Kind::Label, "Label5",     Box, 16,  136,  343, 16, Question, NoTabStop, "2. Запятая между частями БСП ставится, если"},
    {Option,      "CheckBox5",  Box, 16,  168,  257, 33, Own, 4,  "2.1. между частями                        отношения перечисления", Wrap},
    {Option,      "CheckBox6",  Box, 16,  216,  241, 33, Own, 5,  "2.2. в первой части значение условия", Wrap},
    {Option,      "CheckBox7",  Box, 288, 168,  249, 33, Own, 6,  "2.3. вторая часть поясняет смысл первой", Wrap},
    {Option,      "CheckBox8",  Box, 288, 208,  233, 41, Own, 7,  "2.4. части противопоставлены", Wrap},

    {Kind::Label, "Label6",     Box, 16,  272,  260, 16, Question, NoTabStop, "3. Двоеточие в БСП ставится, если"},
    {Option,      "CheckBox9",  Box, 16,  296,  233, 41, Own, 8,  "3.1. во второй части содержится вывод", Wrap},
    {Option,      "CheckBox10", Box, 16,  348,  257, 45, Own, 9,  "3.2. вторая часть поясняет или дополняет смысл первой", Wrap},
    {Option,      "CheckBox11", Box, 288, 296,  249, 33, Own, 10, "3.3. в первой части значение времени", Wrap},
    {Option,      "CheckBox12", Box, 288, 348,  249, 37, Own, 11, "3.4. во второй части значение причины", Wrap},

    {Kind::Label, "Label7",     Box, 16,  408,  216, 16, Question, NoTabStop, "4. Тире в БСП ставится, если"},
    // In Liberation Sans this caption takes two lines of 15 px: the box is 31 px
    // tall rather than 29, or the lower line would lose its descenders.
    {Option,      "CheckBox13", Box, 16,  436,  217, 31, Own, 12, "4.1. части противопоставлены", Wrap},
    {Option,      "CheckBox14", Box, 16,  480,  225, 41, Own, 13, "4.2. во второй части значение причины", Wrap},
    {Option,      "CheckBox15", Box, 288, 432,  249, 33, Own, 14, "4.3. между частями отношения перечисления", Wrap},
    {Option,      "CheckBox16", Box, 288, 480,  249, 49, Own, 15, "4.4. в первой части значение времени или условия; во второй части - вывод", Wrap},

    {Kind::Label, "Label8",     Box, 16,  544,  301, 16, Question, NoTabStop, "5. Точка с запятой в БСП ставится, если"},
    {Option,      "CheckBox17", Box, 16,  576,  233, 33, Own, 16, "5.1. между частями отношения перечисления", Wrap},
    {Option,      "CheckBox18", Box, 16,  624,  209, 33, Own, 17, "5.2. части противопоставлены", Wrap},
    {Option,      "CheckBox19", Box, 288, 568,  249, 41, Own, 18, "5.3. во второй части содержится вывод", Wrap},
    {Option,      "CheckBox20", Box, 288, 620,  241, 45, Own, 19, "5.4. между частями отношения перечисления, части осложнены", Wrap},

    {Kind::Label, "Label9",     Box, 16,  688,  526, 16, Question, NoTabStop, "6. Укажите бессоюзное сложное предложение (знаки не расставлены)"},
    {Option,      "CheckBox21", Box, 16,  716,  513, 37, Own, 20, "6.1. Свет проникал в самую глубину ущелья пронизывал толщу воды", Wrap},
    {Option,      "CheckBox22", Box, 16,  764,  529, 37, Own, 21, "6.2. Когда мы начали спускаться с гор вдали глухо гукнул первый удар грома", Wrap},
    {Option,      "CheckBox23", Box, 16,  812,  529, 29, Own, 22, "6.3. Мягко тянуло с поля сушью зноем светлый лес трепетал.", Wrap},
    {Option,      "CheckBox24", Box, 16,  848,  521, 41, Own, 23, "6.4. Солнце раз ещё взглянуло исподлобья на поля и в сиянье потонула вся смятённая земля.", Wrap},

    {Kind::Label, "Label10",    Box, 16,  904,  529, 41, Question, NoTabStop, "7. В каком(их)  предложении(ях) между частями БСП нужно поставить точку с запятой?", Fixed},
    {Option,      "CheckBox25", Box, 16,  944,  521, 41, Own, 24, "7.1. Жизнь даётся один раз и хочется прожить её бодро осмысленно красиво.", Wrap},
    {Option,      "CheckBox26", Box, 16,  992,  521, 33, Own, 25, "7.2. День был серый и спокойный в свежем воздухе сыро и крепко пахло морем.", Wrap},
    {Option,      "CheckBox27", Box, 16,  1032, 521, 41, Own, 26, "7.3. Источник утоляет жажду доброе слово оживляет сердце.", Wrap},
    {Option,      "CheckBox28", Box, 16,  1076, 521, 45, Own, 27, "7.4. Вихрь не холодный а тёплый ударил по деревьям по крышам домов он мгновенно сорвал шапку с головы Санина.", Wrap},

    {Kind::Label, "Label11",    Box, 16,  1160, 528, 16, Question, NoTabStop, "8. Двоеточие ставится в бессоюзном(ых) сложном(ых) предложении(ях)"},
    {Option,      "CheckBox29", Box, 16,  1188, 521, 33, Own, 28, "8.1. Тут его осенила мысль партизаны должны быть где-то здесь поблизости.", Wrap},
    {Option,      "CheckBox30", Box, 16,  1236, 513, 25, Own, 29, "8.2. Дождь прошёл вечернее небо очистилось.", Wrap},
    {Option,      "CheckBox31", Box, 16,  1276, 529, 37, Own, 30, "8.3. Всё привлекало внимание щенка и коричневый жук на песке и пёстрая бабочка пролетавшая над головой.", Wrap},
    {Option,      "CheckBox32", Box, 16,  1320, 521, 29, Own, 31, "8.4. Он неудачно прыгнул волна накрыла ему голову.", Wrap},

    {Kind::Label, "Label12",    Box, 16,  1368, 484, 16, Question, NoTabStop, "9. Тире ставится в бессоюзном(ых) сложном(ых) предложении(ях)"},
    {Option,      "CheckBox33", Box, 16,  1400, 393, 33, Own, 32, "9.1. Чтение художественных произведений это неоценимый источник познаний жизни.", Wrap},
    {Option,      "CheckBox34", Box, 16,  1448, 385, 33, Own, 33, "9.2. День за днём дул жёсткий ветер бледно белели поля.", Wrap},
    {Line,        "CheckBox35", Box, 16,  1488, 369, 25, Own, 34, "9.3. Печален я  со мною друга нет."},
    {Line,        "CheckBox36", Box, 16,  1520, 401, 25, Own, 35, "9.4. Глубже вспашешь  больше хлеба возьмёшь."},

    {Kind::Label, "Label13",    Box, 16,  1560, 539, 49, Question, NoTabStop, "10. Укажите бессоюзное(ые) сложное(ые) предложение(я), в котором(ых) между частями ставится запятая.", Fixed},
    {Option,      "CheckBox37", Box, 16,  1600, 513, 33, Own, 36, "10.1. Светлые заливы в камышах блестят неподвижно нивы на полях стоят.", Wrap},
    {Option,      "CheckBox38", Box, 16,  1644, 529, 25, Own, 37, "10.2. Не теряй времени попусту весна пройдёт не воротишь.", Wrap},
    {Line,        "CheckBox39", Box, 16,  1684, 265, 25, Own, 38, "10.3. Дал слово выполняй его."},
    {Option,      "CheckBox40", Box, 16,  1724, 537, 37, Own, 39, "10.4. Воздух вблизи как-то особенно прозрачен вдали ложится мягкий пар, тёплый на вид.", Wrap},
};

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

QuestionWindow::QuestionWindow(QWidget* parent) : QWidget(parent)
{
    setupWindow(this, Window);
    buildForm(this, Controls);

    auto* check = control<QPushButton>(this, "Button1");
    connect(check, &QPushButton::clicked, this, &QuestionWindow::Button1Click);
    connect(control<QPushButton>(this, "Button4"), &QPushButton::clicked, this,
            &QuestionWindow::Button1Click);
    connect(control<QPushButton>(this, "Button2"), &QPushButton::clicked, this,
            &QuestionWindow::Button2Click);
    connect(control<QPushButton>(this, "Button3"), &QPushButton::clicked, this,
            &QuestionWindow::Button3Click);
    connect(control<QPushButton>(this, "BitBtn1"), &QPushButton::clicked, this, &QWidget::close);

    check->setFocus();   // the window opens with the focus on the upper "Готово"
}

QCheckBox* QuestionWindow::option(int n) const
{
    return control<QCheckBox>(this, qPrintable(QStringLiteral("CheckBox%1").arg(n)));
}

Ticks QuestionWindow::ticks() const
{
    Ticks t{};
    for (int n = 1; n <= OptionCount; ++n)
        t[n - 1] = option(n)->isChecked();
    return t;
}

int QuestionWindow::totalCorrect() const
{
    return control<Label>(this, "Label1")->caption().toInt();
}

void QuestionWindow::Button1Click()
{
    const Ticks ticked = ticks();
    for (int n = 1; n <= OptionCount; ++n) {
        switch (judge(ticked[n - 1], AnswerKey[n - 1])) {
        case Mark::Right: setColour(option(n), Colour::Aqua); break;
        case Mark::Wrong: setColour(option(n), Colour::Red); break;
        case Mark::Unmarked: break;
        }
    }
    const Counts counts = countAnswers(ticked, AnswerKey);

    control<Label>(this, "Label3")->setCaption(LegendText);
    m_result->line(1)->setCaption(correctLine(counts.correct));
    m_result->line(2)->setCaption(errorLine(counts.errors));
    m_result->setVisible(true);

    auto* ready = control<QPushButton>(this, "Button1");
    auto* readyBelow = control<QPushButton>(this, "Button4");
    auto* result = control<QPushButton>(this, "Button3");
    const bool readyHadFocus = focusWidget() == ready || focusWidget() == readyBelow;
    ready->setEnabled(false);
    readyBelow->setEnabled(false);
    control<QPushButton>(this, "Button2")->setEnabled(true);
    result->setEnabled(true);
    // A disabled button hands the focus to the next control, which is "&Выход":
    // one more Enter would end the program. "Результат" takes it instead.
    if (readyHadFocus)
        result->setFocus();
    control<QCheckBox>(this, "CheckBox121")->setVisible(false);
    control<QCheckBox>(this, "CheckBox122")->setVisible(false);

    // The total is read afresh for each division.
    const int correctPercent = percentOf(counts.correct, totalCorrect());
    const int errorPercent = percentOf(counts.errors, totalCorrect());
    m_result->line(3)->setCaption(percentLine(correctPercent));

    // When no grade rule holds, the grade line and the colour stay as they were.
    if (const auto grade = gradeFor(correctPercent, errorPercent)) {
        m_result->line(4)->setCaption(gradeLine(*grade));
        setColour(m_result, colourFor(gradeColour(*grade)));
    }
}

void QuestionWindow::Button2Click()
{
    for (int n = 1; n <= OptionCount; ++n) {
        QCheckBox* box = option(n);
        if (!box->isChecked() && AnswerKey[n - 1])
            setColour(box, Colour::Yellow);
    }
}

void QuestionWindow::Button3Click()
{
    m_result->setVisible(true);
}

} // namespace ruletest
