#include "testwindow.h"

#include "commentwindow.h"
#include "errorswindow.h"
#include "logic/drillrules.h"

#include "classic/blankedit.h"
#include "classic/desktop.h"
#include "classic/errorreport.h"
#include "classic/formbuilder.h"
#include "classic/label.h"
#include "classic/picturebox.h"
#include "help/helpviewer.h"

#include <QCloseEvent>
#include <QPushButton>

using namespace classic;

namespace {

constexpr FontSpec Text19 = {TimesNewRoman, 19, Regular, Colour::WindowText};
constexpr FontSpec Heading19 = {TimesNewRoman, 19, Bold, Colour::WindowText};
constexpr FontSpec Result24 = {TimesNewRoman, 24, Bold, Colour::Red};
constexpr FontSpec Button16 = {TimesNewRoman, 16, BoldItalic, Colour::WindowText};

const WindowSpec Window = {
    "Form1", "Знаки препинания в бессоюзном сложном предложении", 131, 78, 810, 637,
    Border::Sizeable, Colour::Window, Text19};

// The answer key: row i is the sign of blank i+1; "-" stands for the dash.
const char* const AnswerKey = ";\n:\n,\n:\n-\n;\n-\n-\n,\n:";

const Control Controls[] = {
    {Kind::Label, "Label7", nullptr, 32, 16, 521, 89, {TimesNewRoman, 16, Bold, Colour::WindowText}, NoTabStop,
     "Вставьте пропущенный знак препинания. Для перехода к следующему окну нажмите \"ENTER\". "
     "Выполнив работу, нажмите кнопку \"Проверить!\" После этого вы можете просмотреть комментарии, "
     "два раза щёлкнув левой кнопкой мыши на вставленном знаке. ",
     FixedSize | WordWrap},
    {Kind::Button, "Button1", nullptr, 573, 24, 185, 33, Button16, 0, "Проверить!", HandCursor},
    {Kind::Button, "Button2", nullptr, 573, 64, 185, 33, Button16, 2, "Работа над ошибками", HandCursor},
    {Kind::Button, "Button3", nullptr, 576, 104, 185, 33, {TimesNewRoman, 16, Bold, Colour::WindowText}, 4,
     "СПРАВОЧНИК", HandCursor},
    {Kind::ScrollBox, "ScrollBox1", nullptr, 32, 112, 505, 409, {}, 1, nullptr},
    {Kind::Label, "Label2", nullptr, 581, 152, 127, 22, Heading19, NoTabStop, "Всего ошибок:"},
    {Kind::Label, "Label1", nullptr, 742, 152, 12, 26, Result24, NoTabStop, "0"},
    {Kind::Label, "Label3", nullptr, 581, 192, 120, 22, Heading19, NoTabStop, "Ваша оценка:"},
    {Kind::Label, "Label4", nullptr, 741, 192, 12, 26, Result24, NoTabStop, "0"},
    {Kind::Picture, "Image1", nullptr, 568, 232, 201, 289, {}, NoTabStop, nullptr},
    {Kind::Label, "Label5", nullptr, 40, 536, 737, 41, {TimesNewRoman, 19, Regular, Colour::Red}, NoTabStop,
     "Если вы забыли правила постановки знаков препинания в БСП, нажмите клавишу F1 или кнопку \"СПРАВОЧНИК\"  ",
     FixedSize | WordWrap},
    {Kind::List, "ListBox1", nullptr, 496, 0, 65, 17, {}, 3, AnswerKey, Hidden},

    // The exercise text: runs of spaces are the gaps under the blanks.
    {Kind::Label, "Label8", "ScrollBox1", 8, 8, 489, 25, Text19, NoTabStop,
     "Дорога вилась передо мною между густыми кустами ", FixedSize | WordWrap},
    {Kind::Label, "Label9", "ScrollBox1", 8, 40, 475, 21, Text19, NoTabStop,
     "орешника, уже залитого мраком     я подвигался с трудом."},
    {Kind::Label, "Label10", "ScrollBox1", 8, 72, 426, 21, Text19, NoTabStop,
     "Из своего маленького житейского опыта Поля знала"},
    {Kind::Label, "Label11", "ScrollBox1", 8, 104, 465, 59, Text19, NoTabStop,
     "нужно думать о постороннем, чтобы не выдать своей боязни", FixedSize | WordWrap},
    {Kind::Label, "Label12", "ScrollBox1", 8, 152, 448, 21, Text19, NoTabStop,
     "День за днём дул жёсткий ветер     бледно белели поля."},
    {Kind::Label, "Label13", "ScrollBox1", 8, 184, 439, 21, Text19, NoTabStop,
     "Трус не любит жизни    он только боится её потерять."},
    {Kind::Label, "Label14", "ScrollBox1", 8, 216, 462, 21, Text19, NoTabStop,
     "Упадёт луч солнца на траву    вспыхнет трава изумрудом"},
    {Kind::Label, "Label15", "ScrollBox1", 8, 248, 463, 21, Text19, NoTabStop,
     "Вы идёте по зелёной, испещрённой тенями дорожке        "},
    {Kind::Label, "Label16", "ScrollBox1", 8, 280, 447, 21, Text19, NoTabStop,
     "большие жёлтые мухи неподвижно висят в золотистом"},
    {Kind::Label, "Label17", "ScrollBox1", 8, 312, 222, 21, Text19, NoTabStop, "воздухе  и  вдруг отлетают."},
    {Kind::Label, "Label23", "ScrollBox1", 8, 352, 400, 21, Text19, NoTabStop,
     "Рванул ветер    ель стряхнула с себя шапки снега."},
    {Kind::Label, "Label18", "ScrollBox1", 8, 392, 456, 21, Text19, NoTabStop,
     "Лесной пожар ведёт наступление     дымящаяся, чёрная,"},
    {Kind::Label, "Label19", "ScrollBox1", 8, 432, 215, 21, Text19, NoTabStop, "останется за ним пустыня."},
    {Kind::Label, "Label20", "ScrollBox1", 8, 464, 430, 21, Text19, NoTabStop,
     "Случилось как раз то     чего больше всего опасался "},
    {Kind::Label, "Label21", "ScrollBox1", 8, 500, 489, 45, Text19, NoTabStop,
     "Осьминогов     не в стойкости Полиной он сомневался, а", FixedSize | WordWrap},
    {Kind::Label, "Label22", "ScrollBox1", 8, 536, 401, 45, Text19, NoTabStop,
     "в способности её долго сносить ложь.", FixedSize | WordWrap},

    // The blanks, each over the gap after the word named in its accessible name.
    {Kind::Blank, "Edit1", "ScrollBox1", 272, 40, 17, 25, Text19, 0, nullptr, NoFlags, Colour::Window,
     "Пропуск 1, после слова «мраком»"},
    {Kind::Blank, "Edit2", "ScrollBox1", 440, 72, 17, 25, Text19, 1, nullptr, NoFlags, Colour::Window,
     "Пропуск 2, после слова «знала»"},
    {Kind::Blank, "Edit3", "ScrollBox1", 272, 152, 17, 25, Text19, 2, nullptr, NoFlags, Colour::Window,
     "Пропуск 3, после слова «ветер»"},
    {Kind::Blank, "Edit4", "ScrollBox1", 184, 184, 17, 25, Text19, 3, nullptr, NoFlags, Colour::Window,
     "Пропуск 4, после слова «жизни»"},
    {Kind::Blank, "Edit5", "ScrollBox1", 232, 216, 17, 25, Text19, 4, nullptr, NoFlags, Colour::Window,
     "Пропуск 5, после слова «траву»"},
    {Kind::Blank, "Edit6", "ScrollBox1", 432, 248, 17, 25, Text19, 5, nullptr, NoFlags, Colour::Window,
     "Пропуск 6, после слова «дорожке»"},
    {Kind::Blank, "Edit7", "ScrollBox1", 112, 352, 17, 25, Text19, 6, nullptr, NoFlags, Colour::Window,
     "Пропуск 7, после слова «ветер»"},
    {Kind::Blank, "Edit8", "ScrollBox1", 280, 392, 17, 25, Text19, 7, nullptr, NoFlags, Colour::Window,
     "Пропуск 8, после слова «наступление»"},
    {Kind::Blank, "Edit9", "ScrollBox1", 184, 464, 17, 29, Text19, 8, nullptr, NoFlags, Colour::Window,
     "Пропуск 9, после слова «то»"},
    {Kind::Blank, "Edit10", "ScrollBox1", 112, 496, 17, 29, Text19, 9, nullptr, NoFlags, Colour::Window,
     "Пропуск 10, после слова «Осьминогов»"},
};

QString blankName(int n) { return QStringLiteral("Edit%1").arg(n); }

} // namespace

