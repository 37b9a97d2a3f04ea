// The runtime files that punctdrill/content builds: every picture loads as a
// 24-bit uncompressed Windows bitmap of the right shape, and every comment text
// decodes from Windows-1251, matches its UTF-8 source and quotes its sentence
// with the sign of the test window's answer key.
#include <QtTest>
#include <QFile>
#include <QSet>
#include "classic/picturebox.h"
#include "classic/textfile.h"

namespace {

const QString runDir = QStringLiteral(DRILL_RUN_DIR);
const QString textSourceDir = QStringLiteral(DRILL_TEXT_SOURCE_DIR);

quint32 le32(const QByteArray& b, int at)
{
    return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8 | quint32(uchar(b[at + 2])) << 16
         | quint32(uchar(b[at + 3])) << 24;
}

} // namespace

class TestDrillContent : public QObject {
    Q_OBJECT
private slots:
    void picture_data();
    void picture();
    void commentText_data();
    void commentText();
    void commentTellsHowToTypeTheDash_data();
    void commentTellsHowToTypeTheDash();
};

void TestDrillContent::picture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");   // size of the control that shows it
    QTest::addColumn<int>("height");
    for (const char* n : {"im0", "im5", "im4", "im3", "im2"})
        QTest::newRow(n) << QString::fromLatin1(n) << 201 << 289;
    QTest::newRow("rno") << QStringLiteral("rno") << 161 << 153;
    for (int k = 1; k <= 12; ++k)
        QTest::newRow(qPrintable(QString::number(k))) << QString::number(k) << 57 << 57;
    QTest::newRow("ro") << QStringLiteral("ro") << 57 << 57;
    QTest::newRow("rp") << QStringLiteral("rp") << 57 << 57;
}

void TestDrillContent::picture()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, height);
    const QString path = runDir + "/img/" + name + ".bmp";

    QFile f(path);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.size() > 54);
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(le32(bytes, 14), 40u);                     // BITMAPINFOHEADER
    QCOMPARE(int(uchar(bytes[28]) | uchar(bytes[29]) << 8), 24);  // bits per pixel
    QCOMPARE(le32(bytes, 30), 0u);                      // BI_RGB, uncompressed

    const QImage image = classic::loadBitmap(path);
    QVERIFY(!image.isNull());
    // At the control's size or larger, with the same aspect.
    QVERIFY2(image.width() >= width && image.height() >= height,
             qPrintable(QString("%1 x %2").arg(image.width()).arg(image.height())));
    QCOMPARE(qint64(image.width()) * height, qint64(image.height()) * width);

    // Something is drawn: many colours, not a blank fill.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
    QVERIFY2(colours.size() > 20, qPrintable(QString::number(colours.size())));
}

void TestDrillContent::commentText_data()
{
    // The answer key of the test window: ";", ":", ",", ":", "-", ";",
    // "-", "-", ",", ":"; each comment quotes its sentence with that sign in place
    // (the dash written as "—") and names the sign.
    QTest::addColumn<int>("blank");
    QTest::addColumn<QString>("withSign");
    QTest::addColumn<QString>("signName");
    QTest::newRow("k1") << 1 << QStringLiteral("уже залитого мраком; я подвигался с трудом.")
                        << QStringLiteral("точка с запятой");
    QTest::newRow("k2") << 2 << QStringLiteral("Поля знала: нужно думать о постороннем")
                        << QStringLiteral("двоеточие");
    QTest::newRow("k3") << 3 << QStringLiteral("дул жёсткий ветер, бледно белели поля.")
                        << QStringLiteral("запятая");
    QTest::newRow("k4") << 4 << QStringLiteral("Трус не любит жизни: он только боится её потерять.")
                        << QStringLiteral("двоеточие");
    QTest::newRow("k5") << 5 << QStringLiteral("Упадёт луч солнца на траву — вспыхнет трава изумрудом.")
                        << QStringLiteral("тире");
    QTest::newRow("k6") << 6 << QStringLiteral("испещрённой тенями дорожке; большие жёлтые мухи")
                        << QStringLiteral("точка с запятой");
    QTest::newRow("k7") << 7 << QStringLiteral("Рванул ветер — ель стряхнула с себя шапки снега.")
                        << QStringLiteral("тире");
    QTest::newRow("k8") << 8 << QStringLiteral("ведёт наступление — дымящаяся, чёрная, останется за ним пустыня.")
                        << QStringLiteral("тире");
    QTest::newRow("k9") << 9 << QStringLiteral("Случилось как раз то, чего больше всего опасался Осьминогов:")
                        << QStringLiteral("запятая");
    QTest::newRow("k10") << 10 << QStringLiteral("опасался Осьминогов: не в стойкости Полиной он сомневался")
                         << QStringLiteral("двоеточие");
}

void TestDrillContent::commentText()
{
    QFETCH(int, blank);
    QFETCH(QString, withSign);
    QFETCH(QString, signName);
    const QString name = QStringLiteral("k%1.txt").arg(blank);
    const QString path = runDir + "/text/" + name;

    QFile raw(path);
    QVERIFY2(raw.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bytes = raw.readAll();
    QVERIFY(!bytes.isEmpty());
    // CR LF line breaks only.
    for (int i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            QVERIFY2(i > 0 && bytes[i - 1] == '\r', "lone LF");
        if (bytes[i] == '\r')
            QVERIFY2(i + 1 < bytes.size() && bytes[i + 1] == '\n', "lone CR");
    }

    const QString text = classic::loadWin1251Text(path);

    // Same text as the readable source.
    QFile source(textSourceDir + "/" + name);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QString expected = QString::fromUtf8(source.readAll());
    expected.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (expected.endsWith('\n'))
        expected.chop(1);
    QCOMPARE(text, expected);

    QVERIFY2(text.contains(withSign), qPrintable(withSign));
    // The first sentence after the quotation names the sign of the key.
    const int verdict = text.indexOf(QStringLiteral("Здесь нужн"));
    QVERIFY(verdict > 0);
    const QString verdictSentence = text.mid(verdict, text.indexOf('.', verdict) - verdict);
    QVERIFY2(verdictSentence.contains(signName), qPrintable(verdictSentence));
    // It speaks of the asyndetic compound sentence.
    QVERIFY(text.contains(QStringLiteral("БСП")));
}

void TestDrillContent::commentTellsHowToTypeTheDash_data()
{
    // The dash blanks must say it; any other comment that shows a dash must too.
    QTest::addColumn<int>("blank");
    QTest::addColumn<bool>("dashBlank");
    for (int k = 1; k <= 10; ++k)
        QTest::newRow(qPrintable(QStringLiteral("k%1").arg(k))) << k << (k == 5 || k == 7 || k == 8);
}

void TestDrillContent::commentTellsHowToTypeTheDash()
{
    QFETCH(int, blank);
    QFETCH(bool, dashBlank);
    const QString text = classic::loadWin1251Text(runDir + QStringLiteral("/text/k%1.txt").arg(blank));
    const bool explains = text.contains(QStringLiteral("Тире набирайте знаком «минус» (-)"));
    if (dashBlank || text.contains(QChar(0x2014)))
        QVERIFY(explains);
}

QTEST_GUILESS_MAIN(TestDrillContent)
#include "tst_drillcontent.moc"
