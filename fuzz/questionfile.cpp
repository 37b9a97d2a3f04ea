// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzing ruletest's question file parser: any lines parse or are refused with
// their problems, without a crash, an error of memory or undefined behaviour,
// or a hang. The bytes are split into lines as the lesson reader does; the
// reading of the file itself is the lesson reader's own.
#include "core/lessonfile.h"
#include "logic/questionfile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > std::size_t(lesson::MaxLessonFileBytes))
        return 0;   // the reader refuses such a file before it is parsed
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList lines;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\n' || text[i] == u'\r') {
            lines << text.mid(from, i - from);
            if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
                ++i;
            from = i + 1;
        }
    }
    try {
        const ruletest::QuestionSet set = ruletest::parseQuestionFile(lines, QStringLiteral("questions.txt"));
        if (set.questions.isEmpty() || set.questions.size() > ruletest::MaxQuestions
            || set.key().size() != set.optionCount() || set.correctCount() < int(set.questions.size()))
            __builtin_trap();   // a parsed lesson always has what the windows rely on
    } catch (const lesson::LessonError& e) {
        if (e.problems().isEmpty() || e.problems().size() > ruletest::MaxProblems)
            __builtin_trap();
    }
    return 0;
}
