// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// punctdrill as a whole: its windows, created in the order they were designed
// to be, living until the program ends.
#include "widgets/fonts.h"

#include <memory>

namespace punctdrill {

class DrillModel;
class TestWindow;
class WorkOnErrorsWindow;
class CommentWindow;
class SpareWindow;

class Program {
public:
    // Creates every window for the model, which must outlive the program's
    // windows; each creation step reports its own file errors.
    explicit Program(DrillModel& model);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the main window. Closing it ends the event loop, whatever else is open.
    void start();

    TestWindow* testWindow() const { return m_testWindow.get(); }
    CommentWindow* commentWindow() const { return m_commentWindow.get(); }

private:
    widgets::DefaultFontWhileBuilding m_buildingFont;   // first: it covers the windows' building
    std::unique_ptr<TestWindow> m_testWindow;                  // Form1, the main window
    std::unique_ptr<WorkOnErrorsWindow> m_hiddenWorkOnErrors;  // Form2, never shown
    std::unique_ptr<CommentWindow> m_commentWindow;            // Form3
    std::unique_ptr<SpareWindow> m_spareWindow;                // Form4, never shown
};

} // namespace punctdrill
