// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The question window ("Form1"), the main window of the rule test: the
// instruction, the lesson's questions with their option boxes (CheckBox1,
// CheckBox2, ... across all questions) in a scrolling area, the check bound to
// both "Готово" buttons, the help marking and the way back to the result.
#include <QList>
#include <QWidget>
#include <span>
#include "logic/questionfile.h"

class QCheckBox;
class QPushButton;
namespace widgets { class Label; struct Control; }

namespace ruletest {

class ResultWindow;
struct TextMeasure;
struct QuestionPlaces;

class QuestionWindow : public QWidget {
    Q_OBJECT
public:
    explicit QuestionWindow(const QuestionSet& questions, QWidget* parent = nullptr);

    // The result window that the check fills; it exists before the first event.
    void setResultWindow(ResultWindow* result) { m_result = result; }

private:
    static std::span<const widgets::Control> frameLayout();
    static void bindOption(QWidget* window, QWidget* control);
    TextMeasure textMeasure() const;
    QByteArray measureContext() const;
    QList<QuestionPlaces> placesOf(const QList<Question>& questions) const;
    void build(const QuestionSet& questions);

    void Button1Click();   // "Готово", both of them: the check
    void Button2Click();   // "Помощь": marks the correct options left unticked
    void Button3Click();   // "Результат": shows the result window again

    Ticks ticks() const;
    // The total number of correct options, as the hidden label holds it.
    int totalCorrect() const;

    ResultWindow* m_result = nullptr;
    QPushButton* m_ready = nullptr;
    QPushButton* m_readyBelow = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_showResult = nullptr;
    QPushButton* m_exit = nullptr;
    QCheckBox* m_sampleTicked = nullptr;
    QCheckBox* m_sampleEmpty = nullptr;
    widgets::Label* m_instruction = nullptr;
    widgets::Label* m_total = nullptr;
    QList<QCheckBox*> m_options;   // option N at index N - 1
    Ticks m_key;                   // the lesson's key, entry N - 1 for option N
};

} // namespace ruletest
