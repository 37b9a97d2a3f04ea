// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the rule test's tests share: the fixture lesson they run on (eleven
// questions, the fourth with three options and the ninth with five), the facts
// they expect taken from it, and the designed names of the controls.
#include "logic/questionfile.h"

#include <QList>
#include <QString>
#include <QWidget>

#include "windowtesting.h"

namespace ruletesttests {

inline QString fixtureFolder()
{
    return QStringLiteral(RULETEST_FIXTURE_DIR);
}

// The fixture's questions, read once by the program's own parser.
inline const ruletest::QuestionSet& fixture()
{
    static const ruletest::QuestionSet questions =
        ruletest::readQuestionFile(fixtureFolder() + QStringLiteral("/questions.txt"));
    return questions;
}

// The numbers of the correct (or the wrong) options of the fixture.
inline QList<int> optionsWhere(bool correct)
{
    QList<int> numbers;
    const ruletest::Ticks key = fixture().key();
    for (int i = 0; i < key.size(); ++i)
        if (key[i] == correct)
            numbers << i + 1;
    return numbers;
}
inline QList<int> correctOptions() { return optionsWhere(true); }
inline QList<int> wrongOptions() { return optionsWhere(false); }

// The option's text and its question, by option number.
inline const ruletest::AnswerOption& optionOf(int n)
{
    for (const ruletest::Question& q : fixture().questions) {
        if (n <= q.options.size())
            return q.options[n - 1];
        n -= int(q.options.size());
    }
    qFatal("the fixture has no option %d", n);
}

// The designed names: option N is CheckBoxN, question q's label Label<q + 3>.
inline QString optionName(int n) { return QStringLiteral("CheckBox%1").arg(n); }
inline QString questionLabelName(int q) { return QStringLiteral("Label%1").arg(q + 3); }

template <typename T = QWidget>
T* named(const QWidget* window, const QString& name)
{
    return windowtests::control<T>(window, name);
}

} // namespace ruletesttests
