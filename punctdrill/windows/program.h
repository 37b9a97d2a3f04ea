// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// punctdrill as a whole: its windows, created in the order they were designed
// to be, living until the program ends.
#include "core/lessonfile.h"
#include "widgets/fonts.h"

#include "core/errorchannel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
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
    // windows. What their creation steps report waits until the test window is
    // first drawn (see start()), or until the program ends if it never is.
    explicit Program(DrillModel& model);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the main window. Closing it ends the event loop, whatever else is
    // open. Once the window is first drawn, what the pupil does not see in it
    // follows, in this order: `checkFiles` (the lesson's own checks of what
    // it holds), the reports of the windows' creation steps, and the hidden
    // work-on-errors window's reading of its pictures.
    void start(std::function<void()> checkFiles = {});

    // True once all that has run.
    bool startFinished() const { return m_startFinished; }

    TestWindow* testWindow() const { return m_testWindow.get(); }
    CommentWindow* commentWindow() const { return m_commentWindow.get(); }

private:
    // Keeps what is reported from its creation until release(), which hands
    // the reports back in order and restores the reporter that was there.
    class HeldReports {
    public:
        HeldReports();
        ~HeldReports();
        HeldReports(const HeldReports&) = delete;
        HeldReports& operator=(const HeldReports&) = delete;
        QStringList release();

    private:
        core::ErrorReporter m_previous;
        QStringList m_reports;
        bool m_holding = true;
    };

    void finishStart(const std::function<void()>& checkFiles);

    HeldReports m_heldReports;                          // first: it covers the windows' creation
    widgets::DefaultFontWhileBuilding m_buildingFont;   // it covers the windows' building
    std::unique_ptr<TestWindow> m_testWindow;                  // Form1, the main window
    std::unique_ptr<WorkOnErrorsWindow> m_hiddenWorkOnErrors;  // Form2, never shown
    std::unique_ptr<CommentWindow> m_commentWindow;            // Form3
    std::unique_ptr<SpareWindow> m_spareWindow;                // Form4, never shown
    QStringList m_creationReports;   // not yet shown
    bool m_startFinished = false;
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

// The program's checks of its lesson once the test window is drawn (the
// argument to Program::start): its pictures, comments and help, then its lines'
// widths, each problem reported over the window.
void reportLessonProblems(const QString& folder, const Lesson& lesson);

} // namespace punctdrill
