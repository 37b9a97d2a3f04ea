// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzing ruletest's question file parser through the lesson file reader the
// program uses: any bytes parse or are refused with their problems, whose
// report is a few short lines without a hidden control; never a crash, an
// error of memory or undefined behaviour, or a hang.
#include "core/lessonfile.h"
#include "core/safetext.h"
#include "logic/questionfile.h"

#include <cstdint>

namespace {

void checkReport(const lesson::LessonError& e)
{
    const QString report = e.report();
    if (report.count(u'\n') > lesson::ReportedProblems)
        __builtin_trap();
    for (QChar c : report)
        if (c != u'\n' && core::isHiddenControl(c.unicode()))
            __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > std::size_t(lesson::MaxLessonFileBytes))
        return 0;   // the reader refuses such a file before it is decoded
    QStringList lines;
    try {
        lines = lesson::lessonLines(QStringLiteral("questions.txt"),
                                    QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const lesson::LessonError& e) {
        checkReport(e);
        return 0;
    }
    try {
        const ruletest::QuestionSet set = ruletest::parseQuestionFile(lines, QStringLiteral("questions.txt"));
        if (set.questions.isEmpty() || set.questions.size() > ruletest::MaxQuestions
            || set.key().size() != set.optionCount() || set.correctCount() < int(set.questions.size()))
            __builtin_trap();   // a parsed lesson always has what the windows rely on
    } catch (const lesson::LessonError& e) {
        if (e.problems().isEmpty() || e.problems().size() > ruletest::MaxProblems)
            __builtin_trap();
        checkReport(e);
    }
    return 0;
}
