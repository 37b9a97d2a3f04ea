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

// How far down the set's lines and blanks reach once all are built: a line
// that fits its caption is as high as its font's line.
int bottomOf(const Exercise& set, const SetPlaces& places)
{
    const qsizetype designedLines = qsizetype(places.lines.size());
    const int fittedHeight =
        QFontMetrics(pixelFont(places.lineFont.family, places.lineFont.px, places.lineFont.style)).height();
    int bottom = 0;
    for (qsizetype k = 0; k < set.lines.size(); ++k) {
        const unsigned flags = k < designedLines ? places.lines[std::size_t(k)].flags : NoFlags;
        const int height = (flags & (FixedSize | WordWrap)) ? places.lines[std::size_t(k)].height : fittedHeight;
        bottom = std::max(bottom, lineTop(places, k) + height);
    }
    for (qsizetype i = 0; i < set.blanks.size(); ++i) {
        const bool designed = i < qsizetype(places.blanks.size());
        const int top = lineTop(places, set.blanks[i].line)
                        + (designed ? offsetFromItsLine(places, places.blanks[std::size_t(i)].top) : 0);
        bottom = std::max(bottom, top + (designed ? places.blanks[std::size_t(i)].height : 25));
    }
    return bottom;
}

QString verdictInWords(Verdict verdict)
{
    return verdict == Verdict::Wrong ? QStringLiteral("при проверке: неверно") : QStringLiteral("при проверке: верно");
}

} // namespace

LessonText::LessonText(SetWork& work, const SetPlaces& places, QWidget* parent, std::optional<int> firstScreen)
    : ScrollBox(parent), m_work(work), m_places(places), m_lineCount(work.set().lines.size()),
      m_blankCount(work.set().blanks.size())
{
    const Exercise& set = work.set();
    m_nextLabel = places.firstExtraLabel + int(std::max<qsizetype>(0, set.lines.size() - qsizetype(places.lines.size())));
    m_blanksOfLine.resize(set.lines.size());
    for (qsizetype i = 0; i < set.blanks.size(); ++i)
        m_blanksOfLine[set.blanks[i].line] << i;
    m_gaps.resize(set.blanks.size());

    findSentences();
    qsizetype firstLines = set.lines.size();
    if (firstScreen) {
        firstLines = 0;
        while (firstLines < set.lines.size() && lineTop(places, firstLines) < *firstScreen)
            ++firstLines;
        if (!set.blanks.isEmpty())
            firstLines = std::max(firstLines, qsizetype(set.blanks.front().line) + 1);
    }
    buildLines(firstLines);
    if (m_lines.size() < lineCount())
        buildRestLater(QSize(0, bottomOf(set, places)), [this] { buildLines(lineCount()); });
    fitContent();
}

// Lines from the first not yet built up to `end`, with their blanks. Those
// built after the rest keep the order of a text built whole: each line lies
// below every blank, and the keyboard goes from blank to blank in set order.
void LessonText::buildLines(qsizetype end)
{
    const bool later = !m_lines.isEmpty();
    const bool shown = content()->isVisible();
    for (qsizetype k = m_lines.size(); k < end; ++k) {
        makeLine(k);
        if (later) {
            if (!m_blanks.isEmpty())
                m_lines.back()->stackUnder(m_blanks.front());
            if (shown)
                m_lines.back()->show();
        }
    }
    const Exercise& set = m_work.set();
    for (qsizetype i = m_blanks.size(); i < set.blanks.size() && set.blanks[i].line < end; ++i) {
        makeBlank(i);
        if (later) {
            if (i > 0)
                setTabOrder(m_blanks[i - 1], m_blanks[i]);
            if (shown)
                m_blanks[i]->show();
        }
    }
}

