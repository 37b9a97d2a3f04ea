// SPDX-License-Identifier: GPL-3.0-or-later
#include "drillrules.h"

#include "core/blanksign.h"

#include <algorithm>

namespace punctdrill {

bool blankIsRight(const QString& keyRow, const QString& blankText)
{
    if (keyRow.isEmpty())
        return false;
    const QString sign = core::signOf(blankText);
    if (keyRow == QLatin1String("_"))
        return sign.isEmpty();
    return sign == keyRow;
}

ErrorCount countErrors(const QStringList& keyRows, const QStringList& blankTexts)
{
    ErrorCount result;
    for (qsizetype i = 0; i < blankTexts.size(); ++i) {
        const bool wrong = !blankIsRight(keyRows.value(i), blankTexts.at(i));
        result.wrong.append(wrong);
        result.errors += wrong ? 1 : 0;
    }
    return result;
}

core::Grade gradeFor(int errorCount, const GradeBands& bands)
{
    if (errorCount <= bands.five)
        return core::Grade::Five;
    if (errorCount <= bands.four)
        return core::Grade::Four;
    if (errorCount <= bands.three)
        return core::Grade::Three;
    return core::Grade::Two;
}

GradeBands bandsForShare(int blankCount)
{
    const int count = std::max(blankCount, 0);
    return {0, count * 2 / 10, count * 4 / 10};
}

QStringList keyRowsOf(const Exercise& exercise)
{
    QStringList keys;
    for (const ExerciseBlank& blank : exercise.blanks)
        keys << blank.key;
    return keys;
}

} // namespace punctdrill
