// SPDX-License-Identifier: GPL-3.0-or-later
// punctdrill: the fill-in-the-sign drill. Reads its pictures, comments and help
// from the current directory.
#include "windows/program.h"

#include "appidentity.h"
#include "classic/errorreport.h"
#include "classic/fonts.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    classic::setApplicationTitle(QStringLiteral("Знаки препинания в БСП"));
    QGuiApplication::setDesktopFileName(appidentity::desktopFileId());
    QApplication::setWindowIcon(appidentity::icon());
    classic::installFontSubstitutes();

    // Each report also goes to standard error, where whoever started the
    // program from a terminal (an administrator, the install test) reads it.
    static classic::ErrorReporter showReport;
    showReport = classic::setErrorReporter([](const QString& message) {
        std::fprintf(stderr, "punctdrill: %s\n", qUtf8Printable(message));
        std::fflush(stderr);
        showReport(message);
    });

    punctdrill::Program program;
    program.start();
    return app.exec();
}
