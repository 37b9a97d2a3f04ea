// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include "commentwindow.h"
#include "sparewindow.h"
#include "testwindow.h"
#include "workonerrorswindow.h"

#include "model/drillmodel.h"
#include "model/exercisefile.h"

#include "core/errorchannel.h"

#include <QApplication>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace punctdrill {

namespace {

// When the test window has drawn itself for the first time, the memory that
// start-up used and freed again (font lookups, pictures decoded, texts
// measured) goes back to the system rather than staying with the program.
class GiveBackAfterFirstPaint : public QObject {
public:
    explicit GiveBackAfterFirstPaint(QObject* window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
#ifdef __GLIBC__
                malloc_trim(0);
#endif
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

Program::Program(DrillModel& model)
    : m_buildingFont(widgets::pixelFont(widgets::TimesNewRoman, 19)),
      m_testWindow(std::make_unique<TestWindow>(model)),
      m_hiddenWorkOnErrors(std::make_unique<WorkOnErrorsWindow>(WorkOnErrorsWindow::Unbuilt, model.startWorkOnErrors())),
      // Opened from the test window: on its screen, handing the keyboard back to it.
      m_commentWindow(std::make_unique<CommentWindow>(CommentWindow::Unbuilt, m_testWindow.get())),
      m_spareWindow(std::make_unique<SpareWindow>())
{
    m_testWindow->setCommentWindow(m_commentWindow.get());
    m_buildingFont.restore();
}

Program::~Program() = default;

void Program::start()
{
    // Only the test window keeps the program running.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(m_testWindow.get(), &TestWindow::closed, qApp, &QApplication::quit);
    new GiveBackAfterFirstPaint(m_testWindow.get());
    m_testWindow->show();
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

} // namespace punctdrill
