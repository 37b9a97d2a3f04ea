// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include "lessonfile.h"
#include "lessonfolder.h"
#include "safetext.h"

#include <QFile>

#include <cstdio>

namespace core {

namespace {

const QString CheckOption = QStringLiteral("--check-lesson");

// The options that Qt's application objects take out of the command line, as
// Qt documents them, each also as -name=value.
bool isQtOption(const QString& arg)
{
    static const QStringList options = {
        "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qmljsdebugger",
        "-qwindowgeometry", "-qwindowicon", "-qwindowtitle", "-reverse", "-session",
        "-display", "-geometry", "-name", "-title", "-visual", "-ncols", "-cmap", "-nograb", "-dograb",
        "-style", "-stylesheet", "-widgetcount", "-testability"};
    return options.contains(arg.section(u'=', 0, 0));
}

} // namespace

bool needsWindowSystem(const CommandLine& command)
{
    using Action = CommandLine::Action;
    return command.action == Action::Run || (command.action == Action::Wrong && command.mayHoldQtOptions);
}

CommandLine parseCommandLine(const QStringList& args)
{
    using Action = CommandLine::Action;
    CommandLine command;
    bool help = false, version = false, check = false, optionsEnded = false;
    const auto wrong = [&command](const QString& problem) {
        if (command.problem.isEmpty())
            command.problem = problem;
    };
    // One lesson folder, to run or to check; a second one is one too many.
    const auto takeFolder = [&](const QString& folder, const QString& asGiven, bool toCheck) {
        if (command.folder)
            return wrong(QStringLiteral("лишний параметр: ") + asGiven);
        command.folder = folder;
        check = toCheck;
    };

    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != u'-') {
            takeFolder(arg, arg, false);
        } else if (arg == u"--") {
            optionsEnded = true;
        } else if (arg == u"-h" || arg == u"--help") {
            help = true;
        } else if (arg == u"-v" || arg == u"--version") {
            version = true;
        } else if (arg == CheckOption) {
            // Whatever follows is the folder, "-x" too, as the teacher typed it.
            if (i + 1 < args.size())
                takeFolder(args[++i], arg, true);
            else
                wrong(QStringLiteral("после %1 не указана папка урока").arg(CheckOption));
        } else if (arg.startsWith(CheckOption + u'=')) {
            takeFolder(arg.mid(CheckOption.size() + 1), CheckOption, true);
        } else {
            if (isQtOption(arg))
                command.mayHoldQtOptions = true;
            wrong(QStringLiteral("неизвестный параметр: ") + arg);
        }
    }

    if (!command.problem.isEmpty())
        command.action = Action::Wrong;
    else if (help)
        command.action = Action::Help;
    else if (version)
        command.action = Action::Version;
    else if (check)
        command.action = Action::Check;
    if (command.action != Action::Run && command.action != Action::Check)
        command.folder.reset();
    return command;
}

QString usageText(const ProgramText& program)
{
    const QString& name = program.name;
    return QStringLiteral("использование: %1 [ПАПКА_УРОКА]\n"
                          "               %1 --check-lesson ПАПКА_УРОКА\n").arg(name);
}

QString helpText(const ProgramText& program)
{
    return program.about + QStringLiteral("\n\n") + usageText(program) + QStringLiteral("\n")
        + program.folderHelp
        + QStringLiteral("\n"
                         "Параметры:\n"
                         "  --check-lesson ПАПКА_УРОКА  проверить урок, не открывая окна: каждая ошибка\n"
                         "                              с файлом и строкой; код выхода 0, когда урок в порядке\n"
                         "  -h, --help                  показать эту справку\n"
                         "  -v, --version               показать версию программы\n");
}

QString wrongCommandLineText(const ProgramText& program, const QString& problem)
{
    return program.name + QStringLiteral(": ") + problem + u'\n' + usageText(program)
        + QStringLiteral("Подробнее: %1 --help\n").arg(program.name);
}

std::optional<int> answerCommandLine(const CommandLine& command, const ProgramText& program)
{
    // Never a raw control character on a terminal: an argument may hold an escape sequence.
    const auto print = [](std::FILE* stream, const QString& text) {
        std::fputs(terminalText(text).constData(), stream);
        std::fflush(stream);
    };
    switch (command.action) {
    case CommandLine::Action::Help:
        print(stdout, helpText(program));
        return 0;
    case CommandLine::Action::Version:
        print(stdout, program.name + u' ' + program.version + u'\n');
        return 0;
    case CommandLine::Action::Wrong:
        print(stderr, wrongCommandLineText(program, command.problem));
        return 2;
    case CommandLine::Action::Run:
    case CommandLine::Action::Check:
        break;
    }
    return std::nullopt;
}

namespace {

// What is wrong with the bytes of the argument that named `folder`.
QString argumentProblem(int argc, char** argv, const QString& folder)
{
    const QByteArray inOption = QFile::encodeName(CheckOption + u'=');
    for (int i = 1; i < argc && !folder.isEmpty(); ++i) {
        QByteArray raw(argv[i]);
        if (raw.startsWith(inOption) && QFile::decodeName(raw) != folder)
            raw = raw.mid(inOption.size());
        if (QFile::decodeName(raw) == folder)
            if (QString problem = lesson::folderNameProblem(raw); !problem.isEmpty())
                return problem;
    }
    return {};
}

} // namespace

QString givenFolderProblem(int argc, char** argv, const std::optional<QString>& folder, const QString& markerFile)
{
    if (!folder)
        return {};
    const QString problem = argumentProblem(argc, argv, *folder);
    return problem.isEmpty() ? lesson::folderProblem(*folder, markerFile) : problem;
}

} // namespace core
