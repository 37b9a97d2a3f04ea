// SPDX-License-Identifier: GPL-3.0-or-later
#include "testmodel.h"

namespace ruletest {

// Carries one sitting of a test from ticks to grade. setTicked() fills m_ticks; check() judges
// them once against m_key into m_marks and m_result, and until then resultLines() and
// markMissedOptions() return empty lists. Ticks, marks and key run parallel, one entry per option,
// counted from 0 across all questions.
TestModel::TestModel(QuestionSet questions)
    : m_questions(std::move(questions)),
      m_key(m_questions.key()),
      m_total(m_questions.correctCount()),
      m_ticks(m_key.size(), false),
      m_marks(m_key.size(), OptionMark::None)
{
}

void TestModel::setTicked(int option, bool ticked)
{
    if (option >= 0 && option < m_ticks.size())
        m_ticks[option] = ticked;
}

bool TestModel::check()
{
    if (m_checked)
        return false;
    m_checked = true;
    // A copy, because setTicked() may go on changing m_ticks after the check.
    m_ticksAtCheck = m_ticks;
    for (qsizetype i = 0; i < m_key.size(); ++i) {
        switch (judge(m_ticks[i], m_key[i])) {
        case Mark::Right: m_marks[i] = OptionMark::Right; break;
        case Mark::Wrong: m_marks[i] = OptionMark::Wrong; break;
        case Mark::Unmarked: break;
        }
    }
    m_result.counts = countAnswers(m_ticks, m_key);
    m_result.correctPercent = percentOf(m_result.counts.correct, m_total);
    m_result.errorPercent = percentOf(m_result.counts.errors, m_total);
    m_result.grade = gradeFor(m_result.correctPercent, m_result.errorPercent);
    return true;
}

bool TestModel::hasUncheckedTicks() const
{
    return !m_checked && m_ticks.contains(true);
}

QStringList TestModel::resultLines() const
{
    if (!m_checked)
        return {};
    return {correctLine(m_result.counts.correct), errorLine(m_result.counts.errors),
            percentLine(m_result.correctPercent), gradeLine(m_result.grade)};
}

QList<int> TestModel::markMissedOptions()
{
    QList<int> missed;
    if (!m_checked)
        return missed;   // there is nothing to help with before the check
    // Reads the ticks as they are now, so a correct option unticked since the check turns from
    // Right to Missed.
    const Ticks marked = missedOptions(m_ticks, m_key);
    for (qsizetype i = 0; i < marked.size(); ++i) {
        if (marked[i]) {
            m_marks[i] = OptionMark::Missed;
            missed << int(i);
        }
    }
    return missed;
}

QString TestModel::optionNumber(int option) const
{
    int first = 0;
    for (qsizetype q = 0; q < m_questions.questions.size(); ++q) {
        const int count = int(m_questions.questions[q].options.size());
        // With questions of 4 and 3 options, option 5 passes the first, leaving first = 4, and
        // gives "2.2".
        if (option < first + count)
            return QStringLiteral("%1.%2").arg(q + 1).arg(option - first + 1);
        first += count;
    }
    return QString();
}

} // namespace ruletest
