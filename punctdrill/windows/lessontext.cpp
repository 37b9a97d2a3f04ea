// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessontext.h"

#include "model/drillmodel.h"

#include "widgets/accessibility.h"
#include "widgets/blankedit.h"
#include "widgets/colours.h"
#include "widgets/formbuilder.h"
#include "widgets/label.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>

namespace punctdrill {

using namespace widgets;

namespace {

// A blank's gap, and the line's advance to the gap's end unrounded. Only the
// words before the gap are shaped: a run of plain spaces advances by a space per
// space, as no font kerns a space against a space.
GapSpan measureGap(const QFontMetrics& metrics, const QString& lineText, const ExerciseBlank& blank, qreal& toGapEnd)
{
    const QFontMetricsF exact(metrics);
    toGapEnd = exact.horizontalAdvance(lineText.left(blank.gapFrom));
    const int from = qRound(toGapEnd);
    if (blank.isAfterLineEnd())
        return {from, from + AfterLineEndGapSpaces * metrics.horizontalAdvance(QLatin1Char(' '))};
    const QStringView gap = QStringView(lineText).sliced(blank.gapFrom, blank.gapTo - blank.gapFrom);
    if (std::all_of(gap.begin(), gap.end(), [](QChar c) { return c == u' '; }))
        toGapEnd += qreal(gap.size()) * exact.horizontalAdvance(QLatin1Char(' '));
    else
        toGapEnd = exact.horizontalAdvance(lineText.left(blank.gapTo));
    return {from, qRound(toGapEnd)};
}

} // namespace

GapSpan gapSpan(const QFontMetrics& metrics, const QString& lineText, const ExerciseBlank& blank)
{
    qreal toGapEnd = 0;
    return measureGap(metrics, lineText, blank, toGapEnd);
}

int blankLeftInGap(int designedLeft, int width, const GapSpan& gap)
{
    if (designedLeft >= gap.left && designedLeft + width <= gap.right)
        return designedLeft;
    const int lowest = gap.left + GapMargin;
    const int highest = gap.right - GapMargin - width;
    if (lowest > highest)
        return gap.left + (gap.right - gap.left - width) / 2;
    return std::clamp(designedLeft, lowest, highest);
}

QList<qsizetype> linesPastEdge(const Exercise& set, const SetPlaces& places, const QFont& lineFont, int boxWidth)
{
    const QFontMetrics metrics(lineFont);
    QList<int> reach(set.lines.size());
    QList<bool> cut(set.lines.size(), false);
    for (qsizetype k = 0; k < set.lines.size(); ++k) {
        int words = metrics.horizontalAdvance(set.lines[k].trimmed());
        if (k < qsizetype(places.lines.size()) && (places.lines[std::size_t(k)].flags & WordWrap)) {
            // A wrapping line keeps within its label; rows beyond its height are cut off.
            const LinePlace& place = places.lines[std::size_t(k)];
            words = std::min(words, place.width);
            cut[k] = metrics.boundingRect(QRect(0, 0, place.width, 100000), Qt::TextWordWrap, set.lines[k]).height()
                     > place.height;
        }
        reach[k] = places.lineLeft + words;
    }
    // Each blank where the lesson text puts it.
    for (qsizetype i = 0; i < set.blanks.size(); ++i) {
        const ExerciseBlank& entry = set.blanks[i];
        const bool designed = i < qsizetype(places.blanks.size());
        const int designedLeft = designed ? places.blanks[std::size_t(i)].left : 0;
        const int width = designed ? places.blanks[std::size_t(i)].width : places.extraBlankWidth;
        const GapSpan gap = gapSpan(metrics, set.lines[entry.line], entry);
        const int left = places.lineLeft + blankLeftInGap(designedLeft - places.lineLeft, width, gap);
        reach[entry.line] = std::max(reach[entry.line], left + width);
    }
    QList<qsizetype> past;
    for (qsizetype k = 0; k < reach.size(); ++k)
        if (cut[k] || reach[k] > boxWidth - 2 * ScrollBoxEdge)
            past << k;
    return past;
}

namespace {

// The top of line k: designed, or on in the pitch after the last designed line.
int lineTop(const SetPlaces& places, qsizetype k)
{
    if (k < qsizetype(places.lines.size()))
        return places.lines[std::size_t(k)].top;
    const int last = places.lines.empty() ? 8 - places.linePitch : places.lines.back().top;
    return last + int(k - qsizetype(places.lines.size()) + 1) * places.linePitch;
}

// How far a designed blank stands above or below the top of the designed line
// nearest to it: it keeps that distance on whatever line the lesson puts it.
int offsetFromItsLine(const SetPlaces& places, int top)
{
    int nearest = places.lines.empty() ? top : places.lines.front().top;
    for (const LinePlace& line : places.lines)
        if (std::abs(line.top - top) < std::abs(nearest - top))
            nearest = line.top;
    return top - nearest;
}

QString verdictInWords(Verdict verdict)
{
    return verdict == Verdict::Wrong ? QStringLiteral("неверно") : QStringLiteral("верно");
}

} // namespace

LessonText::LessonText(SetWork& work, const SetPlaces& places, QWidget* parent)
    : ScrollBox(parent), m_work(work), m_nextLabel(places.firstExtraLabel)
{
    const Exercise& set = work.set();
    QList<QList<qsizetype>> blanksOfLine(set.lines.size());
    for (qsizetype i = 0; i < set.blanks.size(); ++i)
        blanksOfLine[set.blanks[i].line] << i;
    QList<GapSpan> gaps(set.blanks.size());
    // Each control as a row of the window's table would make it (formbuilder.h).
    for (qsizetype k = 0; k < set.lines.size(); ++k) {
        const bool designed = k < qsizetype(places.lines.size());
        const LinePlace place = designed ? places.lines[std::size_t(k)]
                                         : LinePlace{nullptr, lineTop(places, k), 0, 21, NoFlags};
        auto* line = new Label(content());
        // No ground of its own: the content under it has the same colour, and
        // a paint of opaque lines sums their rectangles with the blanks' ones
        // by bands, which grows with the square of the lines.
        line->setAutoFillBackground(false);
        line->setWordWrap(place.flags & WordWrap);
        line->setFitsCaption(!(place.flags & FixedSize));
        line->setObjectName(designed ? QString::fromLatin1(place.name)
                                     : QStringLiteral("Label%1").arg(m_nextLabel++));
        applyFont(line, places.lineFont);
        line->setGeometry(places.lineLeft, place.top, place.width, place.height);
        if (blanksOfLine[k].isEmpty()) {
            line->setCaption(set.lines[k]);
        } else {
            // Measured with its gaps: the words between them are shaped once,
            // rather than once for the caption and again for each gap.
            const QFontMetrics metrics = line->fontMetrics();
            qreal toGapEnd = 0;
            int gapEnd = 0;
            for (const qsizetype i : std::as_const(blanksOfLine[k])) {
                gaps[i] = measureGap(metrics, set.lines[k], set.blanks[i], toGapEnd);
                gapEnd = set.blanks[i].gapTo;
            }
            // A label that keeps its size needs no width; an empty one is sized as
            // every empty label is.
            if (line->fitsCaption() && !line->wordWrap() && !set.lines[k].isEmpty()) {
                const qreal rest = QFontMetricsF(metrics).horizontalAdvance(set.lines[k].mid(gapEnd));
                line->setCaption(set.lines[k], qRound(toGapEnd + rest));
            } else {
                line->setCaption(set.lines[k]);
            }
        }
        watchVisibility(line);
        m_lines << line;
    }
    for (qsizetype i = 0; i < set.blanks.size(); ++i) {
        const bool designed = i < qsizetype(places.blanks.size());
        const BlankPlace place = designed ? places.blanks[std::size_t(i)]
                                          : BlankPlace{0, 0, places.extraBlankWidth, 25, places.extraBlankFont};
        auto* blank = new BlankEdit(content());
        blank->setObjectName(QStringLiteral("Edit%1").arg(set.blanks[i].number));
        applyFont(blank, place.font);
        // Over its gap by the one rule, keeping its designed distance from the top of its line.
        const ExerciseBlank& entry = set.blanks[i];
        const int top = lineTop(places, entry.line) + (designed ? offsetFromItsLine(places, place.top) : 0);
        const int left = places.lineLeft + blankLeftInGap(place.left - places.lineLeft, place.width, gaps[i]);
        blank->setGeometry(left, top, place.width, place.height);
        setColour(blank, Colour::Window);
        watchVisibility(blank);
        m_blanks << blank;
        m_shownWrong << false;
        nameForTheEar(i);

        const int index = int(i);
        connect(blank, &QLineEdit::textChanged, this, [this, index](const QString& text) {
            m_work.setAnswer(index, text);
        });
        connect(blank, &BlankEdit::enterPressed, this, [this, index] { emit enterPressed(index); });
        connect(blank, &BlankEdit::doubleClicked, this, [this, index] { emit commentWanted(index); });
        connect(blank, &BlankEdit::menuKeyPressed, this, [this, index] { emit commentWanted(index); });
    }
    fitContent();
}

// Blank i's name for screen readers: its place among the set's blanks and the
// words of its line around it.
void LessonText::nameForTheEar(qsizetype i)
{
    const ExerciseBlank& entry = m_work.set().blanks[i];
    const QString& words = m_work.set().lines[entry.line];
    BlankEdit* blank = m_blanks[i];
    // A set numbered on from an earlier one tells its own count apart.
    const QString& word = entry.wordBefore;
    const int count = int(m_work.set().blanks.size());
    blank->setAccessibleName(
        entry.number == int(i) + 1
            ? QStringLiteral("Пропуск %1 из %2 после слова «%3»").arg(entry.number).arg(count).arg(word)
            : QStringLiteral("Пропуск %1 после слова «%2», %3 из %4").arg(entry.number).arg(word).arg(i + 1).arg(count));
    const QString after = words.mid(entry.gapTo).simplified();
    blank->setContext(words.left(entry.gapFrom).simplified() + QStringLiteral(" …")
                      + (after.isEmpty() ? QString() : QLatin1Char(' ') + after));
}

void LessonText::showVerdict(qsizetype i)
{
    const Verdict verdict = m_work.verdict(i);
    if (verdict == Verdict::None)
        return;
    const bool wrong = verdict == Verdict::Wrong;
    if (wrong != m_shownWrong[i]) {
        setColour(m_blanks[i], wrong ? Colour::Red : Colour::Window);
        m_shownWrong[i] = wrong;
    }
    m_blanks[i]->setVerdict(verdictInWords(verdict));
}

void LessonText::showVerdicts()
{
    for (qsizetype i = 0; i < m_blanks.size(); ++i)
        showVerdict(i);
}

void LessonText::showFirstWrong()
{
    for (qsizetype i = 0; i < m_blanks.size(); ++i) {
        if (m_work.verdict(i) == Verdict::Wrong) {
            bringIntoView(m_blanks[i]);
            return;
        }
    }
}

} // namespace punctdrill
