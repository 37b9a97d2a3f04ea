// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include "commentwindow.h"
#include "sparewindow.h"
#include "testwindow.h"
#include "workonerrorswindow.h"

#include "model/drillmodel.h"
#include "model/exercisefile.h"

#include "core/errorchannel.h"
#include "widgets/desktop.h"

#include <QApplication>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace punctdrill {

Program::HeldReports::HeldReports()
    : m_previous(core::setErrorReporter([this](const QString& message) { m_reports << message; }))
{
}

Program::HeldReports::~HeldReports()
{
    // Still holding only when a window's creation failed: nothing is lost then either.
    for (const QString& report : release())
        core::reportError(report);
}

QStringList Program::HeldReports::release()
{
    if (!m_holding)
        return {};
    m_holding = false;
    core::setErrorReporter(std::move(m_previous));
    return std::exchange(m_reports, {});
}

Program::Program(DrillModel& model)
    : m_buildingFont(widgets::pixelFont(widgets::TimesNewRoman, 19)),
      // What its text box does not show first is built once the pupil sees it.
      m_testWindow(std::make_unique<TestWindow>(model, nullptr, nullptr, TestWindow::Build::FirstScreenFirst)),
      m_hiddenWorkOnErrors(std::make_unique<WorkOnErrorsWindow>(WorkOnErrorsWindow::Unbuilt, model.startWorkOnErrors())),
      // Opened from the test window: on its screen, handing the keyboard back to it.
      m_commentWindow(std::make_unique<CommentWindow>(CommentWindow::Unbuilt, m_testWindow.get())),
      m_spareWindow(std::make_unique<SpareWindow>())
{
    m_testWindow->setCommentWindow(m_commentWindow.get());
    m_buildingFont.restore();
    m_creationReports = m_heldReports.release();
}

Program::~Program()
{
    // None is lost, even when the window was never drawn.
    for (const QString& report : std::exchange(m_creationReports, {}))
        core::reportError(report);
}

void Program::start(std::function<void()> checkFiles)
{
    // Only the test window keeps the program running.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(m_testWindow.get(), &TestWindow::closed, qApp, &QApplication::quit);
    widgets::afterFirstPaint(m_testWindow.get(), m_testWindow.get(),
                             [this, checkFiles = std::move(checkFiles)] { finishStart(checkFiles); });
    m_testWindow->show();
}

void Program::finishStart(const std::function<void()>& checkFiles)
{
    // In the order they would come about before the window was shown: the
    // lesson's own report, then those of the windows' creation steps.
    if (checkFiles)
        core::guarded(checkFiles);
    for (const QString& report : std::exchange(m_creationReports, {}))
        core::reportError(report);
    // The creation step of the work-on-errors window that is never shown.
    core::guarded([this] { m_hiddenWorkOnErrors->loadPictures(); });
    m_startFinished = true;
#ifdef __GLIBC__
    // The memory that start-up used and freed again (font lookups, pictures
    // decoded, texts measured) goes back to the system rather than staying
    // with the program.
    malloc_trim(0);
#endif
}

QList<lesson::Problem> linesTooWide(const QString& folder, const Lesson& lesson)
{
    QList<lesson::Problem> problems;
    const auto add = [&](const char* file, const Exercise& set, const QList<qsizetype>& lines) {
        const QString path = folder.isEmpty() ? QString::fromLatin1(file) : folder + u'/' + QLatin1String(file);
        for (qsizetype k : lines)
            problems << lesson::Problem{path, set.lineNumbers.value(k),
                                        QStringLiteral("строка шире окна: ученик увидит её не целиком; "
                                                       "перенесите её конец на следующую строку")};
    };
    add(TestFile, lesson.test, TestWindow::linesTooWide(lesson.test));
    add(TrainingFile, lesson.training, WorkOnErrorsWindow::trainingLinesTooWide(lesson.training));
    add(ControlFile, lesson.control, WorkOnErrorsWindow::controlLinesTooWide(lesson.control));
    return problems;
}

void reportLinesTooWide(const QString& folder, const Lesson& lesson)
{
    const QList<lesson::Problem> wide = linesTooWide(folder, lesson);
    if (!wide.isEmpty())
        core::reportError(QStringLiteral("Некоторые строки урока шире окна, ученик увидит их не целиком.\n")
                          + lesson::reportText(wide));
}

void reportLessonProblems(const QString& folder, const Lesson& lesson)
{
    reportFileProblems(folder, lesson);
    reportLinesTooWide(folder, lesson);
}

} // namespace punctdrill
