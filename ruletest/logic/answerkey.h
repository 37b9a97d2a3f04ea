#pragma once
// The answer key of the rule test: which of the forty options are correct.
//
// Option N (1..40) belongs to question (N + 3) / 4 and is its ((N - 1) % 4 + 1)-th
// option. The question window's option box CheckBoxN is judged by key entry N and
// by nothing else.
#include <array>

namespace ruletest {

inline constexpr int QuestionCount = 10;
inline constexpr int OptionsPerQuestion = 4;
inline constexpr int OptionCount = QuestionCount * OptionsPerQuestion;

using Ticks = std::array<bool, OptionCount>;   // entry N - 1 belongs to option N

// The correct options: one per question, two in questions 3 and 4.
inline constexpr std::array<int, 12> CorrectOptions = {3, 5, 10, 12, 13, 16, 20, 23, 28, 29, 36, 37};

inline constexpr Ticks makeAnswerKey()
{
    Ticks key{};
    for (int n : CorrectOptions)
        key[n - 1] = true;
    return key;
}

inline constexpr Ticks AnswerKey = makeAnswerKey();

// True when option n (1..40) is a correct answer.
inline constexpr bool isCorrectOption(int n)
{
    return n >= 1 && n <= OptionCount && AnswerKey[n - 1];
}

inline constexpr int questionOf(int n) { return (n + 3) / 4; }

} // namespace ruletest
