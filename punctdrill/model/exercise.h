// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A set of sentences with blanks, as read from an exercise file of the lesson
// (exercises/*.txt): the text lines of a window and, for each blank, where it
// stands and what it expects. The lesson is its three sets.
#include <QList>
#include <QString>
#include <QStringList>

namespace punctdrill {

struct ExerciseBlank {
    int number = 0;           // as the pupil counts the blanks of the window
    int line = 0;             // the text line it stands in, from 0
    // The gap it lies over: characters [gapFrom, gapTo) of the line's text, or
    // gapFrom == gapTo at the end of the line for a blank after the last word.
    int gapFrom = 0;
    int gapTo = 0;
    QString key;              // the expected sign; "_" means no sign
    QString wordBefore;       // the whole word before the gap, for screen readers
    QString hint;             // shown after a wrong training answer; empty if none
    QString explanation;      // shown after a right answer or the check; empty if none

    bool isAfterLineEnd() const { return gapFrom == gapTo; }
};

// The most errors that still earn a "5", a "4" and a "3"; more earn a "2".
// The designed bands, for a set of ten blanks.
struct GradeBands {
    int five = 0;
    int four = 2;
    int three = 4;
    friend bool operator==(const GradeBands&, const GradeBands&) = default;
};

struct Exercise {
    QStringList lines;
    QList<ExerciseBlank> blanks;
    GradeBands bands;         // for a graded set
    QList<int> lineNumbers = {};  // the line of its file each text line was read from, from 1
    QString variant = {};     // "@вариант: …": the lesson's variant, told in the window titles
};

// A lesson: the test window's set, and the work-on-errors window's training and
// control sets (the control blanks go on from the training blanks' numbers).
struct Lesson {
    Exercise test;
    Exercise training;
    Exercise control;
};

} // namespace punctdrill
