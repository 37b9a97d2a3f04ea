/*
 * Builds a punctuation drill window from a table of controls and runs its two sets of blanks. The
 * constructor creates the controls, shifts the blanks into the gaps of their text lines, connects
 * the signals and then loads the pictures; the later steps find the controls by name, so they must
 * follow the building. A training blank is judged as soon as Enter is pressed in it, while a
 * control blank just passes the focus on until the check button judges the whole set. The disabled
 * check button is also the state that opens the explanations. Hidden lists hold the keys, hints
 * and explanations by row.
 */
#include "errorswindow.h"

#include "logic/drillrules.h"

#include <classic/blankedit.h>
#include <classic/errorreport.h>
#include <classic/formbuilder.h>
#include <classic/label.h>
#include <classic/memo.h>
#include <classic/picturebox.h>
#include <classic/scrollbox.h>
#include <help/helpviewer.h>

#include <QFontMetrics>
#include <QPushButton>
#include <QStringList>
#include <iterator>
#include <utility>

namespace {

using namespace classic;   // kinds, flags, fonts and colours of the window tables

const classic::WindowSpec Window{
    "Form2", "Работа над ошибками", 124, 81, 818, 610, classic::Border::Sizeable,
    Colour::Window, {TimesNewRoman, 19, Regular, Colour::WindowText}};

// The empty spec, for rows that state no font of their own, such as the pictures, the scroll boxes
// and the lines of both texts.
constexpr FontSpec Inherited{};
constexpr FontSpec Heading{TimesNewRoman, 19, Bold, Colour::WindowText};
constexpr FontSpec Result{TimesNewRoman, 21, Bold, Colour::Red};
constexpr FontSpec Plain{TimesNewRoman, 19, Regular, Colour::WindowText};
constexpr FontSpec Footer{TimesNewRoman, 16, Bold, Colour::Red};
constexpr FontSpec HelpButton{TimesNewRoman, 16, Bold, Colour::WindowText};
constexpr FontSpec Title{TimesNewRoman, 19, Bold, Colour::Navy};
constexpr FontSpec SmallTitle{TimesNewRoman, 16, Bold, Colour::Navy};
// White, for Label37 alone, which lies in ScrollBox1, an area of the Window colour: where that
// colour is white the label does not stand out.
constexpr FontSpec Hidden37{TimesNewRoman, 19, Regular, Colour::White};
constexpr FontSpec Wish{TimesNewRoman, 19, Bold, Colour::Red};
constexpr FontSpec CheckButton{TimesNewRoman, 19, BoldItalic, Colour::Blue};
constexpr FontSpec BoldBlank{TimesNewRoman, 19, Bold, Colour::WindowText};
constexpr FontSpec CommentTitle{TimesNewRoman, 19, Bold, Colour::Red};
constexpr FontSpec CommentText{TimesNewRoman, 16, Bold, Colour::Black};

constexpr unsigned Wrapped = FixedSize | WordWrap;

// Answer key: row i is the sign expected in Edit(i+1); "_" means no sign.
constexpr const char* AnswerKey =
    ",\n,\n:\n-\n_\n,\n,\n;\n:\n_\n:\n-\n"   // training, Edit1..Edit12
    "-\n:\n-\n,\n;\n-\n,\n:\n,\n_";           // control, Edit13..Edit22

// Hints: row i is shown after a wrong answer in training blank Edit(i+1).
constexpr const char* Hints =
    "Грамматические основы: куст покрыт и гудит, бабочки порхают. Определи отношения между частями.\n"
    "В этом предложении три грамматических основы: куст покрыт и гудит, бабочки порхают, пчёлы стреляют. Определи отношения между частями.\n"
    "Спокойстивие и уверенность Акимыча объяснялась только одним ( А ИМЕННО?)\n"
    "Были листья  (А ЧТО СТАЛО?)\n"
    "Опредили, что соединяет союз \"И\". Найди сказуемые!\n"
    "Определи, какой частью речи является слово ЦЕПЛЯЯСЬ (что делая?)\n"
    "Определи границы деепричастного оборота.\n"
    "Определи, сколько грамматических основ в предложении. Проверь, не осложнены ли части сложного предложения.\n"
    "Слышу я (ЧТО?)\n"
    "Найди определяемое слово. Посмотри, перед или после определяемого слова стоит причастие\n"
    "Слово отражает мысль (А КАК ИМЕННО отражает?)\n"
    "(ЕСЛИ) непонятна мысль - в этой части значение условия";

// Explanations: row i explains blank Edit(i+1), after a right training answer or
// on a double-click on a control blank once the control set is checked.
constexpr const char* Explanations =
    "Куст весь покрыт мелкими розовыми цветочками и гудит, бабочки порхают. - ОТНОШЕНИЯ ПЕРЕЧИСЛЕНИЯ.\n"
    "Куст весь покрыт мелкими розовыми цветочками и гудит, бабочки порхают, пчёлы стреляют во все стороны. - ОТНОШЕНИЯ ПЕРЕЧИСЛЕНИЯ.\n"
    "Спокойствие и уверенность Акимыча объяснялась только одним: опасность миновала. - Вторая часть ПОЯСНЯЕТ первую.\n"
    "Были листья - стали почки. - Части ПРОТИВОПОСТАВЛЕНЫ: Были листья, а стали почки.\n"
    "На вершине липы ОБЛОМИЛСЯ сухой сучок И  УПАЛ - союз \"И\" соединяет однородные члены.\n"
    "ЦЕПЛЯЯСЬ - это деепричастие: запятая перед ним ставится: начинается деепричастный оборот.\n"
    "ЦЕПЛЯЯСЬ  ЗА ВЕТВИ - деепричастный оборот: с двух сторон выделяется запятыми.\n"
    "На вершине липы ОБЛОМИЛСЯ сухой ЛИСТ орешника и, ЦЕПЛЯЯСЬ ЗА ВЕТВИ,  УПАЛ на дорожку аллеи; из-за сарая ПОТЯНУЛО крепким запахом мокрого орешника. - Между частями отношения ПЕРЕЧИСЛЕНИЯ.\n"
    "Слышу я: звенит синица - Вторая часть ДОПОЛНЯЕТ смысл первой.\n"
    "Причастие ЖЕЛТЕЮЩИХ стоит перед определяемым словом ПОЛЕЙ, поэтому перед ним запятая не ставится.\n"
    "Вторая часть ПОЯСНЯЕТ смысл первой, поэтому ставится двоеточие.\n"
    "Слово отражает мысль: непонятна мысль - непонятно и слово. - Во второй части значение УСЛОВИЯ, а в третьей - СЛЕДСТВИЯ.\n"
    "Художник - зеркало своей среды...- Ставится тире, так как и подлежащее (художник), и сказуемое (зеркало) выражены существительными в им.п., глагола-связки нет.\n"
    "Художник - зеркало своей среды: в нём отражается его общество, его нация и время. - во второй части значение ПРИЧИНЫ.\n"
    "Чин следовал ему - он службу вдруг оставил. - части ПРОТИВОПОСТАВЛЕНЫ.\n"
    "Месяц, ПОТЕРЯВ(дееприч) ВЕСЬ БЛЕСК, ...- Выделяется деепричастный оборот.\n"
    "Месяц, потеряв весь блеск, как облачко, белел на небе; звёзд не видно было уже ни одной.- между частями отношения ПЕРЕЧИСЛЕНИЯ; 1 часть осложнена обособленными обстоятельствами (деепричастным и сравнительным оборотами).\n"
    "Соловей в середине мая запел - весна пойдёт дружно. - В 1 части значение УСЛОВИЯ, во 2 - ВЫВОД, СЛЕДСТВИЕ.\n"
    "Погасло дневное светило, на море синее вечерний пал туман. - между частями отношения ПЕРЕЧИСЛЕНИЯ, части ничем не осложнены.\n"
    "Самое главное было сделано: мы переправились через реку.- 2 часть ПОЯСНЯЕТ смысл первой.\n"
    "Внутренность леса постепенно темнеет, алый свет вечерней зари медленно скользит по корням и стволам деревьев. - между частями отношения ПЕРЕЧИСЛЕНИЯ.\n"
    "Запятая перед \"И\" не ставится, так как союз соединяет однородные члены: по КОРНЯМ и СТВОЛАМ.";

// The window, control by control. Within a parent the rows are in painting
// order: where labels or pictures overlap, the later one lies on top.
const Control Controls[] = {
    // kind, name, parent, left, top, width, height, font, tab order, text, flags, colour, accessible name
    // Header
    {Kind::Label, "Label1", nullptr, 208, 16, 161, 41, Heading, NoTabStop, "Первоначальный результат -", Wrapped},
    {Kind::Label, "Label2", nullptr, 352, 40, 11, 24, Result, NoTabStop, "0"},
    {Kind::Picture, "Image1", nullptr, 24, 16, 161, 153, Inherited, NoTabStop, nullptr},
    {Kind::Label, "Label3", nullptr, 208, 72, 161, 49, Heading, NoTabStop, "Окончательный результат -", Wrapped},
    {Kind::Label, "Label4", nullptr, 352, 96, 11, 24, Result, NoTabStop, "0"},
    {Kind::Label, "Label8", nullptr, 208, 136, 161, 33, Heading, NoTabStop, "Всего ошибок -", Wrapped},
    {Kind::Label, "Label9", nullptr, 352, 136, 11, 24, Result, NoTabStop, "0"},
    {Kind::Label, "Label10", nullptr, 400, 16, 385, 153, Plain, NoTabStop,
     "Сначала выполните тренировочные задания, а затем контрольные. Вставив знак препинания, "
     "нажмите \"ENTER\", чтобы проверить правильность ответа. Прочитайте комментарии! "
     "Если знак не нужен, просто нажмите \"ENTER\". ",
     Wrapped},
    {Kind::Label, "Label11", nullptr, 24, 536, 567, 19, Footer, NoTabStop,
     "Если вы забыли правило, нажмите клавишу F1 или кнопку \"СПРАВОЧНИК\""},
    {Kind::ScrollBox, "ScrollBox1", nullptr, 24, 184, 761, 337, Inherited, 0, nullptr, NoFlags, Colour::Window},
    {Kind::List, "ListBox1", nullptr, 56, 32, 81, 17, Inherited, 1, AnswerKey, Hidden},
    {Kind::List, "ListBox2", nullptr, 56, 56, 97, 17, Inherited, 2, Hints, Hidden},
    {Kind::List, "ListBox3", nullptr, 56, 80, 97, 25, Inherited, 3, Explanations, Hidden},
    {Kind::ScrollBox, "ScrollBox4", nullptr, 392, 16, 401, 161, Inherited, 4, nullptr, NoBorder | Hidden,
     Colour::Inherit, "Комментарии"},
    {Kind::Button, "Button2", nullptr, 624, 536, 161, 25, HelpButton, 5, "СПРАВОЧНИК"},

    // The scroll area: result slots, headings, the two texts and the check button
    {Kind::Picture, "Image2", "ScrollBox1", 520, 48, 57, 57, Inherited, NoTabStop, nullptr},
    {Kind::Picture, "Image3", "ScrollBox1", 592, 48, 57, 57, Inherited, NoTabStop, nullptr},
    {Kind::Picture, "Image4", "ScrollBox1", 664, 48, 57, 57, Inherited, NoTabStop, nullptr},
    {Kind::Picture, "Image5", "ScrollBox1", 520, 120, 57, 57, Inherited, NoTabStop, nullptr},
    {Kind::Picture, "Image6", "ScrollBox1", 592, 120, 57, 57, Inherited, NoTabStop, nullptr},
    {Kind::Picture, "Image7", "ScrollBox1", 664, 120, 57, 57, Inherited, NoTabStop, nullptr},
    {Kind::Picture, "Image8", "ScrollBox1", 520, 192, 57, 57, Inherited, NoTabStop, nullptr},
    {Kind::Picture, "Image9", "ScrollBox1", 592, 192, 57, 57, Inherited, NoTabStop, nullptr},
    {Kind::Picture, "Image10", "ScrollBox1", 664, 192, 57, 57, Inherited, NoTabStop, nullptr},
    {Kind::Picture, "Image11", "ScrollBox1", 520, 264, 57, 57, Inherited, NoTabStop, nullptr},
    {Kind::Picture, "Image12", "ScrollBox1", 592, 264, 57, 57, Inherited, NoTabStop, nullptr},
    {Kind::Picture, "Image13", "ScrollBox1", 664, 264, 57, 57, Inherited, NoTabStop, nullptr},
    {Kind::Label, "Label5", "ScrollBox1", 104, 16, 215, 22, Title, NoTabStop, "Тренировочные задания"},
    {Kind::Label, "Label6", "ScrollBox1", 576, 16, 87, 22, Title, NoTabStop, "Результат"},
    {Kind::Label, "Label7", "ScrollBox1", 120, 344, 195, 22, Title, NoTabStop, "Контрольные задания"},
    {Kind::Label, "Label36", "ScrollBox1", 528, 424, 193, 201, SmallTitle, NoTabStop,
     "Выполнив контрольные задания, нажмите на кнопку \"Проверить\". После этого вы можете "
     "просмотреть комментрарии к заданиям, щёлкнув два раза левой кнопкой мыши на вставленном знаке.",
     Wrapped},
    {Kind::Label, "Label37", "ScrollBox1", 8, 668, 59, 21, Hidden37, NoTabStop, "Label37"},
    {Kind::Label, "Label38", "ScrollBox1", 560, 612, 122, 22, Wish, NoTabStop, "УДАЧИ ВАМ!"},
    {Kind::ScrollBox, "ScrollBox2", "ScrollBox1", 8, 48, 489, 281, Inherited, 0, nullptr, NoFlags,
     Colour::Inherit, "Тренировочные задания"},
    {Kind::ScrollBox, "ScrollBox3", "ScrollBox1", 8, 376, 489, 269, Inherited, 1, nullptr, NoFlags,
     Colour::Window, "Контрольные задания"},
    {Kind::Button, "Button1", "ScrollBox1", 528, 372, 177, 37, CheckButton, 2, "Проверить", HandCursor},

    // The training text
    {Kind::Label, "Label13", "ScrollBox2", 8, 8, 433, 65, Inherited, NoTabStop,
     "Куст весь покрыт мелкими розовыми цветочками      ", Wrapped},
    {Kind::Label, "Label14", "ScrollBox2", 8, 40, 449, 33, Inherited, NoTabStop,
     "и гудит    бабочки порхают      пчёлы стреляют во все ", Wrapped},
    {Kind::Label, "Label15", "ScrollBox2", 8, 72, 427, 21, Inherited, NoTabStop,
     "стороны. Спокойствие и уверенность Акимыча объ-"},
    {Kind::Label, "Label16", "ScrollBox2", 8, 104, 436, 21, Inherited, NoTabStop,
     "яснялась только одним      опасность миновала. Были"},
    {Kind::Label, "Label17", "ScrollBox2", 8, 136, 432, 21, Inherited, NoTabStop,
     "листья       стали почки. На вершине липы обломился"},
    {Kind::Label, "Label18", "ScrollBox2", 8, 176, 432, 21, Inherited, NoTabStop,
     "сухой сучок      и       цепляясь за ветви     упал на до-"},
    {Kind::Label, "Label19", "ScrollBox2", 8, 208, 442, 21, Inherited, NoTabStop,
     "рожку аллеи      из-за сарая потянуло крепким запахом"},
    {Kind::Label, "Label20", "ScrollBox2", 8, 240, 385, 21, Inherited, NoTabStop,
     "мокрого орешника. Слышу я      звенит синица "},
    {Kind::Label, "Label21", "ScrollBox2", 8, 272, 417, 21, Inherited, NoTabStop,
     "средь      желтеющих полей. Слово отражает мысль"},
    {Kind::Label, "Label22", "ScrollBox2", 8, 304, 332, 21, Inherited, NoTabStop,
     "непонятна мысль      непонятно и слово. "},
    {Kind::Blank, "Edit1", "ScrollBox2", 72, 40, 17, 25, BoldBlank, 0, "_", NoFlags, Colour::Window,
     "Пропуск 1 после слова «гудит»"},
    {Kind::Blank, "Edit2", "ScrollBox2", 232, 40, 25, 25, BoldBlank, 1, "_", NoFlags, Colour::Window,
     "Пропуск 2 после слова «порхают»"},
    {Kind::Blank, "Edit3", "ScrollBox2", 200, 104, 17, 29, Inherited, 2, "_", NoFlags, Colour::Window,
     "Пропуск 3 после слова «одним»"},
    {Kind::Blank, "Edit4", "ScrollBox2", 72, 136, 17, 29, Inherited, 3, "_", NoFlags, Colour::Window,
     "Пропуск 4 после слова «листья»"},
    {Kind::Blank, "Edit5", "ScrollBox2", 112, 176, 17, 29, Inherited, 4, "_", NoFlags, Colour::Window,
     "Пропуск 5 после слова «сучок»"},
    {Kind::Blank, "Edit6", "ScrollBox2", 152, 176, 17, 29, Inherited, 5, "_", NoFlags, Colour::Window,
     "Пропуск 6 после слова «и»"},
    {Kind::Blank, "Edit7", "ScrollBox2", 328, 176, 17, 29, Inherited, 6, "_", NoFlags, Colour::Window,
     "Пропуск 7 после слова «ветви»"},
    {Kind::Blank, "Edit8", "ScrollBox2", 112, 208, 17, 29, Inherited, 7, "_", NoFlags, Colour::Window,
     "Пропуск 8 после слова «аллеи»"},
    {Kind::Blank, "Edit9", "ScrollBox2", 248, 240, 17, 29, Inherited, 8, "_", NoFlags, Colour::Window,
     "Пропуск 9 после слова «я»"},
    {Kind::Blank, "Edit10", "ScrollBox2", 56, 272, 25, 29, Inherited, 9, "_", NoFlags, Colour::Window,
     "Пропуск 10 после слова «средь»"},
    {Kind::Blank, "Edit11", "ScrollBox2", 432, 272, 17, 25, Inherited, 10, "_", NoFlags, Colour::Window,
     "Пропуск 11 после слова «мысль»"},
    {Kind::Blank, "Edit12", "ScrollBox2", 152, 304, 25, 37, Inherited, 11, "_", NoFlags, Colour::Window,
     "Пропуск 12 после слова «мысль»"},

    // The control text
    {Kind::Label, "Label25", "ScrollBox3", 8, 8, 447, 21, Inherited, NoTabStop,
     "Художник     зеркало своей среды      в нём отражается"},
    {Kind::Label, "Label26", "ScrollBox3", 8, 40, 432, 21, Inherited, NoTabStop,
     "его общество, нация и время. Чин следовал ему     он"},
    {Kind::Label, "Label27", "ScrollBox3", 8, 72, 455, 21, Inherited, NoTabStop,
     "службу вдруг оставил. Месяц     потеряв весь блеск, как"},
    {Kind::Label, "Label28", "ScrollBox3", 8, 104, 456, 21, Inherited, NoTabStop,
     "облачко, белел на небе    звёзд не видно было ни одной."},
    {Kind::Label, "Label29", "ScrollBox3", 8, 136, 445, 21, Inherited, NoTabStop,
     "Соловей в середине мая запел     весна пойдёт дружно."},
    {Kind::Label, "Label30", "ScrollBox3", 8, 168, 433, 21, Inherited, NoTabStop,
     "Погасло дневное светило      на море синее вечерний "},
    {Kind::Label, "Label31", "ScrollBox3", 8, 200, 448, 21, Inherited, NoTabStop,
     "пал туман. Самое главное было сделано     мы перепра-"},
    {Kind::Label, "Label32", "ScrollBox3", 8, 232, 445, 21, Inherited, NoTabStop,
     "вились через реку. Внутренность леса постепенно тем-"},
    {Kind::Label, "Label33", "ScrollBox3", 8, 268, 446, 21, Inherited, NoTabStop,
     "неет      алый свет вечерней зари медленно скользит по"},
    {Kind::Label, "Label34", "ScrollBox3", 8, 300, 261, 41, Inherited, NoTabStop,
     "корням       и  стволам деревьев.", Wrapped},
    // An empty label keeps the size of one space.
    {Kind::Label, "Label35", "ScrollBox3", 192, 96, 5, 21, Inherited, NoTabStop, "", FixedSize},
    {Kind::Blank, "Edit13", "ScrollBox3", 96, 8, 17, 25, BoldBlank, 0, "_", NoFlags, Colour::Window,
     "Пропуск 13 после слова «Художник»"},
    {Kind::Blank, "Edit14", "ScrollBox3", 296, 8, 17, 25, BoldBlank, 1, "_", NoFlags, Colour::Window,
     "Пропуск 14 после слова «среды»"},
    {Kind::Blank, "Edit15", "ScrollBox3", 400, 40, 17, 25, BoldBlank, 2, "_", NoFlags, Colour::Window,
     "Пропуск 15 после слова «ему»"},
    {Kind::Blank, "Edit16", "ScrollBox3", 256, 72, 17, 29, BoldBlank, 3, "_", NoFlags, Colour::Window,
     "Пропуск 16 после слова «Месяц»"},
    {Kind::Blank, "Edit17", "ScrollBox3", 192, 104, 17, 25, BoldBlank, 4, "_", NoFlags, Colour::Window,
     "Пропуск 17 после слова «небе»"},
    {Kind::Blank, "Edit18", "ScrollBox3", 256, 136, 17, 29, BoldBlank, 5, "_", NoFlags, Colour::Window,
     "Пропуск 18 после слова «запел»"},
    {Kind::Blank, "Edit19", "ScrollBox3", 224, 164, 17, 29, BoldBlank, 6, "_", NoFlags, Colour::Window,
     "Пропуск 19 после слова «светило»"},
    {Kind::Blank, "Edit20", "ScrollBox3", 336, 196, 17, 29, BoldBlank, 7, "_", NoFlags, Colour::Window,
     "Пропуск 20 после слова «сделано»"},
    {Kind::Blank, "Edit21", "ScrollBox3", 48, 268, 17, 29, BoldBlank, 8, "_", NoFlags, Colour::Window,
     "Пропуск 21 после слова «неет»"},
    {Kind::Blank, "Edit22", "ScrollBox3", 80, 300, 17, 29, BoldBlank, 9, "_", NoFlags, Colour::Window,
     "Пропуск 22 после слова «корням»"},

    // The comment panel over the instruction text
    {Kind::Label, "Label12", "ScrollBox4", 192, 0, 121, 22, CommentTitle, NoTabStop, "Комментарии"},
    {Kind::Memo, "Memo1", "ScrollBox4", 8, 32, 385, 121, CommentText, 0, "", ReadOnly | VScrollBar,
     Colour::InfoBk, "Текст комментария"},
};

// Enter in a training blank: Edit1KeyPress .. Edit12KeyPress. Key, hint and
// explanation rows are all `row`; a right answer sends the focus to `next`.
struct TrainingBlank {
    const char* handler;
    // The control's name in Controls. It is the key for every lookup here, so a blank renamed
    // there must be renamed in this table and in BlankPlaces too.
    const char* blank;
    // Counted from 0, so it is one less than the number in the blank's name: Edit5 has row 4,
    // whose key is "_" and whose hint is the fifth line of Hints.
    int row;
    // The picture box that first shows the blank's number and, from the first Enter on, the mark
    // for a wrong or a right answer.
    const char* slot;
    // The last row names Edit13, so a right answer in the last training blank leads straight into
    // the control set.
    const char* next;
};
// The order of the rows counts: FormCreate takes the picture number from the position, so the
// first row gets img/1.bmp in Image2 and the last one img/12.bmp in Image13. A row put in the
// middle would shift the numbers of those after it.
constexpr TrainingBlank TrainingBlanks[] = {
    {"Edit1KeyPress", "Edit1", 0, "Image2", "Edit2"},
    {"Edit2KeyPress", "Edit2", 1, "Image3", "Edit3"},
    {"Edit3KeyPress", "Edit3", 2, "Image4", "Edit4"},
    {"Edit4KeyPress", "Edit4", 3, "Image5", "Edit5"},
    {"Edit5KeyPress", "Edit5", 4, "Image6", "Edit6"},
    {"Edit6KeyPress", "Edit6", 5, "Image7", "Edit7"},
    {"Edit7KeyPress", "Edit7", 6, "Image8", "Edit8"},
    {"Edit8KeyPress", "Edit8", 7, "Image9", "Edit9"},
    {"Edit9KeyPress", "Edit9", 8, "Image10", "Edit10"},
    {"Edit10KeyPress", "Edit10", 9, "Image11", "Edit11"},
    {"Edit11KeyPress", "Edit11", 10, "Image12", "Edit12"},
    {"Edit12KeyPress", "Edit12", 11, "Image13", "Edit13"},
};

// The control blanks: Enter (Edit13KeyPress .. Edit22KeyPress) moves the focus to
// `next`; a double-click after the check (Edit13DblClick .. Edit22DblClick) shows
// explanation `row`, which is also the blank's key row.
struct ControlBlank {
    const char* keyPress;
    const char* dblClick;
    const char* blank;
    // Runs from 12 to 21, because the keys and explanations of the control set follow the twelve
    // training rows in the same lists. Hints ends with row 11, so this row must not be used on
    // ListBox2.
    int row;
    // The last row names a button and not a blank, so it is looked up as a plain widget with
    // controlNamed, not as a BlankEdit.
    const char* next;
    // Set for Edit13 alone: Enter there takes away the remark that a training blank may have left
    // in the panel.
    bool resetsComment;   // Enter also resets the comment panel
};
// Button1Click collects keys and texts in this order and uses a position in the result as an index
// into this table, so both must go through the same rows.
constexpr ControlBlank ControlBlanks[] = {
    {"Edit13KeyPress", "Edit13DblClick", "Edit13", 12, "Edit14", true},
    {"Edit14KeyPress", "Edit14DblClick", "Edit14", 13, "Edit15", false},
    {"Edit15KeyPress", "Edit15DblClick", "Edit15", 14, "Edit16", false},
    {"Edit16KeyPress", "Edit16DblClick", "Edit16", 15, "Edit17", false},
    {"Edit17KeyPress", "Edit17DblClick", "Edit17", 16, "Edit18", false},
    {"Edit18KeyPress", "Edit18DblClick", "Edit18", 17, "Edit19", false},
    {"Edit19KeyPress", "Edit19DblClick", "Edit19", 18, "Edit20", false},
    {"Edit20KeyPress", "Edit20DblClick", "Edit20", 19, "Edit21", false},
    {"Edit21KeyPress", "Edit21DblClick", "Edit21", 20, "Edit22", false},
    {"Edit22KeyPress", "Edit22DblClick", "Edit22", 21, "Button1", false},
};

// Where each blank lies: the text line and which gap of it (runs of four or more
// spaces, counted from 1); 0 is the place after the end of the line.
struct BlankPlace {
    const char* blank;
    // The label that holds the gap. It must have the same parent as the blank, since
    // layBlanksIntoGaps compares their x positions directly.
    const char* line;
    // Must be counted again when the sentence in the label changes. Label18 has three such gaps,
    // after «сучок», «и» and «ветви», which are 1, 2 and 3 for Edit5, Edit6 and Edit7.
    int gap;
};
// The order of the rows does not matter here, because each row is handled by its names alone.
// Edit11 has gap 0: its line ends with «мысль», and the sign belongs after that word.
constexpr BlankPlace BlankPlaces[] = {
    {"Edit1", "Label14", 1},  {"Edit2", "Label14", 2},  {"Edit3", "Label16", 1},
    {"Edit4", "Label17", 1},  {"Edit5", "Label18", 1},  {"Edit6", "Label18", 2},
    {"Edit7", "Label18", 3},  {"Edit8", "Label19", 1},  {"Edit9", "Label20", 1},
    {"Edit10", "Label21", 1}, {"Edit11", "Label21", 0}, {"Edit12", "Label22", 1},
    {"Edit13", "Label25", 1}, {"Edit14", "Label25", 2}, {"Edit15", "Label26", 1},
    {"Edit16", "Label27", 1}, {"Edit17", "Label28", 1}, {"Edit18", "Label29", 1},
    {"Edit19", "Label30", 1}, {"Edit20", "Label31", 1}, {"Edit21", "Label33", 1},
    {"Edit22", "Label34", 1},
};

// Shorter runs are taken as space between words, like the two spaces after «и» in Label34. The
// gaps of Edit1 and Edit17 are exactly four spaces wide, so a higher limit would miss them, and in
// Label14 the gap of Edit2 would then be counted as the first.
constexpr int MinGapSpaces = 4;

// The gap's span in the line's own pixels: from the end of the text before it to
// the start of the text after it.
std::pair<int, int> gapSpan(const classic::Label* line, int gap)
{
    const QString text = line->caption();
    // The label's own font gives the widths, so the span follows the text as it is drawn and not
    // the pixel positions in the table.
    const QFontMetrics metrics = line->fontMetrics();
    // No text follows this gap to bound it, so the width of the whole caption gives its start and
    // the parent's width its end.
    if (gap == 0)
        return {metrics.horizontalAdvance(text), line->parentWidget()->width()};
    // Counts the runs that are wide enough, not all runs of spaces, so that it can be compared
    // with `gap`, which starts at 1.
    int found = 0;
    // The loop has no step of its own: i goes on by one character over text and by a whole run
    // over spaces.
    for (int i = 0; i < text.size();) {
        if (text.at(i) != QLatin1Char(' ')) {
            ++i;
            continue;
        }
        int end = i;
        // Leaves `end` on the first character after the run, or on the text's size when the
        // caption ends in spaces, so a run at the end of a line is measured like the others.
        while (end < text.size() && text.at(end) == QLatin1Char(' '))
            ++end;
        // The width test stands first so that ++found runs for wide runs alone. For gap 2 in
        // Label18 the single space after «сухой» is passed over, the run after «сучок» makes found
        // 1, and the run after «и» makes it 2 and is returned.
        if (end - i >= MinGapSpaces && ++found == gap)
            return {metrics.horizontalAdvance(text.left(i)), metrics.horizontalAdvance(text.left(end))};
        // Skips the run as a whole. Going on by one space would measure the rest of the same run
        // again: six spaces would count three times, as runs of six, five and four.
        i = end;
    }
    // The line has no gap of this number. The empty span makes layBlanksIntoGaps put the blank at
    // the line's left edge, so a wrong number in BlankPlaces shows up as a blank over the first
    // word.
    return {0, 0};
}

// The panel's neutral title, the same as Label12 has in the table. The control set puts it back
// over the «Ошибка!» or «Молодец!» of a training answer.
const QString Comments = QStringLiteral("Комментарии");

} // namespace

