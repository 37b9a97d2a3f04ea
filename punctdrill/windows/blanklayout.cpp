// SPDX-License-Identifier: GPL-3.0-or-later
#include "blanklayout.h"

#include <QFontMetrics>
#include <algorithm>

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
    // No margin is asked here: a designed place that only touches a gap edge stays.
    if (designedLeft >= gap.left && designedLeft + width <= gap.right)
        return designedLeft;
    const int lowest = gap.left + GapMargin;
    const int highest = gap.right - GapMargin - width;
    // std::clamp needs lowest <= highest, so the narrow gap comes first: for a gap of 100 to 120
    // and width 17 the bounds are 102 and 101, and the blank goes to 101.
    if (lowest > highest)
        return gap.left + (gap.right - gap.left - width) / 2;
    return std::clamp(designedLeft, lowest, highest);
}

} // namespace punctdrill
