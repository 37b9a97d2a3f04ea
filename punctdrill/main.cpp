// SPDX-License-Identifier: GPL-3.0-or-later
// punctdrill: the fill-in-the-sign drill.
//
//   punctdrill                      the lesson found in the data folders, or the current directory
//   punctdrill DIR                  the lesson in DIR
//   punctdrill --check-lesson DIR   checks the lesson in DIR, opens no window
//   punctdrill --help, --version    (core/commandline.h)
//
// The lesson folder becomes the current directory: the pictures, comments and
// help are read from there by their designed relative names.
#include "model/drillmodel.h"
#include "model/exercisefile.h"
#include "windows/program.h"

#include "widgets/appidentity.h"
#include "core/commandline.h"
#include "core/console.h"
#include "core/errorchannel.h"
#include "widgets/fonts.h"
#include "widgets/programstart.h"
#include "core/lessonfolder.h"
#include "core/lessonfile.h"
#include "core/safetext.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

core::ProgramText programText()
{
    return {
        QStringLiteral("punctdrill"),
        QStringLiteral(PROGRAM_VERSION),
        QStringLiteral("punctdrill — тренажёр: знаки препинания в бессоюзном сложном предложении (БСП)."),
#ifdef Q_OS_WIN
        QStringLiteral("ПАПКА_УРОКА — папка урока: exercises\\, text\\, img\\ и QORT.hlp. Без неё берётся\n"
                       "первая папка punctdrill\\ с уроком в %APPDATA%, %PROGRAMDATA% и в папке программы,\n"
                       "иначе текущая папка.\n"),
#else
        QStringLiteral("ПАПКА_УРОКА — папка урока: exercises/, text/, img/ и QORT.hlp. Без неё берётся\n"
                       "первая папка punctdrill/ с уроком в $XDG_DATA_HOME и $XDG_DATA_DIRS,\n"
                       "иначе текущая папка.\n"),
#endif
    };
}

// Every problem of the lesson on standard error; 0 for a sound lesson.
int checkLesson(const QString& folder)
{
    widgets::installFontSubstitutes();   // the lines are measured as the windows show them
    const QString cleaned = QDir::cleanPath(folder);
    const punctdrill::CheckedLesson checked = punctdrill::checkLessonFolder(cleaned);
    const QList<lesson::Problem> problems = checked.problems + punctdrill::linesTooWide(cleaned, checked.lesson);
    for (const lesson::Problem& problem : problems)
        core::printLine(stderr, problem.toString());
    if (!problems.isEmpty())
        return 1;
    core::printLine(stdout, QStringLiteral("урок в порядке: ") + folder);
    return 0;
}

QString defaultLessonFolder()
{
    const QString found = lesson::findLessonFolder(QStringLiteral("punctdrill"),
                                                   QString::fromLatin1(punctdrill::TestFile));
    return found.isEmpty() ? QDir::currentPath() : found;
}

// What needs no window: the check, the help, the version, a wrong command line.
int runWithoutWindow(const core::CommandLine& command, int argc, char** argv)
{
    if (const auto status = core::answerCommandLine(command, programText()))
        return *status;
    const QString problem = core::givenFolderProblem(argc, argv, command.folder, QString::fromLatin1(punctdrill::TestFile));
    if (!problem.isEmpty()) {
        core::printLine(stderr, QStringLiteral("punctdrill: ") + problem);
        return 1;
    }
    return checkLesson(QFileInfo(*command.folder).absoluteFilePath());
}

} // namespace

int main(int argc, char* argv[])
{
    // Decided before any window system is needed: the check, the help and the
    // version run without a display, and so does a wrong command line, unless
    // it may hold options of Qt's own, which only the application takes out.
    core::useParentConsole();
    const core::CommandLine early = core::parseCommandLine(core::programArguments(argc, argv));
    if (early.action == core::CommandLine::Action::Check) {
        // The check shows no window, but measures the lines in the windows'
        // fonts: on a platform the program has, that needs no display.
#ifdef Q_OS_WIN
        qputenv("QT_QPA_PLATFORM", "windows");
#else
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        // What it prints is the lesson's problems, not the platform's remarks
        // (such as a session without XDG_RUNTIME_DIR, as under sudo).
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                core::printLine(stderr, message);
        });
        QGuiApplication measuring(argc, argv);
        return runWithoutWindow(early, argc, argv);
    }
    if (!core::needsWindowSystem(early)) {
        QCoreApplication core(argc, argv);
        return runWithoutWindow(early, argc, argv);
    }

    QApplication app(argc, argv);
    const core::CommandLine command = core::parseCommandLine(QCoreApplication::arguments().mid(1));
    if (command.action != core::CommandLine::Action::Run)
        return runWithoutWindow(command, argc, argv);

    // Relative to where the program was started, before anything changes folder.
    const QString folder = command.folder ? QFileInfo(*command.folder).absoluteFilePath() : defaultLessonFolder();

    widgets::prepareProgram(QStringLiteral("punctdrill"), QStringLiteral("Знаки препинания в БСП"),
                            appidentity::desktopFileId(), appidentity::icon());

    const QString problem = core::givenFolderProblem(argc, argv, command.folder, QString::fromLatin1(punctdrill::TestFile));
    if (!problem.isEmpty()) {
        core::reportError(problem);
        return 1;
    }
    if (isatty(STDERR_FILENO))
        core::printLine(stderr, QStringLiteral("punctdrill: урок: ") + folder);
    if (!QDir::setCurrent(folder)) {
        core::reportError(QStringLiteral("Папка урока не открывается: %1").arg(folder));
        return 1;
    }
    std::optional<punctdrill::Lesson> lesson = punctdrill::openLesson(folder);
    if (!lesson)
        return 1;

    // The drill itself, then the windows that show it. The pictures, comments
    // and help, and the lines' widths, are checked once the test window is
    // drawn, and a problem is reported over it.
    punctdrill::DrillModel model(std::move(*lesson));
    punctdrill::Program program(model);
    program.start([&model, lessonFolder = QDir::cleanPath(folder)] {
        punctdrill::reportLessonProblems(lessonFolder, model.lesson());
    });
    return app.exec();
}