ErrorsWindow::ErrorsWindow(QWidget* parent) : QWidget(parent)
{
    classic::setupWindow(this, Window);
    // Must come before all that follows: the layout, the focus, the connections and the pictures
    // look up the controls made here by their names.
    classic::buildForm(this, Controls);
    // Needs the finished labels, since it measures their captions in their fonts.
    layBlanksIntoGaps();
    // The first tab stop has the focus when the window is first activated, its
    // placeholder selected like that of every blank reached without the mouse.
    classic::setActiveControl(classic::controlNamed(this, "Edit1"));

    // The lambdas take i by value, because they run long after the loop variable is gone. The
    // index, not the blank, is passed on, so that the handler reaches key, slot and next blank
    // from one row.
    for (int i = 0; i < int(std::size(TrainingBlanks)); ++i) {
        auto* blank = classic::control<classic::BlankEdit>(this, TrainingBlanks[i].blank);
        connect(blank, &classic::BlankEdit::enterPressed, this,
                [this, i] { classic::guarded([this, i] { trainingKeyPress(i); }); });
    }
    for (int i = 0; i < int(std::size(ControlBlanks)); ++i) {
        auto* blank = classic::control<classic::BlankEdit>(this, ControlBlanks[i].blank);
        connect(blank, &classic::BlankEdit::enterPressed, this,
                [this, i] { classic::guarded([this, i] { controlKeyPress(i); }); });
        // Connected from the start, though a double-click has no effect until the check is made;
        // controlDblClick tests that itself, so nothing has to be connected later.
        connect(blank, &classic::BlankEdit::doubleClicked, this,
                [this, i] { classic::guarded([this, i] { controlDblClick(i); }); });
    }
    connect(classic::control<QPushButton>(this, "Button1"), &QPushButton::clicked, this,
            [this] { classic::guarded([this] { Button1Click(); }); });
    connect(classic::control<QPushButton>(this, "Button2"), &QPushButton::clicked, this,
            [this] { classic::guarded([this] { Button2Click(); }); });
    // F1 opens topic 1 of the help, while the button handled by Button2Click opens topic 5.
    help::bindF1(this, QStringLiteral("qort.hlp"), 1);

    // Comes last so that a picture that fails to load finds the rest of the window ready: the
    // blanks are in place and the signals connected.
    classic::guarded([this] { FormCreate(); });
}

