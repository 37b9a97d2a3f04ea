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

Grade gradeFor(int correctPercent, int errorPercent)
{
    // The school's rules as they stood gave these same grades wherever one of
    // them held; taking the lower of the two also grades the results they left
    // without one (all correct answers with a few wrong ticks, for instance).
    const Grade byCorrect = correctPercent >= 95 ? Grade::Five
                          : correctPercent >= 75 ? Grade::Four
                          : correctPercent >= 50 ? Grade::Three
                                                 : Grade::Two;
    const Grade byErrors = errorPercent <= 5 ? Grade::Five
                         : errorPercent <= 25 ? Grade::Four
                         : errorPercent < 50 ? Grade::Three
                                             : Grade::Two;
    return std::min(byCorrect, byErrors);
}

Ticks missedOptions(const Ticks& ticks, const Ticks& key)
{
    Ticks missed(key.size(), false);
    for (qsizetype i = 0; i < key.size(); ++i)
        missed[i] = key[i] && !ticks.value(i);
    return missed;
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
