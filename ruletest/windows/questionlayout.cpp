// SPDX-License-Identifier: GPL-3.0-or-later
#include "questionlayout.h"

#include <algorithm>

namespace ruletest {

namespace {

struct DesignedBox {
    int left, top, width, height;
    bool wrap;
};

struct DesignedQuestion {
    DesignedBox label;
    DesignedBox options[4];
};

// The designed places of the ten questions of the shipped test. A label that
// wraps keeps its size; one that does not fits its caption (its width and
// height here are those of the designed caption). Option 1.3 and options 9.3,
// 9.4, 10.3 show their caption on one line.
constexpr DesignedQuestion Designed[] = {
    {{16, 8, 521, 41, true},
     {{16, 48, 265, 33, true}, {16, 88, 233, 25, true}, {288, 56, 225, 17, false}, {288, 80, 241, 33, true}}},
    {{16, 136, 343, 16, false},
     {{16, 168, 257, 33, true}, {16, 216, 241, 33, true}, {288, 168, 249, 33, true}, {288, 208, 233, 41, true}}},
    {{16, 272, 260, 16, false},
     {{16, 296, 233, 41, true}, {16, 348, 257, 45, true}, {288, 296, 249, 33, true}, {288, 348, 249, 37, true}}},
    // In Liberation Sans option 4.1 takes two lines of 15 px: its box is 31 px
    // tall rather than 29, or the lower line would lose its descenders.
    {{16, 408, 216, 16, false},
     {{16, 436, 217, 31, true}, {16, 480, 225, 41, true}, {288, 432, 249, 33, true}, {288, 480, 249, 49, true}}},
    {{16, 544, 301, 16, false},
     {{16, 576, 233, 33, true}, {16, 624, 209, 33, true}, {288, 568, 249, 41, true}, {288, 620, 241, 45, true}}},
    {{16, 688, 526, 16, false},
     {{16, 716, 513, 37, true}, {16, 764, 529, 37, true}, {16, 812, 529, 29, true}, {16, 848, 521, 41, true}}},
    {{16, 904, 529, 41, true},
     {{16, 944, 521, 41, true}, {16, 992, 521, 33, true}, {16, 1032, 521, 41, true}, {16, 1076, 521, 45, true}}},
    {{16, 1160, 528, 16, false},
     {{16, 1188, 521, 33, true}, {16, 1236, 513, 25, true}, {16, 1276, 529, 37, true}, {16, 1320, 521, 29, true}}},
    {{16, 1368, 484, 16, false},
     {{16, 1400, 393, 33, true}, {16, 1448, 385, 33, true}, {16, 1488, 369, 25, false}, {16, 1520, 401, 25, false}}},
    {{16, 1560, 539, 49, true},
     {{16, 1600, 513, 33, true}, {16, 1644, 529, 25, true}, {16, 1684, 265, 25, false}, {16, 1724, 537, 37, true}}},
};
constexpr int DesignedCount = int(std::size(Designed));
constexpr int DesignedOptions = 4;

// The widest a label may grow in the question area without being cut.
constexpr int LabelRoom = flow::Width + 2;

using Text = TextMeasure::Text;

bool fitsDesign(const Question& q, const DesignedQuestion& d, const TextMeasure& m)
{
    if (q.options.size() != DesignedOptions)
        return false;
    // A label that does not wrap fits its caption, so it only needs the room.
    const DesignedBox& l = d.label;
    if (!m.fits(Text::Question, q.text, QSize(l.wrap ? l.width : LabelRoom, l.height), l.wrap))
        return false;
    for (int k = 0; k < DesignedOptions; ++k) {
        const DesignedBox& o = d.options[k];
        if (!m.fits(Text::Option, q.options[k].text, QSize(o.width, o.height), o.wrap))
            return false;
    }
    return true;
}

int bottomOf(const QuestionPlaces& q)
{
    int bottom = q.label.rect.bottom() + 1;
    for (const Place& o : q.options)
        bottom = std::max(bottom, o.rect.bottom() + 1);
    return bottom;
}

} // namespace

int designedQuestionsKept(const QList<Question>& questions, const TextMeasure& measure)
{
    int kept = 0;
    while (kept < DesignedCount && kept < questions.size()
           && fitsDesign(questions[kept], Designed[kept], measure))
        ++kept;
    return kept;
}

QList<QuestionPlaces> placeQuestions(const QList<Question>& questions, const TextMeasure& measure)
{
    QList<QuestionPlaces> places;
    places.reserve(questions.size());
    const int kept = designedQuestionsKept(questions, measure);
    for (int i = 0; i < kept; ++i) {
        const DesignedQuestion& d = Designed[i];
        QuestionPlaces q;
        q.label = {QRect(d.label.left, d.label.top, d.label.width, d.label.height), d.label.wrap,
                   d.label.wrap};
        for (const DesignedBox& o : d.options)
            q.options << Place{QRect(o.left, o.top, o.width, o.height), o.wrap, true};
        places << q;
    }

    int top = places.isEmpty() ? flow::FirstTop : bottomOf(places.back()) + flow::QuestionGap;
    for (qsizetype i = kept; i < questions.size(); ++i) {
        const Question& question = questions[i];
        QuestionPlaces q;
        const int labelHeight = std::max(flow::MinLabelHeight,
                                         measure.height(Text::Question, question.text, flow::Width));
        q.label = {QRect(flow::Left, top, flow::Width, labelHeight), true, true};
        top += labelHeight + flow::LabelToOption;
        for (const AnswerOption& option : question.options) {
            const int height = std::max(flow::MinOptionHeight,
                                        measure.height(Text::Option, option.text, flow::Width)
                                            + flow::OptionPadding);
            q.options << Place{QRect(flow::Left, top, flow::Width, height), true, true};
            top += height + flow::OptionGap;
        }
        top += flow::QuestionGap - flow::OptionGap;
        places << q;
    }
    return places;
}

} // namespace ruletest
