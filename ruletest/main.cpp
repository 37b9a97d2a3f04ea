// SPDX-License-Identifier: GPL-3.0-or-later
// ruletest: a multiple-choice test on the punctuation rules of the asyndetic
// compound sentence. Its questions are read from a lesson folder at start.
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "widgets/appidentity.h"
#include "core/console.h"
#include "core/errorchannel.h"
#include "widgets/errorbox.h"
#include "widgets/fonts.h"
#include "core/lessonfile.h"
#include "core/safetext.h"
#include "logic/commandline.h"
#include "windows/program.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

using ruletest::CommandLine;

// What is wrong with the name of the folder given, as folderNameProblem says.
QString folderNameProblem(int argc, char** argv, const QString& folder)
{
    for (int i = 1; i < argc && !folder.isEmpty(); ++i)
        if (QString::fromLocal8Bit(argv[i]) == folder)
            if (QString problem = lesson::folderNameProblem(argv[i]); !problem.isEmpty())
                return problem;
    return {};
}

// Never a raw control character on a terminal: a name may hold an escape sequence.
void print(std::FILE* stream, const QString& text)
{
    std::fprintf(stream, "%s\n", core::terminalText(text).constData());
    std::fflush(stream);
}

// Every problem as "file:line: message" on standard error; exit status 0 only
// for a sound lesson.
int checkLesson(const QString& folder)
{
    try {
        ruletest::readQuestionFile(QDir(folder).filePath(QLatin1String(ruletest::QuestionFileName)));
    } catch (const lesson::LessonError& e) {
        print(stderr, e.message());
        return 1;
    }
    print(stdout, QStringLiteral("урок в порядке: ") + folder);
    return 0;
}

// What needs no window: the check, the usage and the help.
std::optional<int> runWithoutWindow(const CommandLine& command)
{
    switch (command.action) {
    case CommandLine::Action::Check: return checkLesson(QFileInfo(command.folder).absoluteFilePath());
    case CommandLine::Action::Help:
        std::printf("%s\n", qUtf8Printable(ruletest::usageLine()));
        return 0;
    case CommandLine::Action::Usage:
        std::fprintf(stderr, "%s\n", qUtf8Printable(ruletest::usageLine()));
        return 2;
    case CommandLine::Action::Run: break;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    // Decided before any window system is needed: a check runs without a display,
    // and so does a wrong command line, unless it may hold options of Qt's own
    // ("-platform offscreen"), which only the application takes out.
    core::useParentConsole();
    const QStringList raw = core::programArguments(argc, argv);
    const CommandLine early = ruletest::parseCommandLine(raw);
    const bool mayHoldQtOptions = std::any_of(raw.cbegin(), raw.cend(), [](const QString& a) {
        return a.size() > 1 && a[0] == u'-' && a[1] != u'-';
    });
    if (early.action != CommandLine::Action::Run
        && (early.action != CommandLine::Action::Usage || !mayHoldQtOptions)) {
        QCoreApplication app(argc, argv);
        if (const QString problem = folderNameProblem(argc, argv, early.folder); !problem.isEmpty()) {
            print(stderr, QStringLiteral("ruletest: ") + problem);
            return 1;
        }
        return *runWithoutWindow(early);
    }

    QApplication app(argc, argv);
    // Qt has taken its own options (-platform and the like) out of the list.
    const CommandLine command = ruletest::parseCommandLine(QCoreApplication::arguments().mid(1));
    if (const auto status = runWithoutWindow(command))
        return *status;

    widgets::installErrorBox(QStringLiteral("Бессоюзное сложное предложение"));
    QGuiApplication::setDesktopFileName(appidentity::desktopFileId());
    QApplication::setWindowIcon(appidentity::icon());
    widgets::installFontSubstitutes();

    // Each report also goes to standard error, for whoever started the program
    // from a terminal.
    static core::ErrorReporter showReport;
    showReport = core::setErrorReporter([](const QString& message) {
        std::fprintf(stderr, "ruletest: %s\n", core::terminalText(message).constData());
        std::fflush(stderr);
        showReport(message);
    });

    const QString folder = command.folder.isEmpty()
        ? ruletest::defaultLessonFolder(QCoreApplication::applicationDirPath())
        : QFileInfo(command.folder).absoluteFilePath();
    if (isatty(STDERR_FILENO))
        std::fprintf(stderr, "ruletest: урок: %s\n", core::terminalText(QDir::toNativeSeparators(folder)).constData());
    if (const QString problem = folderNameProblem(argc, argv, command.folder); !problem.isEmpty()) {
        core::reportError(problem);
        return 1;
    }

    const auto questions = ruletest::openLesson(folder);
    if (!questions)
        return 1;   // the report has said what is wrong; there is no test to show
    ruletest::Program program(*questions);
    program.start();
    return app.exec();
}
