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

QuestionList::QuestionList(const QuestionSet& questions, QWidget* parent) : ScrollBox(parent)
{
    const QFont questionFont = pixelFont(QuestionFont.family, QuestionFont.px, QuestionFont.style);
    const int square = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this)
        + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
    const QList<Question> shown = shownQuestions(questions.questions);
    const QList<QuestionPlaces> places = placeQuestions(shown, ControlMeasure(font(), questionFont, square));

    // The labels first, then the option boxes: each control lies above those
    // made before it, so the boxes lie above the labels, as designed.
    QWidget* area = content();
    for (qsizetype q = 0; q < questions.questions.size(); ++q) {
        const Place& place = places[q].label;
        auto* label = new Label(area);
        label->setObjectName(QStringLiteral("Label%1").arg(q + 4));
        label->setWordWrap(place.wordWrap);
        label->setFitsCaption(!place.fixedSize);
        applyFont(label, QuestionFont);
        label->setGeometry(place.rect);
        label->setCaption(shown[q].text);
        watchVisibility(label);
        m_questions << label;
    }
    QList<QList<QWidget*>> groups;
    int n = 0;   // option number, counted across the questions
    for (qsizetype q = 0; q < questions.questions.size(); ++q) {
        const Question& question = questions.questions[q];
        QList<QWidget*> group;
        for (qsizetype k = 0; k < question.options.size(); ++k) {
            const Place& place = places[q].options[k];
            const QString& text = question.options[k].text;
            const QString& caption = shown[q].options[k].text;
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
    for (qsizetype i = 1; i < m_options.size(); ++i)
        setTabOrder(m_options[i - 1], m_options[i]);
    fitContent();
    keepLegible(this);

    // For the ear: each question names the group of its options, read on
    // entering them.
    for (qsizetype q = 0; q < groups.size(); ++q)
        groupControls(questions.questions[q].text.simplified(), groups[q]);
}

void QuestionList::showMark(int i, OptionMark mark, const QString& words)
{
    WrapCheckBox* box = m_options.at(i);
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
