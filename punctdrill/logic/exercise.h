// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A set of sentences with blanks, as the build compiles it from an exercise file
// (punctdrill/content/exercises/*.txt): the text lines of a window and, for each
// blank, where it stands and what it expects.
#include <span>

namespace punctdrill {

struct ExerciseBlank {
    int number;               // as the pupil counts the blanks of the window
    int line;                 // the text line it stands in, from 0
    // The gap it lies over: characters [gapFrom, gapTo) of the line's text, or
    // gapFrom == gapTo at the end of the line for a blank after the last word.
    int gapFrom;
    int gapTo;
    const char* key;          // the expected sign; "_" means no sign
    const char* wordBefore;   // the whole word before the gap, for screen readers
    const char* hint;         // shown after a wrong training answer; nullptr if none
    const char* explanation;  // shown after a right answer or the check; nullptr if none

    bool isAfterLineEnd() const { return gapFrom == gapTo; }
};

struct Exercise {
    std::span<const char* const> lines;
    std::span<const ExerciseBlank> blanks;
};

} // namespace punctdrill
