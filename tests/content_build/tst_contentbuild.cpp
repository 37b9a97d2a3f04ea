// SPDX-License-Identifier: GPL-3.0-or-later
// The build tools that turn the teachers' files into the programs' data: a
// broken file stops the build with a message naming the file and the line, and
// nothing is written. (ruletest's questions: tst_questionscheck.)
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QString errors;
    bool wroteOutput = false;
};

// Runs a tool on one input file written from `bytes`; `args` names the input
// "IN" and the output "OUT".
Run runTool(const QString& tool, QStringList args, const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString in = dir.filePath("in.txt");
    const QString out = dir.filePath("out");
    QFile file(in);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    file.close();
    for (QString& a : args)
        a.replace("IN", in).replace("OUT", out);
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(20000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError()), QFile::exists(out)};
}

const QStringList TrainingSet = {"drill", "OUT", "Training=IN:hints:explanations"};
const QStringList TestSet = {"drill", "OUT", "Test=IN"};
const QStringList Encode = {"IN", "OUT"};

} // namespace

class TestContentBuild : public QObject {
    Q_OBJECT
private slots:
    void brokenFileStopsTheBuild_data();
    void brokenFileStopsTheBuild();
    void goodFilesBuild();
};

void TestContentBuild::brokenFileStopsTheBuild_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");   // after "<file>:"
    const QString exercises = QStringLiteral(COMPILE_EXERCISES);
    const QString encode = QStringLiteral(ENCODE_TEXT);

    QTest::newRow("exercise: invalid UTF-8")
        << exercises << TestSet << QByteArray("# комментарий\nРека [;] текла\nу \xff моста\n")
        << "3: error: not valid UTF-8";
    QTest::newRow("exercise: a blank marker without a key")
        << exercises << TestSet << QByteArray("Река [] текла\n") << "1: error: a blank without its sign";
    QTest::newRow("exercise: a key the drill does not know")
        << exercises << TestSet << QByteArray("Река [!] текла\n") << "1: error: [!] is not a sign";
    QTest::newRow("exercise: an em dash for the dash")
        << exercises << TestSet << QByteArray("Река [—] текла\n") << "1: error: write the dash as [-]";
    QTest::newRow("exercise: a marker left open")
        << exercises << TestSet << QByteArray("\nРека [; текла\n") << "2: error: a blank \"[\" without its \"]\"";
    QTest::newRow("exercise: a gap too narrow for the blank")
        << exercises << TestSet << QByteArray("Река[;]текла\n") << "1: error: the gap of blank 1 is 3 spaces";
    QTest::newRow("exercise: a hint for a blank the line lacks")
        << exercises << TrainingSet
        << QByteArray("Река [;] текла\n  1 подсказка: да\n  1 пояснение: да\n  2 подсказка: нет\n")
        << "4: error: a hint for blank 2, but the text line above has no blank 2";
    QTest::newRow("exercise: an explanation before any text")
        << exercises << TrainingSet << QByteArray("  1 пояснение: да\nРека [;] текла\n")
        << "1: error: an explanation for blank 1";
    QTest::newRow("exercise: a blank without its hint")
        << exercises << TrainingSet << QByteArray("Река [;] текла\n  1 пояснение: да\n")
        << "1: error: blank 1 has no hint";
    QTest::newRow("exercise: a text without blanks")
        << exercises << TestSet << QByteArray("Река текла\n") << " error: the text has no blanks";

    QTest::newRow("comment: invalid UTF-8")
        << encode << Encode << QByteArray("Первая строка\nвто\xd0рая\n") << "2:4: encodetext: not valid UTF-8";
    QTest::newRow("comment: a character outside Windows-1251")
        << encode << Encode << QByteArray("Тире — можно,\nа ☺ нельзя\n")
        << "2:3: encodetext: character ☺ (U+263A) cannot be written in Windows-1251";
}

void TestContentBuild::brokenFileStopsTheBuild()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const Run run = runTool(tool, args, bytes);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains("in.txt:" + message), qPrintable(run.errors));
    QVERIFY(!run.wroteOutput);
}

// A well-formed file builds, blanks becoming gaps of spaces in the shown line.
void TestContentBuild::goodFilesBuild()
{
    const Run drill = runTool(COMPILE_EXERCISES, TrainingSet,
                              "# комментарий\nКуст цветёт|\nи гудит[,] бабочки порхают[-]\n"
                              "  1 подсказка: Основы?\n  1 пояснение: Перечисление.\n"
                              "  2 hint: Причина?\n  2 explanation: Вывод.\n");
    QCOMPARE(drill.exitCode, 0);
    QVERIFY(drill.wroteOutput);
    const Run comment = runTool(ENCODE_TEXT, Encode, "«Тире» — №1\r\nвторая\r");
    QCOMPARE(comment.exitCode, 0);
    QVERIFY(comment.errors.isEmpty());
}

QTEST_APPLESS_MAIN(TestContentBuild)
#include "tst_contentbuild.moc"
