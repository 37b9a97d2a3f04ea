// Each blank of the test window lies over its gap, so that the sentence reads
// through it: measured with the labels' own fonts.
#include "windows/testwindow.h"

#include "classic/blankedit.h"
#include "classic/errorreport.h"
#include "classic/formbuilder.h"
#include "classic/fonts.h"
#include "classic/label.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

using namespace classic;

class TestBlankLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void blankOverGap_data();
    void blankOverGap();

private:
    std::unique_ptr<TestWindow> m_window;
};

void TestBlankLayout::initTestCase()
{
    installFontSubstitutes();
    setErrorReporter([](const QString&) {});   // no pictures needed here
    m_window = std::make_unique<TestWindow>();
    // The layout was designed for Times New Roman; its metric twin must be used.
    QCOMPARE(QFontInfo(control<Label>(m_window.get(), "Label9")->font()).family(),
             QString("Liberation Serif"));
}

void TestBlankLayout::blankOverGap_data()
{
    QTest::addColumn<QString>("blank");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("gap");   // which run of spaces; -1: after the end of the line

    QTest::newRow("1") << "Edit1" << "Label9" << 0;
    QTest::newRow("2") << "Edit2" << "Label10" << -1;
    QTest::newRow("3") << "Edit3" << "Label12" << 0;
    QTest::newRow("4") << "Edit4" << "Label13" << 0;
    QTest::newRow("5") << "Edit5" << "Label14" << 0;
    QTest::newRow("6") << "Edit6" << "Label15" << 0;
    QTest::newRow("7") << "Edit7" << "Label23" << 0;
    QTest::newRow("8") << "Edit8" << "Label18" << 0;
    QTest::newRow("9") << "Edit9" << "Label20" << 0;
    QTest::newRow("10") << "Edit10" << "Label21" << 0;
}

void TestBlankLayout::blankOverGap()
{
    QFETCH(QString, blank);
    QFETCH(QString, label);
    QFETCH(int, gap);

    auto* edit = control<BlankEdit>(m_window.get(), qPrintable(blank));
    auto* line = control<Label>(m_window.get(), qPrintable(label));
    const QString caption = line->caption();
    const QFontMetrics fm(line->font());

    // The gap is a run of three or more spaces (single and double spaces are
    // ordinary spacing in the text).
    int start = caption.size();
    int end = caption.size();
    if (gap >= 0) {
        int from = 0;
        for (int i = 0; i <= gap; ++i) {
            start = caption.indexOf(QLatin1String("   "), from);
            QVERIFY2(start >= 0, "the line has no such gap");
            end = start;
            while (end < caption.size() && caption.at(end) == QLatin1Char(' '))
                ++end;
            from = end;
        }
    }
    const int gapLeft = line->x() + fm.horizontalAdvance(caption.left(start));
    const int gapRight = line->x() + fm.horizontalAdvance(caption.left(end));

    // The text before the gap stays on the label's first line.
    QVERIFY2(fm.horizontalAdvance(caption.left(start)) <= line->width(),
             qPrintable(QString("%1 wraps before its gap").arg(label)));
    QVERIFY2(edit->x() >= gapLeft,
             qPrintable(QString("%1 at %2 covers text ending at %3").arg(blank).arg(edit->x()).arg(gapLeft)));
    if (gap >= 0) {
        QVERIFY2(edit->x() + edit->width() <= gapRight,
                 qPrintable(QString("%1 ends at %2, past its gap ending at %3")
                                .arg(blank).arg(edit->x() + edit->width()).arg(gapRight)));
    }
    // On the same text line.
    QVERIFY(qAbs(edit->y() - line->y()) <= 4);
    QVERIFY(edit->height() >= fm.height());
}

QTEST_MAIN(TestBlankLayout)
#include "tst_blanklayout.moc"
