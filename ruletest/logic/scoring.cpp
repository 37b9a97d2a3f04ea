// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoring.h"

#include <algorithm>

namespace ruletest {

Mark judge(bool ticked, bool correct)
{
    if (!ticked)
        return Mark::Unmarked;
    return correct ? Mark::Right : Mark::Wrong;
}

Counts countAnswers(const Ticks& ticks, const Ticks& key)
{
    Counts counts;
    const qsizetype n = std::min(ticks.size(), key.size());
    for (qsizetype i = 0; i < n; ++i) {
        switch (judge(ticks[i], key[i])) {
        case Mark::Right: ++counts.correct; break;
        case Mark::Wrong: ++counts.errors; break;
        case Mark::Unmarked: break;
        }
    }
    return counts;
}

int percentOf(int count, int total)
{
    if (total <= 0)
        return 0;
    return count * 100 / total;
}

std::optional<Grade> gradeFor(int correctPercent, int errorPercent)
{
    std::optional<Grade> grade;
    if (errorPercent > 50)
        grade = Grade::Two;
    if (correctPercent < 50)
        grade = Grade::Two;
    if (correctPercent >= 50 && correctPercent < 75 && errorPercent < 50)
        grade = Grade::Three;
    if (correctPercent >= 75 && correctPercent < 95 && errorPercent <= 25)
        grade = Grade::Four;
    if (correctPercent >= 95 && correctPercent <= 100 && errorPercent <= 5)
        grade = Grade::Five;
    return grade;
}

QString gradeLine(Grade grade)
{
    switch (grade) {
    case Grade::Two: return QStringLiteral("Ваша оценка - 2(неуд)");
    case Grade::Three: return QStringLiteral("Ваша оценка - 3(уд)");
    case Grade::Four: return QStringLiteral("Ваша оценка - 4(хорошо)");
    case Grade::Five: return QStringLiteral("Ваша оценка - 5(отлично)");
    }
    return QString();
}

GradeColour gradeColour(Grade grade)
{
    switch (grade) {
    case Grade::Two: return GradeColour::Red;
    case Grade::Three: return GradeColour::MedGray;
    case Grade::Four: return GradeColour::Lime;
    case Grade::Five: return GradeColour::Yellow;
    }
    return GradeColour::Red;
}

QString correctLine(int correctCount)
{
    return QStringLiteral("Правильных ответов - ") + QString::number(correctCount);
}

QString errorLine(int errorCount)
{
    return QStringLiteral("Всего ошибок - ") + QString::number(errorCount);
}

QString percentLine(int percent)
{
    return QString::number(percent) + QLatin1Char('%');
}

} // namespace ruletest
