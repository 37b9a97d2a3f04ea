// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The questions of the rule test as the teacher writes them in questions.txt:
// each question on a line of its own, its options below it, indented, "+"
// before a correct one and "-" before a wrong one. The program reads the file at
// every start and the build checks it, both through this one parser.
//
// Options are numbered 1, 2, ... across all questions in file order; option N is
// the question window's option box CheckBoxN and is judged by entry N - 1 of the
// key.
#include <QList>
#include <QString>
#include <QStringList>

namespace ruletest {

struct AnswerOption {
    QString text;          // as shown, "1.3. только интонационно"
    bool correct = false;
};

struct Question {
    QString text;
    QList<AnswerOption> options;
    int line = 0;          // where the question stands in its file
};

// One flag per option, in option order: ticks of the pupil or the key.
using Ticks = QList<bool>;

struct QuestionSet {
    QList<Question> questions;
    QString variant;   // "@вариант: …": the lesson's variant, told in the window titles

    int optionCount() const;
    // Entry N - 1 is true when option N is correct.
    Ticks key() const;
    // The number of correct options: the divisor of both percentages.
    int correctCount() const;
};

// The file's name inside a lesson folder.
inline constexpr char QuestionFileName[] = "questions.txt";

// No lesson comes near these; a file beyond them is refused rather than laid
// out as thousands of controls.
inline constexpr int MaxQuestions = 100;
inline constexpr int MaxOptionsPerQuestion = 10;
inline constexpr int MaxLineLength = 1000;
// Past this many problems the rest of the file is not looked at.
inline constexpr int MaxProblems = 20;

// Parses the lines of a question file; `file` names it in the messages. Throws
// lesson::LessonError with every problem found, each at its line, in Russian.
// Time and memory grow linearly with the input.
QuestionSet parseQuestionFile(const QStringList& lines, const QString& file);

// Reads and parses the file (a regular UTF-8 file of bounded size).
QuestionSet readQuestionFile(const QString& path);

} // namespace ruletest
