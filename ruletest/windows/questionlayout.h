// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the questions and their options stand in the question area.
//
// The rule: as long as the lesson's questions have the shape of the designed
// test (the n-th question with the designed number of options, every text
// fitting its designed box), they keep their designed places; from the first
// question that departs from the design, the questions and their options flow
// down one below the other in the area's full width. So the shipped lesson looks
// exactly as designed, an eleventh question goes below the tenth, and any other
// lesson is a plain column that the area scrolls through.
#include <QList>
#include <QRect>
#include <QString>
#include <QSize>

#include "logic/questionfile.h"

namespace ruletest {

struct Place {
    QRect rect;            // in the question area's content
    bool wordWrap = true;  // the caption wraps within the width
    bool fixedSize = true; // a label keeps its size instead of fitting its caption
};

struct QuestionPlaces {
    Place label;
    QList<Place> options;
};

// How much room a text takes in the fonts at hand. An option's widths include
// its square.
class TextMeasure {
public:
    enum class Text { Question, Option };

    virtual ~TextMeasure() = default;
    // Wrapped in `width`.
    virtual int height(Text text, const QString& caption, int width) const = 0;
    // On one line.
    virtual int width(Text text, const QString& caption) const = 0;
    // Whether the caption shows whole in a box of that size: on one line
    // within its width, or wrapped within its width and height. A measure may
    // answer it without laying the text out.
    virtual bool fits(Text text, const QString& caption, QSize box, bool wrap) const
    {
        return wrap ? height(text, caption, box.width()) <= box.height()
                    : width(text, caption) <= box.width();
    }
};

// The places of every question of the lesson, in order. Only the questions
// that flow are measured; the designed part is only tried for fit.
QList<QuestionPlaces> placeQuestions(const QList<Question>& questions, const TextMeasure& measure);

// How many questions of the design keep their designed places (0..10).
int designedQuestionsKept(const QList<Question>& questions, const TextMeasure& measure);

// The flow's measures, in pixels.
namespace flow {
inline constexpr int Left = 16;
inline constexpr int Width = 537;          // the widest designed option
inline constexpr int FirstTop = 8;         // the first question's label
inline constexpr int LabelToOption = 8;
inline constexpr int OptionGap = 8;
inline constexpr int QuestionGap = 16;     // from a question's last option to the next label
inline constexpr int MinLabelHeight = 16;
inline constexpr int MinOptionHeight = 17;
inline constexpr int OptionPadding = 4;    // above and below the caption together
} // namespace flow

} // namespace ruletest
