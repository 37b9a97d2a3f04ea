// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The question area (ScrollBox1): the lesson's questions with their option
// boxes, built from the lesson and laid out by the one rule of
// questionlayout.h, in a box that scrolls. It owns its controls in lesson
// order; each keeps its designed name (question q's label Label<q + 3>, option
// N's box CheckBoxN) only as its objectName.
#include <QList>

#include "logic/questionfile.h"
#include "model/testmodel.h"
#include "widgets/scrollbox.h"

namespace widgets { class Label; class WrapCheckBox; }

namespace ruletest {

class QuestionList : public widgets::ScrollBox {
    Q_OBJECT
public:
    explicit QuestionList(const QuestionSet& questions, QWidget* parent = nullptr);

    int optionCount() const { return int(m_options.size()); }
    // Option i + 1, in lesson order across all questions.
    widgets::WrapCheckBox* option(int i) const { return m_options.at(i); }
    int questionCount() const { return int(m_questions.size()); }
    // The label of question q + 1.
    widgets::Label* question(int q) const { return m_questions.at(q); }

    // Shows an option's mark as its colour, and `words` to the ear.
    void showMark(int i, OptionMark mark, const QString& words);

signals:
    // The pupil ticked or unticked option i + 1.
    void tickChanged(int i, bool ticked);

private:
    QList<widgets::Label*> m_questions;
    QList<widgets::WrapCheckBox*> m_options;
};

} // namespace ruletest
