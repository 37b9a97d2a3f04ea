// punctdrill: the fill-in-the-sign drill. Reads its pictures, comments and help
// from the current directory.
#include "windows/commentwindow.h"
#include "windows/errorswindow.h"
#include "windows/sparewindow.h"
#include "windows/testwindow.h"

#include "classic/fonts.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Знаки препинания в БСП"));
    classic::installFontSubstitutes();

    // Created in this order, as the windows expect one another. Each creation
    // step reports its own file errors and the program goes on.
    auto test = std::make_unique<TestWindow>();             // Form1, the main window
    auto hiddenErrors = std::make_unique<ErrorsWindow>();   // Form2, never shown
    auto comments = std::make_unique<CommentWindow>();      // Form3
    test->setCommentWindow(comments.get());
    auto spare = std::make_unique<SpareWindow>();           // Form4, never shown

    // Closing the test window ends the program, whatever else is open.
    app.setQuitOnLastWindowClosed(false);
    QObject::connect(test.get(), &TestWindow::closed, &app, &QApplication::quit);

    test->show();
    return app.exec();
}
