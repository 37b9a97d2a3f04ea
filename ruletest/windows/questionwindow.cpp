// SPDX-License-Identifier: GPL-3.0-or-later
#include "questionwindow.h"

#include "model/testmodel.h"
#include "questionlist.h"
#include "core/errorchannel.h"
#include "widgets/accessibility.h"
#include "widgets/formbuilder.h"
#include "widgets/label.h"
#include "widgets/wrapcheckbox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace ruletest {

using namespace widgets;
using namespace core;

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
constexpr FontSpec Total{MsSansSerif, 13, Regular, Colour::Black};

constexpr unsigned Fixed = FixedSize | WordWrap;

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

// How the keyboard does what the instruction says of the mouse and the samples:
// read before the instruction, which speaks of the mouse.
const QString KeyboardWay = QStringLiteral(
    "Tab переходит от ответа к ответу, пробел ставит и снимает галочку; кнопки «Готово» "
    "нажимают пробелом. Флажок с галочкой означает выбранный ответ, флажок без галочки - "
    "невыбранный.");

// The instruction as it is read out: the bracket gaps hold the sample boxes,
// and read aloud they are only noise.
QString spokenInstruction(const QString& caption)
{
    static const QRegularExpression gap(QStringLiteral("\\s*\\(\\s*\\)"));
    static const QRegularExpression stopBeforeWord(QStringLiteral("\\.(?=\\w)"),
                                                   QRegularExpression::UseUnicodePropertiesOption);
    QString s = caption;
    s.remove(gap);
    s.replace(stopBeforeWord, QStringLiteral(". "));
    return s.simplified();
}

// Option i + 1 in words once the check has run. The check does not run again,
// so its verdict is said as the check's, and a tick changed since says so;
// "Помощь" adds what it found.
QString markInWords(const TestModel& model, int option)
{
    if (!model.hasChecked())
        return QString();
    const bool ticked = model.ticks().value(option);
    const bool tickedThen = model.tickedAtCheck(option);
    QString verdict;
    if (tickedThen)
        verdict = model.key().value(option) ? QStringLiteral("при проверке: верно")
                                            : QStringLiteral("при проверке: неверно");
    else if (ticked)
        verdict = QStringLiteral("при проверке: не отмечено");
    if (ticked != tickedThen)
        verdict += QStringLiteral(", изменено после проверки");
    QStringList words;
    if (!verdict.isEmpty())
        words << verdict;
    if (model.mark(option) == OptionMark::Missed)
        words << (ticked ? QStringLiteral("верный ответ") : QStringLiteral("верный ответ, не выбран"));
    return words.join(QStringLiteral("; "));
}

} // namespace

// The controls outside the question area, which the lesson fills.
std::span<const Control> QuestionWindow::frameLayout()
{
    using QW = QuestionWindow;
    static const Control rows[] = {
        // kind              name           parent   left top  w    h    font       tab        text           flags                   colour           member                 accessible name
        {Kind::Button,      "Button1",     nullptr, 32,  15,  89,  34,  TopButton, 0,         "Готово",      HandCursor,             Colour::Inherit, to<&QW::m_ready>},
        {Kind::CloseButton, "BitBtn1",     nullptr, 504, 15,  89,  33,  TopButton, 1,         "&Выход",      HandCursor,             Colour::Inherit, to<&QW::m_exit>},
        {Kind::CheckBox,    "CheckBox121", nullptr, 349, 64,  17,  17,  Own,       2,         nullptr,       Checked,                Colour::Inherit, to<&QW::m_sampleTicked>, "Образец: флажок с галочкой"},
        {Kind::CheckBox,    "CheckBox122", nullptr, 99,  93,  17,  17,  Own,       3,         nullptr,       NoFlags,                Colour::Inherit, to<&QW::m_sampleEmpty>, "Образец: флажок без галочки"},
        {Kind::Button,      "Button2",     nullptr, 136, 16,  97,  33,  Button,    4,         "Помощь",      Disabled | HandCursor,  Colour::Inherit, to<&QW::m_help>},
        {Kind::Button,      "Button3",     nullptr, 384, 16,  104, 33,  Button,    5,         "Результат",   Disabled | HandCursor,  Colour::Inherit, to<&QW::m_showResult>},
        {Kind::Button,      "Button4",     nullptr, 256, 419, 136, 33,  Button,    6,         "Готово",      HandCursor,             Colour::Inherit, to<&QW::m_readyBelow>},
        {Kind::Label,       "Label3",      nullptr, 32,  64,  553, 65,  Own,       NoTabStop, Instruction,   Fixed,                  Colour::Inherit, to<&QW::m_instruction>},
        // Shows the number of correct options, the divisor of the percentages; the
        // model counts them from the lesson's key.
        {Kind::Label,       "Label1",      nullptr, 264, 0,   25,  17,  Total,     NoTabStop, nullptr,       Fixed | Hidden,         Colour::Inherit, to<&QW::m_total>},
    };
    return rows;
}

