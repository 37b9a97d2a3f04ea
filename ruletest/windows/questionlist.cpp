// SPDX-License-Identifier: GPL-3.0-or-later
#include "questionlist.h"

#include "controlmeasure.h"
#include "core/safetext.h"
#include "widgets/accessibility.h"
#include "widgets/colours.h"
#include "widgets/fonts.h"
#include "widgets/label.h"
#include "widgets/wrapcheckbox.h"

#include <QStyle>

namespace ruletest {

using namespace widgets;

namespace {

constexpr FontSpec QuestionFont{MsSansSerif, 13, Bold, Colour::Maroon};

QString plainCaption(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char('&'));
    return s.simplified();
}

// The questions as the window shows them: a heap of marks on one letter goes
// on as short clusters, and a long run without blanks may break, so that
// laying them out costs time in proportion to their length, not its square.
QList<Question> shownQuestions(QList<Question> questions)
{
    for (Question& q : questions) {
        q.text = core::displayText(q.text);
        for (AnswerOption& option : q.options)
            option.text = core::displayText(option.text);
    }
    return questions;
}

} // namespace

QuestionList::QuestionList(const QuestionSet& questions, QWidget* parent, std::optional<int> firstScreen)
    : ScrollBox(parent), m_set(questions), m_shown(shownQuestions(questions.questions))
{
    const QFont questionFont = pixelFont(QuestionFont.family, QuestionFont.px, QuestionFont.style);
    const int square = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this)
        + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
    m_places = placeQuestions(m_shown, ControlMeasure(font(), questionFont, square));

    QRect reach;
    for (const QuestionPlaces& question : std::as_const(m_places)) {
        reach |= question.label.rect;
        for (const Place& place : question.options)
            reach |= place.rect;
        m_optionCount += int(question.options.size());
    }
    qsizetype first = m_places.size();
    if (firstScreen) {
        first = 0;
        while (first < m_places.size() && m_places[first].label.rect.top() < *firstScreen)
            ++first;
        first = std::max<qsizetype>(first, std::min<qsizetype>(1, m_places.size()));
    }
    buildQuestions(first);
    if (first < m_places.size())
        buildRestLater(QSize(reach.right() + 1, reach.bottom() + 1), [this] { buildQuestions(m_places.size()); });
    fitContent();
}

// Questions from the first not yet built up to `end`, with their options. The
// labels lie below every option box, as designed, and the keyboard walks the
// options in lesson order, also when some were built after the rest.
void QuestionList::buildQuestions(qsizetype end)
{
    const qsizetype from = m_questions.size();
    const bool later = from > 0;
    const bool shown = content()->isVisible();
    QWidget* area = content();
    for (qsizetype q = from; q < end; ++q) {
        const Place& place = m_places[q].label;
        auto* label = new Label(area);
        label->setObjectName(QStringLiteral("Label%1").arg(q + 4));
        label->setWordWrap(place.wordWrap);
        label->setFitsCaption(!place.fixedSize);
        applyFont(label, QuestionFont);
        label->setGeometry(place.rect);
        label->setCaption(m_shown[q].text);
        watchVisibility(label);
        if (later && !m_options.isEmpty())
            label->stackUnder(m_options.front());
        m_questions << label;
    }
    QList<QList<QWidget*>> groups;
    const qsizetype firstOption = m_options.size();
    int n = int(firstOption);   // option number, counted across the questions
    for (qsizetype q = from; q < end; ++q) {
        const Question& question = m_set.questions[q];
        QList<QWidget*> group;
        for (qsizetype k = 0; k < question.options.size(); ++k) {
            const Place& place = m_places[q].options[k];
            const QString& text = question.options[k].text;
            const QString& caption = m_shown[q].options[k].text;
            // The whole box is the control: it takes clicks and shows its colour.
            auto* box = new WrapCheckBox(area);
            box->setObjectName(QStringLiteral("CheckBox%1").arg(n + 1));
            box->setText(caption);
            box->setWordWrap(place.wordWrap);
            box->setBackgroundRole(QPalette::Window);
            box->setGeometry(place.rect);
            box->setAccessibleName(plainCaption(text));
            watchVisibility(box);
            connect(box, &QCheckBox::toggled, this, [this, n](bool on) { emit tickChanged(n, on); });
            m_options << box;
            group << box;
            ++n;
        }
        groups << group;
    }

    // The keyboard walks the options in lesson order.
    for (qsizetype i = std::max<qsizetype>(1, firstOption); i < m_options.size(); ++i)
        setTabOrder(m_options[i - 1], m_options[i]);
    if (later) {
        for (qsizetype q = from; q < end; ++q)
            keepLegible(m_questions[q]);
        for (qsizetype i = firstOption; i < m_options.size(); ++i)
            keepLegible(m_options[i]);
        if (shown) {
            for (qsizetype q = from; q < end; ++q)
                m_questions[q]->show();
            for (qsizetype i = firstOption; i < m_options.size(); ++i)
                m_options[i]->show();
        }
    } else {
        keepLegible(this);
    }

    // For the ear: each question names the group of its options, read on
    // entering them.
    for (qsizetype q = from; q < end; ++q)
        groupControls(m_set.questions[q].text.simplified(), groups[q - from]);
}

void QuestionList::showMark(int i, OptionMark mark, const QString& words)
{
    WrapCheckBox* box = option(i);
    switch (mark) {
    case OptionMark::None: break;
    case OptionMark::Right: setColour(box, Colour::Aqua); break;
    case OptionMark::Wrong: setColour(box, Colour::Red); break;
    case OptionMark::Missed: setColour(box, Colour::Yellow); break;
    }
    if (box->accessibleDescription() != words)
        box->setAccessibleDescription(words);
}

} // namespace ruletest
