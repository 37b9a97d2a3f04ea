// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test as a pupil takes it: the lesson's questions and key, the pupil's
// ticks, and what the check and "Помощь" found. The windows show it and hand
// the pupil's input to it; every decision is taken here, by the rules of
// scoring.h, and none is read back from a window.
#include <QList>
#include <QStringList>

#include "logic/questionfile.h"
#include "scoring.h"

namespace ruletest {

// What an option box shows: nothing yet, or the colour that the check or
// "Помощь" gave it. The last of them stays; nothing takes a mark away.
enum class OptionMark {
    None,
    Right,    // ticked and correct at the check: aqua
    Wrong,    // ticked and not correct at the check: red
    Missed,   // correct and unticked when "Помощь" was pressed: yellow
};

// What the check found; fixed once it has run.
struct Result {
    Counts counts;
    int correctPercent = 0;
    int errorPercent = 0;
    Grade grade = Grade::Two;
};

class TestModel {
public:
    explicit TestModel(QuestionSet questions);

    const QuestionSet& questions() const { return m_questions; }
    int optionCount() const { return int(m_key.size()); }
    // Entry i for option i + 1, as everywhere below.
    const Ticks& key() const { return m_key; }
    // The number of correct options: the divisor of both percentages.
    int total() const { return m_total; }

    const Ticks& ticks() const { return m_ticks; }
    // The pupil ticks or unticks an option, before the check and after it alike.
    void setTicked(int option, bool ticked);

    // The check: judges the ticked options, counts them and grades the result.
    // It runs once; later calls change nothing and return false.
    bool check();
    bool hasChecked() const { return m_checked; }
    // Whether option i + 1 was ticked when the check ran (false before it).
    bool tickedAtCheck(int option) const { return m_ticksAtCheck.value(option, false); }
    // Whether closing now would lose ticks that no check has judged.
    bool hasUncheckedTicks() const;
    const Result& result() const { return m_result; }
    // The result window's lines: counts, percentage and grade; none before the check.
    QStringList resultLines() const;

    // "Помощь", once the check has run: marks the correct options that are
    // unticked now, and returns them.
    QList<int> markMissedOptions();

    OptionMark mark(int option) const { return m_marks.value(option, OptionMark::None); }
    // What the pupil sees in front of an option's text: "3.2" for the second
    // option of question 3.
    QString optionNumber(int option) const;

private:
    QuestionSet m_questions;
    Ticks m_key;
    int m_total = 0;
    Ticks m_ticks;
    Ticks m_ticksAtCheck;
    QList<OptionMark> m_marks;
    bool m_checked = false;
    Result m_result;
};

} // namespace ruletest