TestWindow::TestWindow(CommentWindow* comments, QWidget* parent)
    : QWidget(parent), m_comments(comments)
{
    setupWindow(this, Window);
    buildForm(this, Controls);
    m_check = control<QPushButton>(this, "Button1");
    m_errorCount = control<Label>(this, "Label1");
    m_grade = control<Label>(this, "Label4");
    m_picture = control<PictureBox>(this, "Image1");

    // Ten blanks, one handler each for Enter and double-click, told apart by number.
    for (int n = 1; n <= BlankCount; ++n) {
        BlankEdit* edit = blank(n);
        connect(edit, &BlankEdit::enterPressed, this, [this, n] { guarded([&] { EditKeyPress(n); }); });
        connect(edit, &BlankEdit::doubleClicked, this, [this, n] { guarded([&] { EditDblClick(n); }); });
    }
    connect(m_check, &QPushButton::clicked, this, [this] { guarded([&] { Button1Click(); }); });
    connect(control<QPushButton>(this, "Button2"), &QPushButton::clicked, this,
            [this] { guarded([&] { Button2Click(); }); });
    connect(control<QPushButton>(this, "Button3"), &QPushButton::clicked, this,
            [this] { guarded([&] { Button3Click(); }); });
    help::bindF1(this, QStringLiteral("qort.hlp"), 1);

    guarded([&] { FormCreate(); });
}

