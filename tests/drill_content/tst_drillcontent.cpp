// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime files that punctdrill/content builds: every picture of the
// data-file list loads as a 24-bit uncompressed Windows bitmap of its listed
// size and is drawn from a vector source, and every comment text
// decodes from Windows-1251, matches its UTF-8 source and quotes its blank's
// sentence with the sign of the lesson's answer key.
#include <QTest>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include "core/errorchannel.h"
#include "widgets/picturebox.h"
#include "core/textfile.h"
#include "model/exercisefile.h"

namespace {

const QString runDir = QStringLiteral(DRILL_RUN_DIR);
const QString contentDir = QStringLiteral(DRILL_CONTENT_DIR);

// The lessons whose comments are checked: the built folder and the folder of
// the comments' readable sources.
const QList<std::pair<QString, QString>>& commentedLessons()
{
    static const QList<std::pair<QString, QString>> all = {
        {runDir, contentDir + QStringLiteral("/text")},
        {QStringLiteral(DRILL_VARIANT2_DIR), contentDir + QStringLiteral("/variant2/text")},
    };
    return all;
}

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
    void pictureSource_data();
    void pictureSource();
    void commentText_data();
    void commentText();
    void commentTellsHowToTypeTheDash_data();
    void commentTellsHowToTypeTheDash();
};

void TestDrillContent::picture_data()
{
    // One row per picture of the data-file list: its run-time file, its SVG
    // source and the size it is rendered at (the size of its control).
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QSize>("size");
    QFile list(contentDir + "/datafiles.txt");
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTest::newRow("datafiles.txt unreadable") << QString() << QString() << QSize();
        return;
    }
    const QRegularExpression sizeField(QStringLiteral("^(\\d+)x(\\d+)$"));
    int pictures = 0;
    while (!list.atEnd()) {
        const QString line = QString::fromUtf8(list.readLine()).trimmed();
        const QStringList f = line.split(QRegularExpression(QStringLiteral("\\s+")));
        const QRegularExpressionMatch size = f.size() == 4 ? sizeField.match(f[3]) : QRegularExpressionMatch();
        if (line.startsWith('#') || !size.hasMatch())
            continue;
        QTest::newRow(qPrintable(f[0])) << f[1] << f[2]
                                        << QSize(size.captured(1).toInt(), size.captured(2).toInt());
        ++pictures;
    }
    if (pictures == 0)
        QTest::newRow("no pictures listed") << QString() << QString() << QSize();
}

void TestDrillContent::picture()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QVERIFY(!file.isEmpty());
    const QString path = runDir + "/" + file;

    // A 24-bit uncompressed Windows bitmap ...
    QFile f(path);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.size() > 54);
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(le32(bytes, 14), 40u);                     // BITMAPINFOHEADER
    QCOMPARE(int(uchar(bytes[28]) | uchar(bytes[29]) << 8), 24);  // bits per pixel
    QCOMPARE(le32(bytes, 30), 0u);                      // BI_RGB, uncompressed

    // ... that the program's own loader takes, at the size of its control.
    QImage image;
    try {
        image = widgets::loadBitmap(path);
    } catch (const core::FileError& e) {
        QFAIL(qPrintable(e.message()));
    }
    QCOMPARE(image.size(), size);

    // Something is drawn: many colours, not a blank fill.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
    QVERIFY2(colours.size() > 20, qPrintable(QString::number(colours.size())));
}

void TestDrillContent::pictureSource_data()
{
    picture_data();
}

void TestDrillContent::pictureSource()
{
    // The sources stay vector drawings a teacher can edit: no pasted-in bitmap.
    QFETCH(QString, source);
    QVERIFY(!source.isEmpty());
    QFile f(contentDir + "/" + source);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    const QByteArray svg = f.readAll();
    QVERIFY2(!svg.contains("<image"), qPrintable(source));
    QVERIFY2(!svg.contains("data:image"), qPrintable(source));
}

