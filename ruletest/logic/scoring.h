// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scoring and grading of the rule test: plain functions on ticks, key flags and
// the total number of correct options, whatever the lesson's size. No window is
// involved here.
#include <QString>
#include <optional>
#include "questionfile.h"

namespace ruletest {

// What the check does with one option.
enum class Mark {
    Unmarked,   // not ticked: neither coloured nor counted
    Right,      // ticked and correct: aqua, one more correct answer
    Wrong,      // ticked and not correct: red, one more error
};

Mark judge(bool ticked, bool correct);

struct Counts {
    int correct = 0;   // ticked correct options, 0..the key's correct ones
    int errors = 0;    // ticked wrong options, 0..the key's wrong ones
};

// Options beyond the shorter of the two lists count for nothing.
Counts countAnswers(const Ticks& ticks, const Ticks& key);

// count * 100 / total, the fraction dropped (8.33 gives 8). A total that is not
// positive gives 0 rather than a division by zero.
int percentOf(int count, int total);

enum class Grade { Two, Three, Four, Five };

// The colour that the result window takes for a grade.
enum class GradeColour { Red, MedGray, Lime, Yellow };

// The grade rules, applied in order, a later rule that holds replacing an earlier
// one. No value when no rule holds: the grade line and the result window's colour
// then stay as they are.
std::optional<Grade> gradeFor(int correctPercent, int errorPercent);

QString gradeLine(Grade grade);
GradeColour gradeColour(Grade grade);

// The lines of the result window.
QString correctLine(int correctCount);   // "Правильных ответов - 9"
QString errorLine(int errorCount);       // "Всего ошибок - 3"
QString percentLine(int percent);        // "75%"

} // namespace ruletest
