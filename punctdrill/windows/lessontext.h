// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One set of the lesson as the pupil sees it: its text lines, one label each,
// from the top of a scroll box, and its blanks laid into their gaps (the rule
// below). It shows the set's work (model/drillmodel.h) and forwards
// what is typed into a blank to it.
//
// The designed places are kept as far as the set goes, so the shipped lesson
// stands where it was designed; further lines follow in the designed pitch and
// further blanks stand at the top of their line. Every control keeps its
// designed name (Label8, Edit1, ...), and further ones are named on from them.
#include "model/exercise.h"

#include "widgets/fonts.h"
#include "widgets/scrollbox.h"

#include <QList>
#include <QString>
#include <optional>
#include <span>

class QFontMetrics;
namespace widgets { class BlankEdit; class Label; }

namespace punctdrill {

class SetWork;

// How a blank is laid into the gap of its text line, so that the sentence reads
// through it: every lesson text and the layout tests use this one rule.
//
// A blank's gap is the run of spaces where the exercise file put its marker,
// measured in the line's font; a blank after the end of a line has a gap as
// wide as AfterLineEndGapSpaces spaces after the last word. A blank keeps its
// designed place when it lies wholly inside its gap. Otherwise it moves the
// shortest way into the gap, keeping GapMargin pixels from the words on either
// side (centred when the gap is narrower than that), so that a changed sentence
// moves its blanks with their gaps and no blank covers a letter.
// Vertically a blank keeps its designed distance from the top of its line.
inline constexpr int AfterLineEndGapSpaces = 6;
inline constexpr int GapMargin = 2;

struct GapSpan {
    int left = 0;    // in the line's own pixels, from its left edge
    int right = 0;
};

GapSpan gapSpan(const QFontMetrics& metrics, const QString& lineText, const ExerciseBlank& blank);

// The left edge, in the line's pixels, that a blank of this width takes.
int blankLeftInGap(int designedLeft, int width, const GapSpan& gap);

struct LinePlace {
    const char* name;
    int top, width, height;
    unsigned flags;             // widgets::FixedSize, widgets::WordWrap
};

struct BlankPlace {
    int left, top, width, height;
    widgets::FontSpec font;
};

struct SetPlaces {
    int lineLeft;
    widgets::FontSpec lineFont;
    std::span<const LinePlace> lines;    // the designed lines, top to bottom
    int linePitch;                       // between further lines
    int firstExtraLabel;                 // the number of the first further line's label
    std::span<const BlankPlace> blanks;  // the designed blanks, in blank order
    widgets::FontSpec extraBlankFont;
    int extraBlankWidth;
};

// The lines of `set` that do not fit a text box `boxWidth` wide, edge
// included, when laid out by the rule above with `places` in `lineFont`: those
// whose words or blanks reach past its right edge, and the wrapping lines with
// more rows than their label holds. By index, from 0.
QList<qsizetype> linesPastEdge(const Exercise& set, const SetPlaces& places, const QFont& lineFont, int boxWidth);

class LessonText : public widgets::ScrollBox {
    Q_OBJECT
public:
    // Builds the lines and blanks of work's set. The work must outlive this.
    //
    // With `firstScreen`, only the lines whose top lies within that many pixels
    // of the text's top are built at once (and always the line of the first
    // blank); the rest follow as soon as the event loop is free after the text
    // is first painted, or when code asks for a line or blank. Those below
    // cannot be seen before then, and the box scrolls as far as it will once
    // they are there.
    LessonText(SetWork& work, const SetPlaces& places, QWidget* parent = nullptr,
               std::optional<int> firstScreen = std::nullopt);

    qsizetype blankCount() const { return m_blankCount; }
    // Blank i of the set, from 0 (the pupil counts from the set's first number).
    // A line or blank not built yet is built on the spot, with the rest.
    widgets::BlankEdit* blank(qsizetype i) const { return built(m_blanks, i); }
    qsizetype lineCount() const { return m_lineCount; }
    widgets::Label* line(qsizetype k) const { return built(m_lines, k); }
    // The number of the label after the last one this text names.
    int nextLabel() const { return m_nextLabel; }

    // Shows the work's verdict of blank i: red when wrong, and in words for the ear.
    void showVerdict(qsizetype i);
    void showVerdicts();
    // Scrolls the first blank the check found wrong into view, here and in the
    // boxes around this one; nothing moves when none is wrong.
    void showFirstWrong();

signals:
    void enterPressed(int blank);
    // A double-click, or the keyboard's way to it (the menu key, Shift+F10).
    void commentWanted(int blank);

private:
    void buildLines(qsizetype end);
    void makeLine(qsizetype k);
    void makeBlank(qsizetype i);
    void nameForTheEar(qsizetype i);
    void findSentences();
    void tellContext(qsizetype i);

    // A sentence of the set, as read around its blanks: texts[k] stands
    // before blanks[k], and the last text after the last blank.
    struct Sentence {
        QStringList texts;
        QList<int> blanks;
    };

    SetWork& m_work;
    SetPlaces m_places;
    qsizetype m_lineCount = 0;
    qsizetype m_blankCount = 0;
    QList<QList<qsizetype>> m_blanksOfLine;
    QList<GapSpan> m_gaps;      // of each blank, measured with its line
    QList<widgets::Label*> m_lines;
    QList<widgets::BlankEdit*> m_blanks;
    QList<bool> m_shownWrong;   // the colour each blank has now
    QList<Sentence> m_sentences;
    QList<int> m_sentenceOf;    // of each blank
    int m_nextLabel = 0;
};

} // namespace punctdrill
