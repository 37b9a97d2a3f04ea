// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a blank is laid into the gap of its text line, so that the sentence reads
// through it. Every lesson text (lessontext.h) and the layout tests use this one rule.
//
// A blank's gap is the run of spaces where the exercise file put its marker,
// measured in the line's font; a blank after the end of a line has a gap as
// wide as AfterLineEndGapSpaces spaces after the last word. A blank keeps its
// designed place when it lies wholly inside its gap. Otherwise it moves the
// shortest way into the gap, keeping GapMargin pixels from the words on either
// side (centred when the gap is narrower than that), so that a changed sentence
// moves its blanks with their gaps and no blank covers a letter.
// Vertically a blank keeps its designed distance from the top of its line.
#include "model/exercise.h"

#include <QString>

class QFontMetrics;

namespace punctdrill {

inline constexpr int AfterLineEndGapSpaces = 6;
inline constexpr int GapMargin = 2;

struct GapSpan {
    int left = 0;    // in the line's own pixels, from its left edge
    int right = 0;
};

GapSpan gapSpan(const QFontMetrics& metrics, const QString& lineText, const ExerciseBlank& blank);

// The left edge, in the line's pixels, that a blank of this width takes.
int blankLeftInGap(int designedLeft, int width, const GapSpan& gap);

} // namespace punctdrill