// Each comment of a shipped lesson quotes the sentence of its own blank: the
// word before the gap, the key's sign (a dash written as "—"), and the word
// after the gap, as the lesson in the run folder has them now; and it names the
// sign.
void TestDrillContent::commentText_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("sourceDir");
    QTest::addColumn<int>("blank");
    QTest::addColumn<QString>("quoted");     // a pattern
    QTest::addColumn<QString>("signName");
    const QHash<QString, QString> signs = {{";", "(;)"}, {":", "(:)"}, {",", "(,)"}, {"-", "([—–-])"}, {"_", "()"}};
    const QHash<QString, QString> names = {
        {";", "точка с запятой"}, {":", "двоеточие"}, {",", "запятая"}, {"-", "тире"}, {"_", "не нужен"}};
    for (const auto& [folder, sourceDir] : commentedLessons()) {
        const punctdrill::Lesson lesson = punctdrill::readLesson(folder);
        const QStringList& lines = lesson.test.lines;
        for (const punctdrill::ExerciseBlank& b : lesson.test.blanks) {
            QString after = lines[b.line].mid(b.gapTo).trimmed();
            if (after.isEmpty() && b.line + 1 < lines.size())
                after = lines[b.line + 1].trimmed();
            const QString wordAfter = after.section(QRegularExpression("[^\\w-]", QRegularExpression::UseUnicodePropertiesOption), 0, 0);
            const QString quoted = QRegularExpression::escape(b.wordBefore) + "\\s*" + signs.value(b.key) + "\\s*"
                                 + QRegularExpression::escape(wordAfter);
            QTest::addRow("%s k%d", qPrintable(QDir(folder).dirName()), b.number)
                << folder << sourceDir << b.number << quoted << names.value(b.key);
        }
    }
}

void TestDrillContent::commentText()
{
    QFETCH(QString, folder);
    QFETCH(QString, sourceDir);
    QFETCH(int, blank);
    QFETCH(QString, quoted);
    QFETCH(QString, signName);
    const QString name = QStringLiteral("k%1.txt").arg(blank);
    const QString path = folder + "/text/" + name;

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

    const QString text = core::loadWin1251Text(path);

    // Same text as the readable source.
    QFile source(sourceDir + "/" + name);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QString expected = QString::fromUtf8(source.readAll());
    expected.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (expected.endsWith('\n'))
        expected.chop(1);
    QCOMPARE(text, expected);

    QString joined = text;
    joined.replace('\n', ' ');
    QVERIFY2(joined.contains(QRegularExpression(quoted, QRegularExpression::UseUnicodePropertiesOption)),
             qPrintable(quoted));
    // The first sentence after the quotation names the sign of the key.
    const int verdict = text.indexOf(QRegularExpression(QStringLiteral("Здесь (знак не нужен|нужн)")));
    QVERIFY(verdict > 0);
    const QString verdictSentence = text.mid(verdict, text.indexOf('.', verdict) - verdict);
    QVERIFY2(verdictSentence.contains(signName), qPrintable(verdictSentence));
    // It speaks of the asyndetic compound sentence.
    QVERIFY(text.contains(QStringLiteral("БСП")));
}

void TestDrillContent::commentTellsHowToTypeTheDash_data()
{
    // The dash blanks must say it; any other comment that shows a dash must too.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("blank");
    QTest::addColumn<bool>("dashBlank");
    for (const auto& lesson : commentedLessons()) {
        const QString& folder = lesson.first;
        for (const punctdrill::ExerciseBlank& b : punctdrill::readLesson(folder).test.blanks)
            QTest::addRow("%s k%d", qPrintable(QDir(folder).dirName()), b.number)
                << folder << b.number << (b.key == QLatin1String("-"));
    }
}

void TestDrillContent::commentTellsHowToTypeTheDash()
{
    QFETCH(QString, folder);
    QFETCH(int, blank);
    QFETCH(bool, dashBlank);
    const QString text = core::loadWin1251Text(folder + QStringLiteral("/text/k%1.txt").arg(blank));
    const bool explains = text.contains(QStringLiteral("Тире набирайте знаком «минус» (-)"));
    if (dashBlank || text.contains(QChar(0x2014)))
        QVERIFY(explains);
}

QTEST_GUILESS_MAIN(TestDrillContent)
#include "tst_drillcontent.moc"