// The grade comes from the caller and is shown as given, in place of the "0" from the table. It is
// kept apart from the final result in Label4, which Button1Click works out, and has no part in
// that.
void ErrorsWindow::setInitialResult(const QString& grade)
{
    classic::control<classic::Label>(this, "Label2")->setCaption(grade);
}

// The designed places were laid out for a text whose glyphs are whole pixels wide;
// with fractional advances a few lines come out a little narrower, and a blank
// would hide the first letter after its gap. Each blank keeps its designed place
// when that lies inside its gap, and otherwise moves sideways just enough.
void ErrorsWindow::layBlanksIntoGaps()
{
    for (const BlankPlace& place : BlankPlaces) {
        auto* line = classic::control<classic::Label>(this, place.line);
        QWidget* blank = classic::controlNamed(this, place.blank);
        // The span is counted from the line's left edge, not from the parent's, so it cannot be
        // compared with blank->x() yet.
        const auto [from, to] = gapSpan(line, place.gap);
        // The line and its blank are children of the same scroll box, so adding the line's x puts
        // the gap into the coordinates of blank->x(). A line at 8 with a span of 60 to 80 gives a
        // gap from 68 to 88.
        const int gapLeft = line->x() + from;
        const int gapRight = line->x() + to;
        int left = blank->x();
        // The right edge is tested first. In a gap from 68 to 88 a blank 17 wide at 72 would end
        // at 89, so it moves one pixel to 71, which is still inside.
        if (left + blank->width() > gapRight)
            left = gapRight - blank->width();
        // Comes second, so the left edge wins when the blank is wider than its gap: with width 25
        // in a gap from 68 to 88 the step above gives 63 and this one 68. The word before the gap
        // stays uncovered and the blank reaches over the text after it.
        if (left < gapLeft)
            left = gapLeft;
        // The height is left as designed; a line that is moved up or down in Controls needs its
        // blanks moved there as well.
        blank->move(left, blank->y());
    }
}

