// SPDX-License-Identifier: GPL-3.0-or-later
// ruletest: a ten-question multiple-choice test on the punctuation rules of the
// asyndetic compound sentence.
#include <QApplication>

#include "appidentity.h"
#include "classic/fonts.h"
#include "windows/program.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(appidentity::desktopFileId());
    QApplication::setWindowIcon(appidentity::icon());
    classic::installFontSubstitutes();

    ruletest::Program program;
    program.start();
    return app.exec();
}
