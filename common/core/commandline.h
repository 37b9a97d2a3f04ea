// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line both programs share, as a desktop program's: one lesson
// folder to open or to check without a window, the help and the version, and
// a wrong command line named before any window could open. Every text is
// Russian, whatever the locale: so is every other text of the programs.
#include <QString>
#include <QStringList>

#include <optional>

namespace core {

struct CommandLine {
    enum class Action {
        Run,       // the program, on `folder`, or on the lesson found when there is none
        Check,     // check the lesson in `folder`, open no window
        Help,      // print the help
        Version,   // print the program's name and version
        Wrong,     // a command line we do not understand; `problem` says why
    };
    Action action = Action::Run;
    // The folder as given, which may be the empty string; none: the lesson found.
    std::optional<QString> folder;
    // Wrong: the first problem, as "неизвестный параметр: --foo".
    QString problem;
    // Wrong: one of Qt's own options was among them (-platform offscreen,
    // -style Fusion), which the application object takes out: the command
    // line is judged again once it has.
    bool mayHoldQtOptions = false;
};

// Whether the answer waits for the application object: to run the program,
// or to judge a wrong command line again once Qt has taken its own options
// out. Everything else is answered without a display.
bool needsWindowSystem(const CommandLine& command);

// The arguments after the program's name. A folder whose name starts with "-"
// is given after "--" or as ./-name.
CommandLine parseCommandLine(const QStringList& args);

// What a program says about itself on its command line.
struct ProgramText {
    QString name;         // the command, "punctdrill"
    QString version;      // "1.1"
    QString about;        // one line: what the program is
    QString folderHelp;   // lines: what a lesson folder holds, and the one taken without it
};

// The two usage lines.
QString usageText(const ProgramText& program);
// What --help prints: what the program is, its usage and every option.
QString helpText(const ProgramText& program);
// A wrong command line: the problem, the usage and where to read more.
QString wrongCommandLineText(const ProgramText& program, const QString& problem);

// Answers Help, Version and Wrong on standard output or error and gives the
// exit status; nothing for Run and Check.
std::optional<int> answerCommandLine(const CommandLine& command, const ProgramText& program);

// What keeps the folder given on the command line from being a lesson folder:
// the bytes of its argument (lesson::folderNameProblem), then the folder itself
// (lesson::folderProblem). Empty when none was given or nothing does. The
// check and the program say it in these same words. `argv` as main() has it.
QString givenFolderProblem(int argc, char** argv, const std::optional<QString>& folder,
                           const QString& markerFile);

} // namespace core
