// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include "model/testmodel.h"
#include "keywindow.h"
#include "questionwindow.h"
#include "resultwindow.h"

#include "core/errorchannel.h"
#include "core/lessonfile.h"

#include <QDir>

namespace ruletest {

std::optional<QuestionSet> openLesson(const QString& folder)
{
    const QString path = QDir(folder).filePath(QLatin1String(QuestionFileName));
    try {
        return readQuestionFile(path);
    } catch (const lesson::LessonError& e) {
        core::reportError(QStringLiteral("Вопросы теста не прочитаны.\n\n%1")
                                 .arg(e.report()));
    }
    return std::nullopt;
}

Program::Program(const QuestionSet& questions)
    : m_model(std::make_unique<TestModel>(questions)),
      // What its question area does not show first is built once the pupil sees it.
      m_questionWindow(std::make_unique<QuestionWindow>(*m_model, nullptr, QuestionWindow::Build::FirstScreenFirst)),
      m_keyWindow(std::make_unique<KeyWindow>()),
      // Opened from the question window: on its screen, handing the keyboard back to it.
      m_resultWindow(std::make_unique<ResultWindow>(*m_model, m_questionWindow.get()))
{
    // Only the question window keeps the program running: when it closes, the
    // event loop ends even while the result window is on screen.
    m_keyWindow->setAttribute(Qt::WA_QuitOnClose, false);
    m_resultWindow->setAttribute(Qt::WA_QuitOnClose, false);
    QObject::connect(m_questionWindow.get(), &QuestionWindow::checked, m_resultWindow.get(),
                     &ResultWindow::showResult);
    QObject::connect(m_questionWindow.get(), &QuestionWindow::resultWanted, m_resultWindow.get(),
                     &ResultWindow::show);
}

Program::~Program() = default;

void Program::start()
{
    m_questionWindow->show();
}

} // namespace ruletest
