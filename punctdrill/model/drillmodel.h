// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drill as the pupil works it, apart from any window: the lesson, what each
// blank holds, and what the checks said. The windows show this and forward the
// pupil's input to it; every decision (is the set checked, which blank is
// wrong, which grade) is taken here, by the rules of drillrules.h.
#include "exercise.h"

#include "core/grade.h"

#include <QList>
#include <QString>
#include <optional>

namespace punctdrill {

enum class Verdict {
    None,    // not judged yet
    Right,
    Wrong,
};

// One set of the lesson as the pupil fills it in. A graded set is checked all
// at once (check()); a training set is judged a blank at a time (judge()).
class SetWork {
public:
    // The set must outlive this: it is the model's lesson.
    explicit SetWork(const Exercise& set);

    const Exercise& set() const { return *m_set; }
    qsizetype blankCount() const { return m_answers.size(); }

    // What blank i holds; an untouched blank holds the placeholder "_".
    const QString& answer(qsizetype i) const { return m_answers.at(i); }
    void setAnswer(qsizetype i, const QString& text) { m_answers[i] = text; }

    // Judges blank i alone, as it holds now; true when it is right.
    bool judge(qsizetype i);
    // Judges every blank, counts the errors and grades the count.
    void check();
    // The window has shown all of the check: from now on the set is checked.
    // A check cut short (its grade picture unreadable) is not, and may run again.
    void finishCheck() { m_checked = true; }

    bool isChecked() const { return m_checked; }
    Verdict verdict(qsizetype i) const { return m_verdicts.at(i); }
    int errorCount() const { return m_errors; }                  // 0 before check()
    std::optional<core::Grade> grade() const { return m_grade; } // none before check()

private:
    const Exercise* m_set;
    QStringList m_answers;
    QList<Verdict> m_verdicts;
    int m_errors = 0;
    std::optional<core::Grade> m_grade;
    bool m_checked = false;
};

// One round of work on errors, as one work-on-errors window holds it: fresh
// training and control sets, and the test's grade when the round began.
struct ErrorsWork {
    std::optional<core::Grade> initialResult;   // none: the test had no grade yet
    SetWork training;
    SetWork control;
    QString variant;   // the lesson's variant, if it names one
};

class DrillModel {
public:
    explicit DrillModel(Lesson lesson);
    DrillModel(const DrillModel&) = delete;
    DrillModel& operator=(const DrillModel&) = delete;

    const Lesson& lesson() const { return m_lesson; }
    SetWork& test() { return m_test; }
    const SetWork& test() const { return m_test; }

    // A new round of work on errors, starting from the test as it stands now.
    ErrorsWork startWorkOnErrors() const;

private:
    Lesson m_lesson;
    SetWork m_test;
};

// A grade as its window shows it: its digit, or "0" before there is one.
QString gradeCaption(std::optional<core::Grade> grade);

} // namespace punctdrill
