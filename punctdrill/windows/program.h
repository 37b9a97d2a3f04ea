#pragma once
// punctdrill as a whole: its windows, created in the order they were designed
// to be, living until the program ends.
#include <memory>

class TestWindow;
class ErrorsWindow;
class CommentWindow;
class SpareWindow;

class DrillProgram {
public:
    // Creates every window; each creation step reports its own file errors.
    DrillProgram();
    ~DrillProgram();

    // Shows the main window. Closing it ends the event loop, whatever else is open.
    void start();

    TestWindow* form1() const { return m_form1.get(); }
    ErrorsWindow* form2() const { return m_form2.get(); }
    CommentWindow* form3() const { return m_form3.get(); }
    SpareWindow* form4() const { return m_form4.get(); }

private:
    std::unique_ptr<TestWindow> m_form1;      // the test window, the main window
    std::unique_ptr<ErrorsWindow> m_form2;    // a work-on-errors window never shown
    std::unique_ptr<CommentWindow> m_form3;   // the comment window
    std::unique_ptr<SpareWindow> m_form4;     // an empty window never shown
};
