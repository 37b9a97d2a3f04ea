// SPDX-License-Identifier: GPL-3.0-or-later
#include "questionwindow.h"

#include "widgets/accessibility.h"
#include "core/errorchannel.h"
#include "widgets/formbuilder.h"
#include "widgets/label.h"
#include "logic/scoring.h"
#include "designcache.h"
#include "questionlayout.h"
#include "resultwindow.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <vector>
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
constexpr FontSpec QuestionFont{MsSansSerif, 13, Bold, Colour::Maroon};
constexpr FontSpec Total{MsSansSerif, 13, Regular, Colour::Black};

constexpr unsigned Fixed = FixedSize | WordWrap;
constexpr unsigned Wrap = WordWrap;
constexpr const char* Box = "ScrollBox1";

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

// The controls outside the question area; the questions and their options
// follow them, from the lesson.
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
        {Kind::ScrollBox,   "ScrollBox1",  nullptr, 32,  152, 577, 241, Own,       7,         nullptr},
        {Kind::Label,       "Label3",      nullptr, 32,  64,  553, 65,  Own,       NoTabStop, Instruction,   Fixed,                  Colour::Inherit, to<&QW::m_instruction>},
        // The caption, the number of correct options, comes from the lesson.
        {Kind::Label,       "Label1",      nullptr, 264, 0,   25,  17,  Total,     NoTabStop, nullptr,       Fixed | Hidden,         Colour::Inherit, to<&QW::m_total>},
    };
    return rows;
}

void QuestionWindow::bindOption(QWidget* window, QWidget* control)
{
    auto* w = qobject_cast<QuestionWindow*>(window);
    auto* box = qobject_cast<QCheckBox*>(control);
    if (!w || !box)
        qFatal("QuestionWindow: %s is not an option box", qPrintable(control->objectName()));
    w->m_options << box;
}

TextMeasure QuestionWindow::textMeasure() const
{
    // As the controls lay their captions out: an option's text stands to the
    // right of its square.
    const QFontMetrics option(font());
    const QFontMetrics question(pixelFont(QuestionFont.family, QuestionFont.px, QuestionFont.style));
    const int square = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this)
        + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
    TextMeasure m;
    m.questionHeight = [question](const QString& text, int width) {
        return question.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
    };
    m.questionWidth = [question](const QString& text) {
        return question.boundingRect(QRect(0, 0, 100000, 100), 0, text).width();
    };
    m.optionHeight = [option, square](const QString& text, int boxWidth) {
        return option.boundingRect(QRect(0, 0, std::max(1, boxWidth - square), 100000),
                                   Qt::TextWordWrap, text).height();
    };
    m.optionWidth = [option, square](const QString& text) {
        return square + option.boundingRect(QRect(0, 0, 100000, 100), 0, text).width();
    };
    return m;
}

QByteArray QuestionWindow::measureContext() const
{
    // Everything textMeasure() depends on besides the texts.
    auto describe = [](const QFont& font) {
        const QFontInfo resolved(font);
        return QStringLiteral("%1/%2/%3/%4").arg(resolved.family()).arg(resolved.pixelSize())
            .arg(resolved.weight()).arg(resolved.italic()).toUtf8();
    };
    const int square = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this)
        + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
    return QByteArray("layout 1|") + qVersion() + '|' + describe(font()) + '|'
        + describe(pixelFont(QuestionFont.family, QuestionFont.px, QuestionFont.style)) + '|'
        + QByteArray::number(square) + '|' + QByteArray::number(devicePixelRatioF());
}

QList<QuestionPlaces> QuestionWindow::placesOf(const QList<Question>& questions) const
{
    // Measuring every text decides whether the lesson keeps its designed
    // places; once a lesson is known to keep them all, later starts skip it.
    const QString cache = designCacheFile();
    const QByteArray key = designKey(questions, measureContext());
    if (designKnownToHold(cache, key))
        return placeQuestions(questions, textMeasure(), int(questions.size()));
    const TextMeasure measure = textMeasure();
    const int kept = designedQuestionsKept(questions, measure);
    if (kept == questions.size())
        rememberDesignHolds(cache, key);
    return placeQuestions(questions, measure, kept);
}

