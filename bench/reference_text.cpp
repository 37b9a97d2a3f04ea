// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for any Qt window that shows text: punctdrill's test window size,
// one label in Liberation Serif 16 px. Text costs its shaper, rasteriser and font
// files; every program of ours pays that too.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("text"));
    window.resize(802, 603);   // the test window's client area
    window.move(131, 78);

    auto* label = new QLabel(&window);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(16);
    label->setFont(font);
    label->setWordWrap(true);
    // Latin and Cyrillic letters, as our windows draw both.
    label->setText(QStringLiteral(
        "The quick brown fox jumps over the lazy dog; 0123456789, . : - ! ?\n"
        "\u0410\u0411\u0412\u0413\u0414\u0415\u0401\u0416\u0417\u0418\u0419\u041a\u041b\u041c"
        "\u041d\u041e\u041f\u0420\u0421\u0422\u0423\u0424\u0425\u0426\u0427\u0428\u0429\u042a"
        "\u042b\u042c\u042d\u042e\u042f \u0430\u0431\u0432\u0433\u0434\u0435\u0451\u0436\u0437"
        "\u0438\u0439\u043a\u043b\u043c\u043d\u043e\u043f\u0440\u0441\u0442\u0443\u0444\u0445"
        "\u0446\u0447\u0448\u0449\u044a\u044b\u044c\u044d\u044e\u044f"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(label, 0, Qt::AlignTop);

    window.show();
    return app.exec();
}
