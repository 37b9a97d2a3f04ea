// SPDX-License-Identifier: GPL-3.0-or-later
// ruletest: a multiple-choice test on the punctuation rules of the asyndetic
// compound sentence. Its questions are read from a lesson folder at start.
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "widgets/appidentity.h"
#include "core/commandline.h"
#include "core/console.h"
#include "core/errorchannel.h"
#include "widgets/programstart.h"
#include "core/lessonfile.h"
#include "core/lessonfolder.h"
#include "core/safetext.h"
#include "logic/commandline.h"
#include "windows/program.h"

#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

using core::CommandLine;

core::ProgramText programText()
{
    return {
        QStringLiteral("ruletest"),
        QStringLiteral(PROGRAM_VERSION),
        QStringLiteral("ruletest — тест по правилам: знаки препинания в бессоюзном сложном предложении (БСП)."),
#ifdef Q_OS_WIN
        QStringLiteral("ПАПКА_УРОКА — папка урока с вопросами теста, questions.txt. Без неё берётся первая\n"
                       "папка ruletest\\ с уроком в %APPDATA%, %PROGRAMDATA% и в папке программы,\n"
                       "иначе папка программы.\n"),
#else
        QStringLiteral("ПАПКА_УРОКА — папка урока с вопросами теста, questions.txt. Без неё берётся первая\n"
                       "папка ruletest/ с уроком в $XDG_DATA_HOME и $XDG_DATA_DIRS, затем ../share/ruletest\n"
                       "рядом с программой, иначе папка программы.\n"),
#endif
    };
}

// Every problem as "file:line: message" on standard error; exit status 0 only
// for a sound lesson.
int checkLesson(const QString& folder)
{
    try {
        ruletest::readQuestionFile(QDir(folder).filePath(QLatin1String(ruletest::QuestionFileName)));
    } catch (const lesson::LessonError& e) {
        core::printLine(stderr, e.message());
        return 1;
    }
    core::printLine(stdout, QStringLiteral("урок в порядке: ") + folder);
    return 0;
}

// What needs no window: the check, the help, the version, a wrong command line.
int runWithoutWindow(const CommandLine& command, int argc, char** argv)
{
    if (const auto status = core::answerCommandLine(command, programText()))
        return *status;
    const QString problem = core::givenFolderProblem(argc, argv, command.folder, QLatin1String(ruletest::QuestionFileName));
    if (!problem.isEmpty()) {
        core::printLine(stderr, QStringLiteral("ruletest: ") + problem);
        return 1;
    }
    return checkLesson(QFileInfo(*command.folder).absoluteFilePath());
}

} // namespace

int main(int argc, char** argv)
{
    // Decided before any window system is needed: the check, the help and the
    // version run without a display, and so does a wrong command line, unless
    // it may hold options of Qt's own ("-platform offscreen"), which only the
    // application takes out.
    core::useParentConsole();
    const CommandLine early = core::parseCommandLine(core::programArguments(argc, argv));
    if (!core::needsWindowSystem(early)) {
        QCoreApplication app(argc, argv);
        return runWithoutWindow(early, argc, argv);
    }

    QApplication app(argc, argv);
    // Qt has taken its own options (-platform and the like) out of the list.
    const CommandLine command = core::parseCommandLine(QCoreApplication::arguments().mid(1));
    if (command.action != CommandLine::Action::Run)
        return runWithoutWindow(command, argc, argv);

    widgets::prepareProgram(QStringLiteral("ruletest"), QStringLiteral("Бессоюзное сложное предложение"),
                            appidentity::desktopFileId(), appidentity::icon());

    const QString problem = core::givenFolderProblem(argc, argv, command.folder, QLatin1String(ruletest::QuestionFileName));
    if (!problem.isEmpty()) {
        core::reportError(problem);
        return 1;
    }
    const QString folder = command.folder ? QFileInfo(*command.folder).absoluteFilePath()
                                          : ruletest::defaultLessonFolder(QCoreApplication::applicationDirPath());
    if (isatty(STDERR_FILENO))
        core::printLine(stderr, QStringLiteral("ruletest: урок: ") + QDir::toNativeSeparators(folder));

    const auto questions = ruletest::openLesson(folder);
    if (!questions)
        return 1;   // the report has said what is wrong; there is no test to show
    ruletest::Program program(*questions);
    program.start();
    return app.exec();
}