void LessonText::makeLine(qsizetype k)
{
    const Exercise& set = m_work.set();
    const SetPlaces& places = m_places;
    const qsizetype designedLines = qsizetype(places.lines.size());
    const bool designed = k < designedLines;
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
                                 : QStringLiteral("Label%1").arg(places.firstExtraLabel + int(k - designedLines)));
    applyFont(line, places.lineFont);
    line->setGeometry(places.lineLeft, place.top, place.width, place.height);
    const QList<qsizetype>& blanks = m_blanksOfLine[k];
    if (blanks.isEmpty()) {
        line->setCaption(set.lines[k]);
    } else {
        // Measured with its gaps: the text before each gap and the text after
        // the last, instead of the caption again on top of those.
        const QFontMetrics metrics = line->fontMetrics();
        qreal toGapEnd = 0;
        int gapEnd = 0;
        for (const qsizetype i : blanks) {
            m_gaps[i] = measureGap(metrics, set.lines[k], set.blanks[i], toGapEnd);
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

void LessonText::makeBlank(qsizetype i)
{
    const Exercise& set = m_work.set();
    const SetPlaces& places = m_places;
    const bool designed = i < qsizetype(places.blanks.size());
    const BlankPlace place = designed ? places.blanks[std::size_t(i)]
                                      : BlankPlace{0, 0, places.extraBlankWidth, 25, places.extraBlankFont};
    auto* blank = new BlankEdit(content());
    blank->setObjectName(QStringLiteral("Edit%1").arg(set.blanks[i].number));
    applyFont(blank, place.font);
    // Over its gap by the one rule, keeping its designed distance from the top of its line.
    const ExerciseBlank& entry = set.blanks[i];
    const int top = lineTop(places, entry.line) + (designed ? offsetFromItsLine(places, place.top) : 0);
    const int left = places.lineLeft + blankLeftInGap(place.left - places.lineLeft, place.width, m_gaps[i]);
    blank->setGeometry(left, top, place.width, place.height);
    setColour(blank, Colour::Window);
    watchVisibility(blank);
    m_blanks << blank;
    m_shownWrong << false;

    const int index = int(i);
    connect(blank, &QLineEdit::textChanged, this, [this, index](const QString& text) {
        m_work.setAnswer(index, text);
        // The other blanks of its sentence tell the sign typed here; one not
        // built yet reads it when it is.
        for (int other : m_sentences[m_sentenceOf[index]].blanks)
            if (other != index && other < m_blanks.size())
                tellContext(other);
    });
    connect(blank, &BlankEdit::enterPressed, this, [this, index] { emit enterPressed(index); });
    connect(blank, &BlankEdit::doubleClicked, this, [this, index] { emit commentWanted(index); });
    connect(blank, &BlankEdit::menuKeyPressed, this, [this, index] { emit commentWanted(index); });
    nameForTheEar(i);
}

namespace {

bool endsSentence(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?') || c == QChar(0x2026);
}

qsizetype lastNonSpace(const QString& text)
{
    qsizetype k = text.size() - 1;
    while (k >= 0 && text.at(k).isSpace())
        --k;
    return k;
}

} // namespace

// The set's lines read as one text: a word broken over two lines by a hyphen
// is joined again. A sentence ends after . ! ? or …, and where a line that
// ends in a word is followed by one that begins with a capital letter.
void LessonText::findSentences()
{
    const Exercise& set = m_work.set();
    QString all;
    QList<qsizetype> lineStart;
    QList<qsizetype> breaks{0};
    for (qsizetype k = 0; k < set.lines.size(); ++k) {
        const QString& line = set.lines[k];
        qsizetype first = 0;
        while (first < line.size() && line.at(first).isSpace())
            ++first;
        const QChar opening = first < line.size() ? line.at(first) : QChar();
        if (k > 0) {
            const qsizetype end = lastNonSpace(all);
            // A blank after the previous line's last word carries its sentence on.
            bool blankAtEnd = false;
            for (const ExerciseBlank& b : set.blanks)
                blankAtEnd |= b.line == k - 1 && lineStart[k - 1] + b.gapFrom > end;
            const QChar last = end >= 0 ? all.at(end) : QChar();
            if (!blankAtEnd && last == QLatin1Char('-') && end > 0 && all.at(end - 1).isLetter() && opening.isLower()) {
                all.truncate(end);
            } else {
                if (!blankAtEnd && last.isLetterOrNumber() && opening.isUpper())
                    breaks << all.size();
                all += QLatin1Char(' ');
            }
        }
        lineStart << all.size();
        all += line;
    }
    for (qsizetype p = 0; p + 1 < all.size(); ++p)
        if (endsSentence(all.at(p)) && all.at(p + 1).isSpace())
            breaks << p + 1;
    std::sort(breaks.begin(), breaks.end());

    m_sentenceOf.fill(-1, set.blanks.size());
    for (qsizetype i = 0; i < set.blanks.size(); ++i) {
        if (m_sentenceOf[i] >= 0)
            continue;
        const ExerciseBlank& entry = set.blanks[i];
        const qsizetype at = lineStart[entry.line] + entry.gapFrom;
        const auto next = std::upper_bound(breaks.begin(), breaks.end(), at);
        const qsizetype from = *(next - 1);
        // A gap at the very end of the text belongs to the last sentence.
        const qsizetype to = next == breaks.end() ? all.size() + 1 : *next;
        Sentence sentence;
        qsizetype done = from;
        for (qsizetype j = i; j < set.blanks.size(); ++j) {
            const ExerciseBlank& b = set.blanks[j];
            const qsizetype gapFrom = lineStart[b.line] + b.gapFrom;
            if (gapFrom < from || gapFrom >= to || m_sentenceOf[j] >= 0)
                continue;
            sentence.texts << all.mid(done, gapFrom - done);
            sentence.blanks << int(j);
            done = lineStart[b.line] + b.gapTo;
            m_sentenceOf[j] = int(m_sentences.size());
        }
        sentence.texts << all.mid(done, to - done);
        m_sentences << sentence;
    }
}

// Blank i's context: its whole sentence, the blank itself as "…", each other
// blank by its number and the sign it holds.
void LessonText::tellContext(qsizetype i)
{
    const Sentence& sentence = m_sentences[m_sentenceOf[i]];
    QString words = sentence.texts.front();
    for (qsizetype k = 0; k < sentence.blanks.size(); ++k) {
        const int j = sentence.blanks[k];
        if (j == i) {
            words += QStringLiteral(" … ");
        } else {
            words.truncate(lastNonSpace(words) + 1);
            words += QStringLiteral(", пропуск %1, %2, ")
                         .arg(m_work.set().blanks[j].number)
                         .arg(signInWords(m_work.answer(j)));
        }
        words += sentence.texts[k + 1];
    }
    words = words.simplified();
    if (words.startsWith(QLatin1Char(',')))
        words = words.mid(1).trimmed();
    m_blanks[i]->setContext(words);
}

// Blank i's name for screen readers: its place among the set's blanks and the
// words of its line around it.
void LessonText::nameForTheEar(qsizetype i)
{
    const ExerciseBlank& entry = m_work.set().blanks[i];
    BlankEdit* blank = m_blanks[i];
    // A set numbered on from an earlier one tells its own count apart.
    const QString& word = entry.wordBefore;
    const int count = int(m_work.set().blanks.size());
    blank->setAccessibleName(
        entry.number == int(i) + 1
            ? QStringLiteral("Пропуск %1 из %2 после слова «%3»").arg(entry.number).arg(count).arg(word)
            : QStringLiteral("Пропуск %1 после слова «%2», %3 из %4").arg(entry.number).arg(word).arg(i + 1).arg(count));
    tellContext(i);
}

void LessonText::showVerdict(qsizetype i)
{
    complete();
    const Verdict verdict = m_work.verdict(i);
    if (verdict == Verdict::None)
        return;
    const bool wrong = verdict == Verdict::Wrong;
    if (wrong != m_shownWrong[i]) {
        setColour(m_blanks[i], wrong ? Colour::Red : Colour::Window);
        m_shownWrong[i] = wrong;
    }
    m_blanks[i]->setVerdict(verdictInWords(verdict), m_work.answer(i));
}

void LessonText::showVerdicts()
{
    complete();
    for (qsizetype i = 0; i < m_blanks.size(); ++i)
        showVerdict(i);
}

void LessonText::showFirstWrong()
{
    complete();
    for (qsizetype i = 0; i < m_blanks.size(); ++i) {
        if (m_work.verdict(i) == Verdict::Wrong) {
            bringIntoView(m_blanks[i]);
            return;
        }
    }
}

} // namespace punctdrill
