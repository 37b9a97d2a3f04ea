#pragma once
// The three windows of the rule test, created at start in this order: the question
// window (the main window), the key window (never shown) and the result window
// (hidden until the check). Closing the question window ends the program whatever
// else is open.
#include <memory>

namespace ruletest {

class QuestionWindow;
class KeyWindow;
class ResultWindow;

class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the main window.
    void start();

    QuestionWindow* form1() const { return m_form1.get(); }
    KeyWindow* form2() const { return m_form2.get(); }
    ResultWindow* form3() const { return m_form3.get(); }

private:
    std::unique_ptr<QuestionWindow> m_form1;
    std::unique_ptr<KeyWindow> m_form2;
    std::unique_ptr<ResultWindow> m_form3;
};

} // namespace ruletest
