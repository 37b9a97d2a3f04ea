// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The question window ("Form1"), the main window of the rule test: the
// instruction, the question area, and the buttons. It shows the test model and
// hands the pupil's ticks and presses to it: "Готово" (both of them) runs the
// check, "Помощь" marks the correct options left unticked, "Результат" asks
// for the result window again, "Выход" closes it, asking first while a check
// has yet to judge the ticks.
#include <QWidget>
#include <span>

class QCheckBox;
class QMessageBox;
class QPushButton;
namespace widgets { class Label; struct Control; }

namespace ruletest {

class QuestionList;
class TestModel;

class QuestionWindow : public QWidget {
    Q_OBJECT
public:
    // How much of the question area the window builds before it is shown:
    // all, or what the area shows first, the rest once its first frame is
    // drawn (see QuestionList).
    enum class Build { Whole, FirstScreenFirst };

    explicit QuestionWindow(TestModel& model, QWidget* parent = nullptr, Build build = Build::Whole);

    QuestionList* questionList() const { return m_questions; }

protected:
    // Ticks that no check has judged are not thrown away without asking.
    void closeEvent(QCloseEvent* event) override;

signals:
    // The check has run: its result is there to be shown.
    void checked();
    // "Результат": the pupil wants to see the result again.
    void resultWanted();

private:
    static std::span<const widgets::Control> frameLayout();

    void checkAnswers();        // Button1Click, both "Готово"
    void markMissedOptions();   // Button2Click, "Помощь"
    void showResult();          // Button3Click, "Результат"
    // The marks, the instruction and the buttons as the model stands.
    void showState();
    // Option i + 1's mark, shown and said as the model has it.
    void showMark(int option);
    void setInstruction(const QString& text);
    // Whether to close after all; asked while the box is open, answered by it.
    void askBeforeLeaving();

    TestModel& m_model;
    QuestionList* m_questions = nullptr;
    QPushButton* m_ready = nullptr;
    QPushButton* m_readyBelow = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_showResult = nullptr;
    QPushButton* m_exit = nullptr;
    QCheckBox* m_sampleTicked = nullptr;
    QCheckBox* m_sampleEmpty = nullptr;
    widgets::Label* m_instruction = nullptr;
    widgets::Label* m_total = nullptr;
    QMessageBox* m_leaveQuestion = nullptr;
    bool m_leaving = false;   // the pupil said to leave: the next close goes through
};

} // namespace ruletest
