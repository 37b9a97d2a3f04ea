// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up benchmark: an empty Qt window, as large as
// punctdrill's test window, and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty"));
    window.resize(802, 603);   // the test window's client area
    window.move(131, 78);
    window.show();
    return app.exec();
}