QuestionWindow::QuestionWindow(TestModel& model, QWidget* parent, Build build)
    : QWidget(parent), m_model(model)
{
    setupWindow(this, Window);
    // Another variant of the lesson is told apart at a glance, and by ear.
    if (const QString& variant = m_model.questions().variant; !variant.isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" — ") + variant);
    buildForm(this, frameLayout());
    m_total->setCaption(QString::number(m_model.total()));

    // The question area stands where the table's ScrollBox1 was designed, and
    // the keyboard reaches its options after the lower "Готово".
    constexpr QRect Area(32, 152, 577, 241);
    m_questions = new QuestionList(m_model.questions(), clientArea(this),
                                   build == Build::FirstScreenFirst ? std::optional(Area.height()) : std::nullopt);
    m_questions->setObjectName(QStringLiteral("ScrollBox1"));
    m_questions->setGeometry(Area);
    if (m_questions->optionCount() > 0)
        setTabOrder(m_readyBelow, m_questions->option(0));

    connect(m_questions, &QuestionList::tickChanged, this, [this](int option, bool ticked) {
        m_model.setTicked(option, ticked);
        showMark(option);
    });
    connectGuarded(m_ready, &QPushButton::clicked, this, &QuestionWindow::checkAnswers);
    connectGuarded(m_readyBelow, &QPushButton::clicked, this, &QuestionWindow::checkAnswers);
    connectGuarded(m_help, &QPushButton::clicked, this, &QuestionWindow::markMissedOptions);
    connectGuarded(m_showResult, &QPushButton::clicked, this, &QuestionWindow::showResult);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);

    // The window opens on the first option: a key pressed at once should
    // tick an answer, not end the test with none.
    if (m_questions->optionCount() > 0)
        m_questions->option(0)->setFocus();
    else
        m_ready->setFocus();

    // For the ear: the sample boxes only show what a tick looks like, so they
    // take no focus, and the instruction, read on opening, says what they
    // mean and which keys to use.
    m_sampleTicked->setFocusPolicy(Qt::NoFocus);
    m_sampleEmpty->setFocusPolicy(Qt::NoFocus);
    setInstruction(m_instruction->caption());
    describeOnOpening(this, m_instruction->accessibleName());
}

void QuestionWindow::setInstruction(const QString& text)
{
    m_instruction->setCaption(text);
    // Before the check the keys come first, then what the screen says.
    m_instruction->setAccessibleName(m_model.hasChecked() ? text.simplified()
                                                          : KeyboardWay + QLatin1Char(' ') + spokenInstruction(text));
}

void QuestionWindow::showMark(int option)
{
    m_questions->showMark(option, m_model.mark(option), markInWords(m_model, option));
}

void QuestionWindow::showState()
{
    for (int i = 0; i < m_model.optionCount(); ++i)
        showMark(i);
    if (!m_model.hasChecked())
        return;
    setInstruction(LegendText);
    m_ready->setEnabled(false);
    m_readyBelow->setEnabled(false);
    m_help->setEnabled(true);
    m_showResult->setEnabled(true);
    m_sampleTicked->setVisible(false);
    m_sampleEmpty->setVisible(false);
}

void QuestionWindow::checkAnswers()
{
    if (!m_model.check())
        return;
    const bool readyHadFocus = focusWidget() == m_ready || focusWidget() == m_readyBelow;
    emit checked();
    showState();
    // A disabled button hands the focus to the next control, which is "&Выход":
    // one more Enter would end the program. "Результат" takes it instead.
    if (readyHadFocus)
        m_showResult->setFocus();
    // The result is read where it is shown, in the result window.
}

void QuestionWindow::markMissedOptions()
{
    const QList<int> missed = m_model.markMissedOptions();
    showState();
    // The yellow marks, in words.
    QStringList numbers;
    for (int option : missed)
        numbers << m_model.optionNumber(option);
    announce(this, numbers.isEmpty() ? QStringLiteral("Все верные ответы выбраны.")
                                     : QStringLiteral("Не выбраны верные ответы: ") + numbers.join(QStringLiteral(", ")) + QLatin1Char('.'));
}

void QuestionWindow::closeEvent(QCloseEvent* event)
{
    if (m_leaving || !m_model.hasUncheckedTicks()) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    guarded([this] { askBeforeLeaving(); });
}

void QuestionWindow::askBeforeLeaving()
{
    if (!m_leaveQuestion) {
        m_leaveQuestion = new QMessageBox(QMessageBox::Question, QStringLiteral("Выход"),
                                          QStringLiteral("Ответы ещё не проверены. Если выйти сейчас, "
                                                         "отмеченные ответы пропадут."),
                                          QMessageBox::NoButton, this);
        m_leaveQuestion->setInformativeText(QStringLiteral("Выйти из теста?"));
        QPushButton* stay = m_leaveQuestion->addButton(QStringLiteral("Остаться"), QMessageBox::RejectRole);
        QPushButton* leave = m_leaveQuestion->addButton(QStringLiteral("Выйти"), QMessageBox::DestructiveRole);
        // A key pressed without thinking keeps the answers.
        m_leaveQuestion->setDefaultButton(stay);
        m_leaveQuestion->setEscapeButton(stay);
        m_leaveQuestion->setWindowModality(Qt::WindowModal);
        connect(m_leaveQuestion, &QMessageBox::finished, this, [this, leave] {
            guarded([&] {
                if (m_leaveQuestion->clickedButton() != leave)
                    return;
                m_leaving = true;
                close();
            });
        });
    }
    if (!m_leaveQuestion->isVisible())
        m_leaveQuestion->open();
}

void QuestionWindow::showResult()
{
    if (m_model.hasChecked())
        emit resultWanted();
}

} // namespace ruletest