// Pictures: the header picture, then the number picture of each result slot.
void ErrorsWindow::FormCreate()
{
    // The header picture goes first, so if loading it throws, the number pictures are not loaded
    // either.
    classic::control<classic::PictureBox>(this, "Image1")->loadFromFile(QStringLiteral("img/rno.bmp"));
    // Slots are numbered by their position in the table, not by their names: i is 0 for Image2,
    // which gets img/1.bmp.
    for (int i = 0; i < int(std::size(TrainingBlanks)); ++i) {
        classic::control<classic::PictureBox>(this, TrainingBlanks[i].slot)
            ->loadFromFile(QStringLiteral("img/%1.bmp").arg(i + 1));
    }
}

// Edit1KeyPress .. Edit12KeyPress: the blank is judged at once. A failing mark
// picture ends the handler there: the colour is shown, the title, the text and
// the focus stay as they were.
void ErrorsWindow::trainingKeyPress(int index)
{
    const TrainingBlank& t = TrainingBlanks[index];
    auto* blank = classic::control<classic::BlankEdit>(this, t.blank);
    auto* memo = classic::control<classic::Memo>(this, "Memo1");
    auto* title = classic::control<classic::Label>(this, "Label12");
    auto* slot = classic::control<classic::PictureBox>(this, t.slot);

    // The panel starts hidden and lies over the instructions in Label10. The first answer brings
    // it up, and none of the handlers here hides it again, so the instructions stay covered from
    // then on.
    classic::controlNamed(this, "ScrollBox4")->setVisible(true);
    // Cleared before judging, so that the panel holds one remark and not those of earlier answers,
    // and so that an old remark is gone even when a picture below fails.
    memo->clear();
    // The key is read from the hidden list at each Enter and the result is not stored, so a blank
    // may be changed and judged again as often as the pupil likes. The text of an untouched blank
    // is "_", the same as the key of a place without a sign, such as row 4.
    if (!drill::BlankIsRight(classic::listRow(this, "ListBox1", t.row), blank->text())) {
        // A wrong answer leaves the focus where it is, so the pupil can read the hint and try
        // again in the same blank.
        classic::setColour(blank, Colour::Red);
        slot->loadFromFile(QStringLiteral("img/ro.bmp"));
        title->setCaption(QStringLiteral("Ошибка!"));
        memo->addLine(classic::listRow(this, "ListBox2", t.row));
    } else {
        // Needed after an earlier wrong try, which left the blank red.
        classic::setColour(blank, Colour::Window);
        // Takes the place of the blank's number or of the mark from an earlier wrong answer; the
        // number does not come back.
        slot->loadFromFile(QStringLiteral("img/rp.bmp"));
        title->setCaption(QStringLiteral("Молодец!"));
        memo->addLine(classic::listRow(this, "ListBox3", t.row));
        // Stands last, so the pupil is led on only when the mark and the explanation are in place.
        classic::setActiveControl(classic::controlNamed(this, t.next));
    }
}

