#include "program.h"

#include "commentwindow.h"
#include "sparewindow.h"
#include "testwindow.h"
#include "workonerrorswindow.h"

#include <QApplication>

namespace punctdrill {

Program::Program()
    : m_testWindow(std::make_unique<TestWindow>()),
      m_hiddenWorkOnErrors(std::make_unique<WorkOnErrorsWindow>(WorkOnErrorsWindow::Unbuilt)),
      m_commentWindow(std::make_unique<CommentWindow>(CommentWindow::Unbuilt)),
      m_spareWindow(std::make_unique<SpareWindow>())
{
    m_testWindow->setCommentWindow(m_commentWindow.get());
}

Program::~Program() = default;

void Program::start()
{
    // Only the test window keeps the program running.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(m_testWindow.get(), &TestWindow::closed, qApp, &QApplication::quit);
    m_testWindow->show();
}

} // namespace punctdrill
