#include "program.h"

#include "commentwindow.h"
#include "errorswindow.h"
#include "sparewindow.h"
#include "testwindow.h"

#include <QApplication>

DrillProgram::DrillProgram()
    : m_form1(std::make_unique<TestWindow>()),
      m_form2(std::make_unique<ErrorsWindow>()),
      m_form3(std::make_unique<CommentWindow>()),
      m_form4(std::make_unique<SpareWindow>())
{
    m_form1->setCommentWindow(m_form3.get());
}

DrillProgram::~DrillProgram() = default;

void DrillProgram::start()
{
    // Only the test window keeps the program running.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(m_form1.get(), &TestWindow::closed, qApp, &QApplication::quit);
    m_form1->show();
}
