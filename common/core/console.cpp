// SPDX-License-Identifier: GPL-3.0-or-later
#include "console.h"
#include "safetext.h"

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#endif

namespace core {

#ifdef Q_OS_WIN
QStringList programArguments(int, char**)
{
    QStringList args;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return args;
    for (int i = 1; i < count; ++i)
        args << QString::fromWCharArray(wide[i]);
    LocalFree(wide);
    return args;
}

namespace {

bool redirected(DWORD which)
{
    const HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

UINT consoleCodePage = 0;

} // namespace

void useParentConsole()
{
    const bool out = redirected(STD_OUTPUT_HANDLE), err = redirected(STD_ERROR_HANDLE);
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!out)
        std::freopen("CONOUT$", "w", stdout);
    if (!err)
        std::freopen("CONOUT$", "w", stderr);
    // Our output is UTF-8; the console's own code page comes back at exit.
    consoleCodePage = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);
    std::atexit([] { SetConsoleOutputCP(consoleCodePage); });
}
#else
QStringList programArguments(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

void useParentConsole()
{
}
#endif

void printLine(std::FILE* stream, QStringView line)
{
    std::fprintf(stream, "%s\n", terminalText(line).constData());
    std::fflush(stream);
}

} // namespace core