// Edit13KeyPress .. Edit22KeyPress: on to the next blank, after the last one to
// "Проверить". Once the check is made that button is disabled and refuses the
// focus, so Enter in the last blank then does nothing.
void ErrorsWindow::controlKeyPress(int index)
{
    const ControlBlank& c = ControlBlanks[index];
    // The answer is not judged or marked here. The pupil learns nothing about a control blank
    // before the whole set is checked, and may go back and change it until then.
    classic::setActiveControl(classic::controlNamed(this, c.next));
    // The panel is emptied but not hidden or shown: it stays as the training blanks left it.
    if (c.resetsComment) {
        classic::control<classic::Label>(this, "Label12")->setCaption(Comments);
        classic::control<classic::Memo>(this, "Memo1")->clear();
    }
}

// Edit13DblClick .. Edit22DblClick: the blank's explanation, once the check is made.
void ErrorsWindow::controlDblClick(int index)
{
    // The button's enabled state serves as the record that the check was made; there is no
    // separate flag. Code that enabled or disabled it for another reason would also close or open
    // the explanations.
    if (classic::controlNamed(this, "Button1")->isEnabled())
        return;
    auto* memo = classic::control<classic::Memo>(this, "Memo1");
    // The panel may still be hidden here, since the control set can be filled in and checked
    // without a single training answer.
    classic::controlNamed(this, "ScrollBox4")->setVisible(true);
    classic::control<classic::Label>(this, "Label12")->setCaption(Comments);
    memo->clear();
    // The row is the one that gave the blank its key. For index 0 it is 12, the explanation of
    // Edit13, and it is shown for right and wrong answers alike.
    memo->addLine(classic::listRow(this, "ListBox3", ControlBlanks[index].row));
}

