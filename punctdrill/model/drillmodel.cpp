// SPDX-License-Identifier: GPL-3.0-or-later
#include "drillmodel.h"

#include "drillrules.h"

namespace punctdrill {

SetWork::SetWork(const Exercise& set)
    : m_set(&set), m_answers(set.blanks.size(), QStringLiteral("_")), m_verdicts(set.blanks.size(), Verdict::None)
{
}

bool SetWork::judge(qsizetype i)
{
    const bool right = blankIsRight(m_set->blanks.at(i).key, m_answers.at(i));
    m_verdicts[i] = right ? Verdict::Right : Verdict::Wrong;
    return right;
}

void SetWork::check()
{
    const ErrorCount count = countErrors(keyRowsOf(*m_set), m_answers);
    for (qsizetype i = 0; i < m_verdicts.size(); ++i)
        m_verdicts[i] = count.wrong.at(i) ? Verdict::Wrong : Verdict::Right;
    m_errors = count.errors;
    m_grade = gradeFor(count.errors, m_set->bands);
}

DrillModel::DrillModel(Lesson lesson) : m_lesson(std::move(lesson)), m_test(m_lesson.test)
{
}

ErrorsWork DrillModel::startWorkOnErrors() const
{
    return {m_test.grade(), SetWork(m_lesson.training), SetWork(m_lesson.control), m_lesson.test.variant};
}

QString gradeCaption(std::optional<core::Grade> grade)
{
    return grade ? core::gradeDigit(*grade) : QStringLiteral("0");
}

} // namespace punctdrill
