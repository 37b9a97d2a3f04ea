// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The question area (ScrollBox1): the lesson's questions with their option
// boxes, built from the lesson and laid out by the one rule of
// questionlayout.h, in a box that scrolls. It owns its controls in lesson
// order; each keeps its designed name (question q's label Label<q + 3>, option
// N's box CheckBoxN) only as its objectName.
#include <QList>
#include <optional>

#include "logic/questionfile.h"
#include "model/testmodel.h"
#include "windows/questionlayout.h"
#include "widgets/scrollbox.h"

namespace widgets { class Label; class WrapCheckBox; }

namespace ruletest {

class QuestionList : public widgets::ScrollBox {
    Q_OBJECT
public:
    // With `firstScreen`, only the questions whose label's top lies within that
    // many pixels of the area's top are built at once (and always the first);
    // the rest follow as soon as the event loop is free after the area is first
    // painted, or when code asks for a question or option. Those below cannot
    // be seen before then, and the area scrolls as far as it will once they
    // are there.
    explicit QuestionList(const QuestionSet& questions, QWidget* parent = nullptr,
                          std::optional<int> firstScreen = std::nullopt);

    int optionCount() const { return m_optionCount; }
    // Option i + 1, in lesson order across all questions. A question or
    // option not built yet is built on the spot, with the rest.
    widgets::WrapCheckBox* option(int i) const { return built(m_options, i); }
    int questionCount() const { return int(m_set.questions.size()); }
    // The label of question q + 1.
    widgets::Label* question(int q) const { return built(m_questions, q); }

    // Shows an option's mark as its colour, and `words` to the ear.
    void showMark(int i, OptionMark mark, const QString& words);

signals:
    // The pupil ticked or unticked option i + 1.
    void tickChanged(int i, bool ticked);

private:
    void buildQuestions(qsizetype end);

    const QuestionSet& m_set;
    QList<Question> m_shown;          // as the window shows them
    QList<QuestionPlaces> m_places;
    int m_optionCount = 0;
    QList<widgets::Label*> m_questions;
    QList<widgets::WrapCheckBox*> m_options;
};

} // namespace ruletest
