#include "program.h"

#include "keywindow.h"
#include "questionwindow.h"
#include "resultwindow.h"

namespace ruletest {

Program::Program()
    : m_form1(std::make_unique<QuestionWindow>()),
      m_form2(std::make_unique<KeyWindow>()),
      m_form3(std::make_unique<ResultWindow>())
{
    // Only the question window keeps the program running: when it closes, the
    // event loop ends even while the result window is on screen.
    m_form2->setAttribute(Qt::WA_QuitOnClose, false);
    m_form3->setAttribute(Qt::WA_QuitOnClose, false);
    m_form1->setResultWindow(m_form3.get());
}

Program::~Program() = default;

void Program::start()
{
    m_form1->show();
}

} // namespace ruletest
