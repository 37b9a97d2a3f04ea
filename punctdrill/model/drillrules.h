// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the drill judges a blank, counts a set and grades a count. Plain functions:
// the test window and the work-on-errors window use the same ones.
#include "exercise.h"

#include "core/grade.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace punctdrill {

// Right when the blank holds its key sign and nothing else but the placeholder
// and spaces; the sign typed twice is still that sign. A "_" key (no sign
// needed) is right only for a blank that holds no sign at all: the placeholder,
// spaces, or nothing. Any other character beside the sign (a second sign, a
// letter, a long dash) makes the blank wrong: the gap is there for one sign,
// and the hyphen-minus is the only dash. An empty key is right for nothing.
bool blankIsRight(const QString& keyRow, const QString& blankText);

struct ErrorCount {
    int errors = 0;
    QList<bool> wrong;   // per blank, in blank order
};

// Judges each blank once against its own key row, blank 1 first.
ErrorCount countErrors(const QStringList& keyRows, const QStringList& blankTexts);

// The grade of an error count: with the designed bands a 5 for no error, a 4
// for 1-2, a 3 for 3-4, a 2 for 5 or more.
core::Grade gradeFor(int errorCount, const GradeBands& bands = {});

// The bands of a set that states none: for ten blanks the designed ones, for
// another count the same share of errors (a "4" for at most a fifth of the
// blanks wrong, a "3" for at most two fifths, rounded down).
GradeBands bandsForShare(int blankCount);

// The key rows of an exercise's blanks, in blank order.
QStringList keyRowsOf(const Exercise& exercise);

} // namespace punctdrill
