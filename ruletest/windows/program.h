// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rule test: its model, and the three windows that show it, created at
// start in this order: the question window (the main window), the key window
// (never shown) and the result window (hidden until the check). Closing the
// question window ends the program whatever else is open.
#include <memory>
#include <optional>

#include "logic/questionfile.h"

namespace ruletest {

class TestModel;
class QuestionWindow;
class KeyWindow;
class ResultWindow;

// The questions of the lesson folder, or nothing after one error report that
// names the file and the line of each problem.
std::optional<QuestionSet> openLesson(const QString& folder);

class Program {
public:
    explicit Program(const QuestionSet& questions);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the main window.
    void start();

    TestModel& model() const { return *m_model; }
    QuestionWindow* questionWindow() const { return m_questionWindow.get(); }
    ResultWindow* resultWindow() const { return m_resultWindow.get(); }

private:
    std::unique_ptr<TestModel> m_model;
    std::unique_ptr<QuestionWindow> m_questionWindow;   // Form1, the main window
    std::unique_ptr<KeyWindow> m_keyWindow;             // Form2, never shown
    std::unique_ptr<ResultWindow> m_resultWindow;       // Form3
};

} // namespace ruletest