void QuestionWindow::build(const QuestionSet& questions)
{
    const QList<QuestionPlaces> places = placesOf(questions.questions);

    // Names and texts live here while the table is built.
    std::vector<QByteArray> strings;
    strings.reserve(2 + 2 * (questions.questions.size() + questions.optionCount()));
    auto keep = [&strings](const QString& s) {
        strings.push_back(s.toUtf8());
        return strings.back().constData();
    };

    const std::span<const Control> frame = frameLayout();
    std::vector<Control> rows(frame.begin(), frame.end());
    for (Control& row : rows)
        if (qstrcmp(row.name, "Label1") == 0)
            row.text = keep(QString::number(questions.correctCount()));

    int n = 0;   // option number, counted across the questions
    for (qsizetype q = 0; q < questions.questions.size(); ++q) {
        const Question& question = questions.questions[q];
        const Place& label = places[q].label;
        const unsigned labelFlags = (label.fixedSize ? FixedSize : 0u) | (label.wordWrap ? WordWrap : 0u);
        rows.push_back({Kind::Label, keep(QStringLiteral("Label%1").arg(q + 4)), Box,
                        label.rect.x(), label.rect.y(), label.rect.width(), label.rect.height(),
                        QuestionFont, NoTabStop, keep(question.text), labelFlags});
        for (qsizetype k = 0; k < question.options.size(); ++k) {
            const Place& option = places[q].options[k];
            rows.push_back({option.wordWrap ? Kind::WrapCheckBox : Kind::CheckBox,
                            keep(QStringLiteral("CheckBox%1").arg(n + 1)), Box,
                            option.rect.x(), option.rect.y(), option.rect.width(), option.rect.height(),
                            Own, n, keep(question.options[k].text),
                            option.wordWrap ? unsigned(WordWrap) : unsigned(NoFlags),
                            Colour::Inherit, &QuestionWindow::bindOption});
            ++n;
        }
    }
    buildForm(this, rows);
}

QuestionWindow::QuestionWindow(const QuestionSet& questions, QWidget* parent)
    : QWidget(parent), m_key(questions.key())
{
    setupWindow(this, Window);
    build(questions);

    connectGuarded(m_ready, &QPushButton::clicked, this, &QuestionWindow::Button1Click);
    connectGuarded(m_readyBelow, &QPushButton::clicked, this, &QuestionWindow::Button1Click);
    connectGuarded(m_help, &QPushButton::clicked, this, &QuestionWindow::Button2Click);
    connectGuarded(m_showResult, &QPushButton::clicked, this, &QuestionWindow::Button3Click);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);

    m_ready->setFocus();   // the window opens with the focus on the upper "Готово"

    // For the ear: each question names the group of its options, read on
    // entering them; the sample boxes only show what a tick looks like, so they
    // take no focus and the instruction, read on opening, says what they mean
    // and which keys to use.
    qsizetype first = 0;
    for (const Question& question : questions.questions) {
        const QList<QWidget*> group(m_options.begin() + first, m_options.begin() + first + question.options.size());
        groupControls(question.text.simplified(), group);
        first += question.options.size();
    }
    m_sampleTicked->setFocusPolicy(Qt::NoFocus);
    m_sampleEmpty->setFocusPolicy(Qt::NoFocus);
    m_instruction->setAccessibleDescription(KeyboardWay);
    announceOnOpening(this, [this] { return m_instruction->caption().simplified() + QLatin1Char(' ') + KeyboardWay; });
}

Ticks QuestionWindow::ticks() const
{
    Ticks t;
    t.reserve(m_options.size());
    for (const QCheckBox* box : m_options)
        t << box->isChecked();
    return t;
}

int QuestionWindow::totalCorrect() const
{
    return m_total->caption().toInt();
}

void QuestionWindow::Button1Click()
{
    const Ticks ticked = ticks();
    for (qsizetype i = 0; i < m_options.size(); ++i) {
        // Each colour also in words, for whoever reads the window by ear.
        switch (judge(ticked[i], m_key.value(i))) {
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
    const Counts counts = countAnswers(ticked, m_key);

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

    const Grade grade = gradeFor(correctPercent, errorPercent);
    m_result->setGrade(gradeLine(grade), colourFor(gradeColour(grade)));
    announce(this, m_result->summary());
}

void QuestionWindow::Button2Click()
{
    QStringList missed;
    for (qsizetype i = 0; i < m_options.size(); ++i) {
        if (!m_options[i]->isChecked() && m_key.value(i)) {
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