TestWindow::~TestWindow() = default;

BlankEdit* TestWindow::blank(int n) const
{
    return control<BlankEdit>(this, qPrintable(blankName(n)));
}

ErrorsWindow* TestWindow::newestErrorsWindow() const
{
    return m_errorsWindows.empty() ? nullptr : m_errorsWindows.back().get();
}

void TestWindow::FormCreate()
{
    m_picture->loadFromFile(QString::fromLatin1(drill::BeforeCheckPicture));
    setActiveControl(blank(1));
}

void TestWindow::EditKeyPress(int n)
{
    // After the last blank the check button is next. Once the check has run it
    // is disabled and refuses the focus: the Enter is then quietly ignored.
    QWidget* next = n < BlankCount ? static_cast<QWidget*>(blank(n + 1)) : m_check;
    setActiveControl(next);
}

void TestWindow::EditDblClick(int n)
{
    if (m_check->isEnabled() || !m_comments)
        return;   // no comments before the check
    m_comments->showComment(QStringLiteral("text/k%1.txt").arg(n));
}

void TestWindow::Button1Click()
{
    for (int n = 1; n <= BlankCount; ++n)
        setColour(blank(n), Colour::Window);

    int errors = 0;
    for (int n = 1; n <= BlankCount; ++n) {
        const QString key = listRow(this, "ListBox1", n - 1);
        if (!drill::BlankIsRight(key, blank(n)->text())) {
            ++errors;
            setColour(blank(n), Colour::Red);
        }
    }
    m_errorCount->setCaption(QString::number(errors));

    const QString grade = drill::GradeFor(errors);
    m_grade->setCaption(grade);
    m_picture->loadFromFile(drill::GradePictureFor(grade));

    disableControl(m_check);
}

void TestWindow::Button2Click()
{
    m_errorsWindows.push_back(std::make_unique<ErrorsWindow>());
    ErrorsWindow* window = m_errorsWindows.back().get();
    centreOnDesktop(window);
    window->setVisible(true);
    window->setInitialResult(m_grade->caption());
}

void TestWindow::Button3Click()
{
    help::showContext(this, QStringLiteral("QORT.hlp"), 5);
}

void TestWindow::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    emit closed();
}
