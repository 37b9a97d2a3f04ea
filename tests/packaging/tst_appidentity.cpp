// SPDX-License-Identifier: GPL-3.0-or-later
// The icon a program sets for all its windows (main.cpp), as built into it:
// the sizes that title bars, task bars and window lists draw are there, the
// theme's large ones are not sent with every window, and ruletest's shows its
// two letters.
#include <QTest>

#include "widgets/appidentity.h"

class TestAppIdentity : public QObject {
    Q_OBJECT

private slots:
    void windowSizesAreBuiltIn()
    {
        const QIcon icon = appidentity::icon();
        QList<QSize> sizes = icon.availableSizes();
        std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        QCOMPARE(sizes, (QList<QSize>{{16, 16}, {22, 22}, {32, 32}, {48, 48}, {64, 64}}));
        // Title bars ask for small sizes: they get the picture drawn for them,
        // with a transparent ground around it.
        const QImage small = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(small.size(), QSize(16, 16));
        QCOMPARE(small.pixelColor(0, 0).alpha(), 0);
        int drawn = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                drawn += small.pixelColor(x, y).alpha() >= 128;
        QVERIFY(drawn > 48);
    }

#ifdef ICON_OF_RULETEST
    // A yellow А in front of a red Я.
    void ruletestLetters()
    {
        const QImage icon = appidentity::icon().pixmap(32, 32).toImage().convertToFormat(
            QImage::Format_ARGB32);
        QCOMPARE(icon.size(), QSize(32, 32));

        QPointF yellowSum, redSum;
        int yellow = 0, red = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QColor c = icon.pixelColor(x, y);
                if (c.alpha() < 255)
                    continue;
                if (c.red() > 200 && c.green() > 200 && c.blue() < 80) {
                    ++yellow;
                    yellowSum += QPointF(x, y);
                } else if (c.red() > 200 && c.green() < 80 && c.blue() < 80) {
                    ++red;
                    redSum += QPointF(x, y);
                }
            }
        }
        QVERIFY(yellow > 20);
        QVERIFY(red > 20);
        for (QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
            QCOMPARE(icon.pixelColor(corner).alpha(), 0);
        // А stands in front, lower and to the left of Я.
        const QPointF a = yellowSum / yellow;
        const QPointF ya = redSum / red;
        QVERIFY(a.x() < ya.x());
        QVERIFY(a.y() > ya.y());
        // In front: where both letters would be, the yellow one shows.
        QVERIFY(icon.pixelColor(13, 18).green() > 200);
    }
#endif
};

QTEST_MAIN(TestAppIdentity)
#include "tst_appidentity.moc"
