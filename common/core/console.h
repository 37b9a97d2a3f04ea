// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a program started from a command line needs on every system alike.
#include <QStringList>
#include <QStringView>
#include <cstdio>

namespace core {

// The command line's arguments after the program's name, before any
// application object exists. On Windows they come from the wide-character
// command line, as QCoreApplication::arguments() reads them: argv holds them
// in the ANSI code page, where a Cyrillic folder name may become "????".
QStringList programArguments(int argc, char** argv);

// A Windows GUI program has no console: started from cmd.exe, its output
// would be lost. This writes standard output and error to the console of the
// program that started it, unless they are already redirected (a file, a
// pipe). Does nothing elsewhere.
void useParentConsole();

// Writes `line` and a line end to a terminal or a log, never a raw control
// character: a name given on the command line may hold an escape sequence.
void printLine(std::FILE* stream, QStringView line);

} // namespace core
