// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of the rule test: judging, counting, percentages and grading, as
// plain functions on ticks, key flags and the number of correct options,
// whatever the lesson's size. The test model applies them; no window is
// involved here.
#include <QString>
#include "core/grade.h"
#include "logic/questionfile.h"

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

using core::Grade;

// The colour that the result window takes for a grade.
enum class GradeColour { Red, MedGray, Lime, Yellow };

// Every result has one grade: the lower of the grade its share of correct
// answers reaches (95% for a 5, 75% for a 4, 50% for a 3) and the grade its
// errors allow (at most 5% for a 5, at most 25% for a 4, under 50% for a 3).
// Exactly half errors is a 2: a 3 asks for fewer errors than that.
Grade gradeFor(int correctPercent, int errorPercent);

QString gradeLine(Grade grade);
GradeColour gradeColour(Grade grade);

// Entry N - 1 is true for option N when it is correct and not ticked: what
// "Помощь" marks.
Ticks missedOptions(const Ticks& ticks, const Ticks& key);

// The lines of the result window.
QString correctLine(int correctCount);   // "Правильных ответов - 9"
QString errorLine(int errorCount);       // "Всего ошибок - 3"
QString percentLine(int percent);        // "75%"

} // namespace ruletest
