// SPDX-License-Identifier: GPL-3.0-or-later
#include "drillrules.h"

namespace punctdrill {

bool BlankIsRight(const QString& keyRow, const QString& blankText)
{
    if (keyRow.isEmpty())
        return false;   // searching for nothing finds nothing
    return blankText.contains(keyRow, Qt::CaseSensitive);
}

ErrorCount CountErrors(const QStringList& keyRows, const QStringList& blankTexts)
{
    ErrorCount result;
    for (qsizetype i = 0; i < blankTexts.size(); ++i) {
        const bool wrong = !BlankIsRight(keyRows.value(i), blankTexts.at(i));
        result.wrong.append(wrong);
        result.errors += wrong ? 1 : 0;
    }
    return result;
}

QString GradeFor(int errorCount)
{
    if (errorCount <= 0)
        return QStringLiteral("5");
    if (errorCount <= 2)
        return QStringLiteral("4");
    if (errorCount <= 4)
        return QStringLiteral("3");
    return QStringLiteral("2");
}

QStringList keyRowsOf(const Exercise& exercise)
{
    QStringList keys;
    for (const ExerciseBlank& blank : exercise.blanks)
        keys << QString::fromUtf8(blank.key);
    return keys;
}

} // namespace punctdrill
