// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exercise files of a lesson folder (exercises/test.txt, training.txt,
// control.txt), read at every start and by the build's check. The format is
// described at the top of each shipped file:
//   - "#" starts a comment line; empty lines do not count;
//   - a line without indent is one text line of the window; a blank is its
//     expected sign in brackets, [;] [:] [,] [-] or [_] (no sign);
//   - an indented line under a text line gives a blank of that line its hint or
//     explanation: "<number> подсказка: <text>" / "<number> пояснение: <text>";
//   - "@оценки: A B C" states the grade bands of a graded set: at most A errors
//     earn a "5", at most B a "4", at most C a "3", more a "2". The numbers are
//     ASCII digits, do not fall, and none is above the set's number of blanks.
//     Without it a set of ten blanks has the designed bands (0 2 4) and another
//     set the same share of errors (bandsForShare).
// Every problem is placed at its file and line, in Russian, for the teacher.
#include "exercise.h"

#include "core/lessonfile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace punctdrill {

enum class SetKind {
    Test,       // graded; no hints, no explanations
    Training,   // a hint and an explanation per blank; not graded
    Control,    // an explanation per blank; graded
};

// Bounds that no window a pupil can work through comes near; a bigger file is
// refused with a message rather than laid out.
inline constexpr int MaxBlanksPerSet = 200;
inline constexpr int MaxTextLinesPerSet = 300;
inline constexpr int MaxLineLength = 2000;

// The set in `lines` (the lines of `file`, which names it in messages). The
// first blank has `firstNumber`. Each problem found is added to `problems`; the
// set is usable only when none was added. Time is linear in the text's length.
Exercise parseExercise(const QString& file, const QStringList& lines, SetKind kind, int firstNumber,
                       QList<lesson::Problem>& problems);

// The lesson folder's exercise files, relative to `folder`.
inline constexpr const char* TestFile = "exercises/test.txt";
inline constexpr const char* TrainingFile = "exercises/training.txt";
inline constexpr const char* ControlFile = "exercises/control.txt";

// The three sets of the lesson in `folder`; throws lesson::LessonError with the
// problems of every file (each named as folder + "/" + its path). The control
// blanks go on from the training blanks; when training has a problem, the
// control file is checked by its own numbers instead, so that one mistake is
// reported once.
Lesson readLesson(const QString& folder);

// The comment file of a test blank, relative to the lesson folder.
QString commentFile(int blankNumber);

// The picture of a training blank's result slot, showing its number.
QString slotPicture(int blankNumber);

// The help file of a lesson, relative to its folder, and the topics the
// windows open: F1 shows topic 1, the «Справочник» button topic 5.
QString helpFile();
inline constexpr int HelpTopics[] = {1, 5};

// The lesson in `folder` with every problem a pupil would meet in it: those of
// readLesson; then, for a lesson read whole, each comment file of a test blank
// that is missing or cannot be read as text, each picture the windows show
// (the fixed ones and the number of each training blank) that is missing, and
// the help file when it is missing, cannot be parsed or lacks a topic of
// HelpTopics. Each problem names its file as folder + "/" + its path. The
// lesson is usable only when `problems` is empty. Both the check and the
// program's start use it, so that they agree word for word.
struct CheckedLesson {
    Lesson lesson;
    QList<lesson::Problem> problems;
};
CheckedLesson checkLessonFolder(const QString& folder);

// The lesson in `folder` for the program to show. Broken exercise files give
// no lesson, after one error report that names each problem's file (by its
// full path when `folder` is one) and line.
std::optional<Lesson> openLesson(const QString& folder);

// The rest of the problems of checkLessonFolder for a lesson that openLesson
// gave: missing or unreadable pictures, comments or help, in one error report
// in the same words; the pupil works without them. The program runs this once
// its first window is drawn.
void reportFileProblems(const QString& folder, const Lesson& lesson);

// Only the problems of checkLessonFolder; empty for a sound lesson.
QList<lesson::Problem> checkLesson(const QString& folder);

} // namespace punctdrill
