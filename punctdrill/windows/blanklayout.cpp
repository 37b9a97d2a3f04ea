// SPDX-License-Identifier: GPL-3.0-or-later
#include "blanklayout.h"

#include "widgets/blankedit.h"
#include "widgets/label.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>

namespace punctdrill {

GapSpan gapSpan(const QFontMetrics& metrics, const QString& lineText, const ExerciseBlank& blank)
{
    const int from = metrics.horizontalAdvance(lineText.left(blank.gapFrom));
    if (blank.isAfterLineEnd())
        return {from, from + AfterLineEndGapSpaces * metrics.horizontalAdvance(QLatin1Char(' '))};
    return {from, metrics.horizontalAdvance(lineText.left(blank.gapTo))};
}

int blankLeftInGap(int designedLeft, int width, const GapSpan& gap)
{
    if (designedLeft >= gap.left && designedLeft + width <= gap.right)
        return designedLeft;
    const int lowest = gap.left + GapMargin;
    const int highest = gap.right - GapMargin - width;
    if (lowest > highest)
        return gap.left + (gap.right - gap.left - width) / 2;
    return std::clamp(designedLeft, lowest, highest);
}

namespace {

// The line a blank was designed on: the one whose top is nearest its own.
const widgets::Label* designedLine(const QList<widgets::Label*>& lines, const QWidget* blank)
{
    const widgets::Label* nearest = lines.front();
    for (const widgets::Label* line : lines)
        if (std::abs(line->y() - blank->y()) < std::abs(nearest->y() - blank->y()))
            nearest = line;
    return nearest;
}

} // namespace

void layBlanksIntoGaps(const QList<widgets::Label*>& lines, const QList<widgets::BlankEdit*>& blanks,
                       const Exercise& exercise)
{
    for (qsizetype i = 0; i < blanks.size(); ++i) {
        const ExerciseBlank& entry = exercise.blanks[i];
        widgets::BlankEdit* blank = blanks[i];
        const widgets::Label* line = lines[entry.line];
        const int top = line->y() + blank->y() - designedLine(lines, blank)->y();
        const GapSpan gap = gapSpan(line->fontMetrics(), line->caption(), entry);
        const int left = line->x() + blankLeftInGap(blank->x() - line->x(), blank->width(), gap);
        blank->move(left, top);
        // Its place among the window's blanks, and the words of its line around it.
        // A set numbered on from an earlier one tells its own count apart.
        const QString& word = entry.wordBefore;
        const int count = int(blanks.size());
        blank->setAccessibleName(
            entry.number == int(i) + 1
                ? QStringLiteral("Пропуск %1 из %2 после слова «%3»").arg(entry.number).arg(count).arg(word)
                : QStringLiteral("Пропуск %1 после слова «%2», %3 из %4").arg(entry.number).arg(word).arg(i + 1).arg(count));
        const QString words = line->caption();
        const QString after = words.mid(entry.gapTo).simplified();
        blank->setContext(words.left(entry.gapFrom).simplified() + QStringLiteral(" …")
                          + (after.isEmpty() ? QString() : QLatin1Char(' ') + after));
    }
}

} // namespace punctdrill
