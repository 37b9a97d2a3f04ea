// punctdrill: the fill-in-the-sign drill. Reads its pictures, comments and help
// from the current directory.
#include "windows/program.h"

#include "classic/errorreport.h"
#include "classic/fonts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    classic::setApplicationTitle(QStringLiteral("Знаки препинания в БСП"));
    classic::installFontSubstitutes();

    punctdrill::Program program;
    program.start();
    return app.exec();
}
