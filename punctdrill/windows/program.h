// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// punctdrill as a whole: its windows, created in the order they were designed
// to be, living until the program ends.
#include "core/lessonfile.h"
#include "widgets/fonts.h"

#include <QList>
#include <QString>
#include <memory>

namespace punctdrill {

class DrillModel;
struct Lesson;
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

// The text lines of `lesson`, read from `folder`, that reach past the right
// edge of their window's text box: the pupil would see them cut, the text
// scrolling sideways. Each is a problem at its exercise file and line, in the
// words of both the lesson check and the start-up report. Measured in the
// windows' fonts: the application's font substitutes must be installed.
QList<lesson::Problem> linesTooWide(const QString& folder, const Lesson& lesson);
// Those lines in one error report, if there are any. The drill goes on: the
// pupil can still scroll to the rest of such a line.
void reportLinesTooWide(const QString& folder, const Lesson& lesson);

} // namespace punctdrill
