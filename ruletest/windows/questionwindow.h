#pragma once
// The question window (Form1), the main window of the rule test: the instruction,
// the ten questions with their forty option boxes in a scrolling area, the check
// bound to both "Готово" buttons, the help marking and the way back to the result.
#include <QWidget>
#include "logic/answerkey.h"

class QCheckBox;

namespace ruletest {

class ResultWindow;

class QuestionWindow : public QWidget {
    Q_OBJECT
public:
    // The legend that replaces the instruction once the check has run.
    static const QString LegendText;

    explicit QuestionWindow(QWidget* parent = nullptr);

    // The result window that the check fills; it exists before the first event.
    void setResultWindow(ResultWindow* result) { m_result = result; }

    // Option box N (1..40).
    QCheckBox* option(int n) const;
    Ticks ticks() const;
    // The total number of correct options, as the hidden label holds it.
    int totalCorrect() const;

public slots:
    void Button1Click();   // "Готово", both of them: the check
    void Button2Click();   // "Помощь": marks the correct options left unticked
    void Button3Click();   // "Результат": shows the result window again

private:
    ResultWindow* m_result = nullptr;
};

} // namespace ruletest
