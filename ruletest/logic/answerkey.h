// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The answer key of the rule test: which of the forty options are correct, as
// marked in ruletest/content/questions.txt.
//
// Option N (1..40) belongs to question (N + 3) / 4 and is its ((N - 1) % 4 + 1)-th
// option. The question window's option box CheckBoxN is judged by key entry N and
// by nothing else.
#include "content/questions.h"

#include <array>

namespace ruletest {

inline constexpr int QuestionCount = 10;
inline constexpr int OptionsPerQuestion = 4;
inline constexpr int OptionCount = QuestionCount * OptionsPerQuestion;

static_assert(content::Questions.size() == QuestionCount,
              "questions.txt must have as many questions as the question window has places for");

using Ticks = std::array<bool, OptionCount>;   // entry N - 1 belongs to option N

inline constexpr Ticks makeAnswerKey()
{
    Ticks key{};
    for (int n : content::CorrectOptions)
        key[n - 1] = true;
    return key;
}

inline constexpr Ticks AnswerKey = makeAnswerKey();

// The number of correct options.
inline constexpr int CorrectOptionCount = int(content::CorrectOptions.size());

// True when option n (1..40) is a correct answer.
inline constexpr bool isCorrectOption(int n)
{
    return n >= 1 && n <= OptionCount && AnswerKey[n - 1];
}

inline constexpr int questionOf(int n) { return (n + 3) / 4; }

} // namespace ruletest