// The check of the control set; it runs once, the button stays disabled after it.
void ErrorsWindow::Button1Click()
{
    // Takes away the last training remark, which would otherwise stand beside the result of the
    // control set.
    classic::control<classic::Label>(this, "Label12")->setCaption(Comments);
    classic::control<classic::Memo>(this, "Memo1")->clear();

    // Two lists in step: position i of both belongs to row i of ControlBlanks. Blanks the pupil
    // never touched go in as well, with the "_" they started with.
    QStringList keys;
    QStringList texts;
    for (const ControlBlank& c : ControlBlanks) {
        keys << classic::listRow(this, "ListBox1", c.row);
        texts << classic::control<classic::BlankEdit>(this, c.blank)->text();
    }
    const drill::ErrorCount count = drill::CountErrors(keys, texts);
    // Position i in `wrong` is turned back into a blank through the same table. Here i starts at 0
    // for Edit13, unlike the key row, which is 12 for that blank.
    for (int i = 0; i < count.wrong.size(); ++i) {
        // Right blanks need no colour set back: the check runs once, and before it nothing here
        // has coloured a control blank.
        if (count.wrong.at(i))
            classic::setColour(classic::controlNamed(this, ControlBlanks[i].blank), Colour::Red);
    }
    // Counts the control set alone. Wrong tries in the training blanks change neither this number
    // nor the grade.
    classic::control<classic::Label>(this, "Label9")->setCaption(QString::number(count.errors));
    // Ends the check for good and at the same moment lets controlDblClick show explanations.
    // Changing a blank afterwards alters neither its colour nor the results.
    classic::disableControl(classic::controlNamed(this, "Button1"));
    // The final result depends on the number of errors and not on which blanks were wrong; it
    // appears below the initial grade set by setInitialResult.
    classic::control<classic::Label>(this, "Label4")->setCaption(drill::GradeFor(count.errors));
}

// Works at any time, before and after the check, and leaves the answers and the comment panel
// alone.
void ErrorsWindow::Button2Click()
{
    help::showContext(this, QStringLiteral("QORT.hlp"), 5);
}
