// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzing the exercise file parser: any bytes go through the lesson file
// reader the programs use, then are read as each kind of set, and either are
// refused with problems placed at their lines (and a report that is short,
// holds no hidden control and no long cluster) or give a set whose every
// blank lies over a gap of its own line, numbered in order, with a sign for
// its key and the texts its kind needs; never a crash, an error of memory,
// undefined behaviour or a hang.
#include "model/exercisefile.h"

#include "core/lessonfile.h"
#include "core/safetext.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "exercise file: %s\n", what);
    std::abort();
}

// The report a window would show: a few short lines, nothing hidden, no heap
// of marks left whole once it is made fit for display.
void checkReport(const QList<lesson::Problem>& problems)
{
    const QString report = lesson::reportText(problems);
    const QStringList lines = report.split(u'\n');
    if (lines.size() > lesson::ReportedProblems + 1)
        fail("a report of too many lines");
    for (const QString& line : lines)
        if (line.size() > 400)
            fail("a report line too long to show");
    for (QChar c : report)
        if (c != u'\n' && core::isHiddenControl(c.unicode()))
            fail("a hidden control in a report");
    int cluster = 0;
    for (QChar c : core::displayText(report)) {
        cluster = c.isMark() ? cluster + 1 : 0;
        if (cluster >= core::LongCluster)
            fail("a long cluster in a shown report");
    }
}

void check(const QStringList& lines, punctdrill::SetKind kind, int first)
{
    using punctdrill::SetKind;
    QList<lesson::Problem> problems;
    const punctdrill::Exercise set = punctdrill::parseExercise(QStringLiteral("f.txt"), lines, kind, first, problems);
    for (const lesson::Problem& p : problems)
        if (p.line < 0 || p.line > lines.size() || p.message.isEmpty() || p.file != u"f.txt")
            fail("a problem outside the file");
    if (!problems.isEmpty()) {
        checkReport(problems);
        return;
    }
    if (set.lines.isEmpty() || set.blanks.isEmpty())
        fail("a sound set without lines or blanks");
    if (set.lines.size() > punctdrill::MaxTextLinesPerSet || set.blanks.size() > punctdrill::MaxBlanksPerSet)
        fail("a set over its bounds");
    if (set.bands.five > set.bands.four || set.bands.four > set.bands.three)
        fail("grade bands that fall");
    if (set.bands.three > set.blanks.size() && kind != SetKind::Training)
        fail("grade bands beyond the set");
    int previousLine = 0, previousEnd = -1;
    for (qsizetype i = 0; i < set.blanks.size(); ++i) {
        const punctdrill::ExerciseBlank& b = set.blanks[i];
        if (b.number != first + i)
            fail("blanks out of order");
        if (b.line < previousLine || b.line >= set.lines.size())
            fail("a blank on no line");
        if (b.line != previousLine)
            previousEnd = -1;
        const QString& text = set.lines[b.line];
        if (b.gapFrom < 0 || b.gapFrom > b.gapTo || b.gapTo > text.size() || b.gapFrom < previousEnd)
            fail("a gap outside its line or inside another");
        if (!b.isAfterLineEnd()) {
            if (b.gapTo - b.gapFrom < 4)
                fail("a gap too narrow");
            for (int c = b.gapFrom; c < b.gapTo; ++c)
                if (text[c] != u' ')
                    fail("a gap over a letter");
        } else if (b.gapFrom != text.size()) {
            fail("a blank after the line end that is not at its end");
        }
        if (!QStringList{";", ":", ",", "-", "_"}.contains(b.key) || b.wordBefore.isEmpty())
            fail("a blank without its key or its word");
        if ((kind == SetKind::Training) != !b.hint.isEmpty() || (kind != SetKind::Test) != !b.explanation.isEmpty())
            fail("a blank without the texts of its kind");
        previousLine = b.line;
        previousEnd = b.gapTo;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > std::size_t(lesson::MaxLessonFileBytes))
        return 0;   // the reader refuses such a file before it is decoded
    QStringList lines;
    try {
        lines = lesson::lessonLines(QStringLiteral("f.txt"),
                                    QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const lesson::LessonError& e) {
        if (e.problems().size() != 1)
            fail("a file refused without its one problem");
        checkReport(e.problems());
        return 0;
    }
    for (const QString& line : lines)
        for (QChar c : line)
            if (c != u'\t' && core::isHiddenControl(c.unicode()))
                fail("a hidden control let through");
    check(lines, punctdrill::SetKind::Test, 1);
    check(lines, punctdrill::SetKind::Training, 1);
    check(lines, punctdrill::SetKind::Control, 13);
    return 0;
}
