// SPDX-License-Identifier: GPL-3.0-or-later
// The build tools that turn the teachers' files into the programs' data, and
// the drill's lesson check that the build runs: a broken file stops the build
// with a message naming the file and the line, and nothing is written.
// (ruletest's questions: tst_questionscheck.)
#include "files.h"
#include "lessonframe.h"
#include <QDir>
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

// A sound lesson of one blank per set, with one of its exercise files
// (exercises/<file>) replaced by `bytes`, the files `without` left out and the
// files `extra` added, checked as the build checks it.
Run checkLesson(const QString& file, const QByteArray& bytes, const QStringList& without = {},
                const QList<std::pair<QString, QByteArray>>& extra = {})
{
    QTemporaryDir dir;
    const QList<std::pair<QString, QByteArray>> files = {
        {"exercises/test.txt", "Река [;] текла\n"},
        {"exercises/training.txt", "Река [;] текла\n  1 подсказка: да\n  1 пояснение: да\n"},
        {"exercises/control.txt", "Река [;] текла\n  2 пояснение: да\n"},
        {"text/k1.txt", "Комментарий"},
        {"img/1.bmp", "BM"},
    };
    for (const auto& [name, content] : files)
        if (!without.contains(name) && !testsupport::writeFile(dir.filePath(name), name == "exercises/" + file ? bytes : content))
            return {};
    for (const auto& [name, content] : testsupport::lessonFrame() + extra)
        if (!without.contains(name) && !testsupport::writeFile(dir.filePath(name), content))
            return {};
    QProcess process;
    process.start(PUNCTDRILL, {"--check-lesson", dir.path()});
    if (!process.waitForFinished(20000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError()),
            !process.readAllStandardOutput().isEmpty()};
}

const QStringList Encode = {"IN", "OUT"};

} // namespace

class TestContentBuild : public QObject {
    Q_OBJECT
private slots:
    void brokenLessonFailsItsCheck_data();
    void brokenLessonFailsItsCheck();
    void everyProblemOfALessonIsListed();
    void commandLine_data();
    void commandLine();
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
    const QString encode = QStringLiteral(ENCODE_TEXT);

    QTest::newRow("comment: invalid UTF-8")
        << encode << Encode << QByteArray("Первая строка\nвто\xd0рая\n") << "2:4: encodetext: not valid UTF-8";
    QTest::newRow("comment: a character outside Windows-1251")
        << encode << Encode << QByteArray("Тире — можно,\nа ☺ нельзя\n")
        << "2:3: encodetext: character ☺ (U+263A) cannot be written in Windows-1251";
}

void TestContentBuild::brokenLessonFailsItsCheck_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");   // after "<file>:"

    QTest::newRow("invalid UTF-8")
        << "test.txt" << QByteArray("# комментарий\nРека [;] текла\nу \xff моста\n") << "3: строка не в кодировке UTF-8";
    QTest::newRow("a blank marker without a key")
        << "test.txt" << QByteArray("Река [] текла\n") << "1: пропуск без знака";
    QTest::newRow("a key the drill does not know")
        << "test.txt" << QByteArray("Река [!] текла\n") << "1: [!] — такого знака упражнение не знает";
    QTest::newRow("an em dash for the dash")
        << "test.txt" << QByteArray("Река [—] текла\n") << "1: тире пишется как [-]";
    QTest::newRow("a marker left open")
        << "test.txt" << QByteArray("\nРека [; текла\n") << "2: пропуск «[» без своей «]»";
    QTest::newRow("a bracket closed without opening")
        << "test.txt" << QByteArray("Река ;] текла\n") << "1: «]» без своей «[»";
    QTest::newRow("a gap too narrow for the blank")
        << "test.txt" << QByteArray("Река[;]текла\n") << "1: промежуток под пропуск 1 шириной 3 пробела";
    QTest::newRow("two blanks in one gap")
        << "test.txt" << QByteArray("Река [;] [,] текла\n") << "1: пропуски 1 и 2 стоят в одном промежутке";
    QTest::newRow("a blank with no word before it")
        << "test.txt" << QByteArray("[;] текла\n") << "1: перед пропуском 1 нет слова";
    QTest::newRow("a hint for a blank the line lacks")
        << "training.txt"
        << QByteArray("Река [;] текла\n  1 подсказка: да\n  1 пояснение: да\n  2 подсказка: нет\n")
        << "4: подсказка к пропуску 2, но в строке текста выше нет пропуска 2";
    QTest::newRow("an explanation before any text")
        << "training.txt" << QByteArray("  1 пояснение: да\nРека [;] текла\n")
        << "1: пояснение к пропуску 1";
    QTest::newRow("a blank without its hint")
        << "training.txt" << QByteArray("Река [;] текла\n  1 пояснение: да\n")
        << "1: у пропуска 1 нет подсказки";
    QTest::newRow("a second explanation")
        << "control.txt" << QByteArray("Река [;] текла\n  2 пояснение: да\n  2 пояснение: нет\n")
        << "3: у пропуска 2 второе пояснение";
    QTest::newRow("a hint in the control text")
        << "control.txt" << QByteArray("Река [;] текла\n  2 пояснение: да\n  2 подсказка: нет\n")
        << "3: у пропусков этого текста не бывает подсказок";
    QTest::newRow("control blanks numbered from 1")
        << "control.txt" << QByteArray("Река [;] текла\n  1 пояснение: да\n")
        << "2: пояснение к пропуску 1: пропуски контрольного задания продолжают номера тренировочного и "
           "начинаются с 2, так что этот пропуск — номер 2";
    QTest::newRow("an indented line of another kind")
        << "control.txt" << QByteArray("Река [;] текла\n  пояснение: да\n")
        << "2: строка с отступом должна быть такой";
    QTest::newRow("a text without blanks")
        << "test.txt" << QByteArray("Река текла\n") << " в тексте нет ни одного пропуска";
    QTest::newRow("a file of comments only")
        << "test.txt" << QByteArray("# Река текла\n") << " в файле нет ни одной строки текста";
    QTest::newRow("bands that fall")
        << "test.txt" << QByteArray("@оценки: 0 3 2\nРека [;] текла\n") << "1: числа ошибок для «5», «4» и «3» не должны убывать";
    QTest::newRow("bands of the training text")
        << "training.txt" << QByteArray("@оценки: 0 0 1\nРека [;] текла\n  1 подсказка: да\n  1 пояснение: да\n")
        << "1: тренировочные задания не оцениваются";
    QTest::newRow("a malformed bands line")
        << "test.txt" << QByteArray("@оценки: 0, 2\nРека [;] текла\n") << "1: строка с «@» задаёт оценки так";
    QTest::newRow("a line of a megabyte")
        << "test.txt" << QByteArray("Река [;] ") + QByteArray(1000 * 1000 - 20, 'a') << "1: строка длиннее 2000 знаков";
    QTest::newRow("ten thousand blanks")
        << "test.txt" << QByteArray("Река [;] ").repeated(100).append('\n').repeated(100)
        << "3: больше 200 пропусков";
}

// Every broken case is refused with its file and line; nothing is printed on
// standard output, and the exit status is 1.
void TestContentBuild::brokenLessonFailsItsCheck()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const Run run = checkLesson(file, bytes);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains("exercises/" + file + ":" + message), qPrintable(run.errors));
    QVERIFY(!run.wroteOutput);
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
    const Run drill = checkLesson("training.txt",
                                  "# комментарий\nКуст цветёт|\nи гудит[,] бабочки порхают[-]\n"
                                  "  1 подсказка: Основы?\n  1 пояснение: Перечисление.\n"
                                  "  2 hint: Причина?\n  2 explanation: Вывод.\n");
    QCOMPARE(drill.exitCode, 1);   // the control blanks now go on from 3
    QVERIFY2(drill.errors.contains("control.txt:1: у пропуска 3 нет пояснения"), qPrintable(drill.errors));
    const Run sound = checkLesson("test.txt", "@оценки: 0 0 1\r\nРека [;] текла\r\n");
    QCOMPARE(sound.exitCode, 0);
    QVERIFY(sound.errors.isEmpty());
    QVERIFY(sound.wroteOutput);
    // The table of the blanks' rules that the sources keep beside a lesson is
    // no file of the program's: a folder holding it checks sound all the same.
    const Run withTable = checkLesson("test.txt", "Река [;] текла\n", {},
                                      {{"blankrules.txt", "тест 1 точка с запятой\nне строка таблицы\n"}});
    QCOMPARE(withTable.exitCode, 0);
    QVERIFY2(withTable.errors.isEmpty(), qPrintable(withTable.errors));
    const Run comment = runTool(ENCODE_TEXT, Encode, "«Тире» — №1\r\nвторая\r");
    QCOMPARE(comment.exitCode, 0);
    QVERIFY(comment.errors.isEmpty());
}

// A check lists the problems of all three files, and more than one of a file.
void TestContentBuild::everyProblemOfALessonIsListed()
{
    const Run run = checkLesson("training.txt", "Река [;] текла\n  1 подсказка:\n  1 пояснение: да\n  1 совет: нет\n");
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains("training.txt:2: подсказка к пропуску 1 пуста"), qPrintable(run.errors));
    QVERIFY2(run.errors.contains("training.txt:4: строка с отступом"), qPrintable(run.errors));
    QVERIFY2(run.errors.contains("training.txt:1: у пропуска 1 нет подсказки"), qPrintable(run.errors));

    // A test blank without its comment file is a problem of the lesson too.
    const Run noComment = checkLesson("test.txt", "Река [;] текла [,] дальше\n");
    QCOMPARE(noComment.exitCode, 1);
    QVERIFY2(noComment.errors.contains("text/k2.txt: нет комментария к пропуску 2"), qPrintable(noComment.errors));
    // So is a line the pupil would see cut, too wide for its window.
    const Run wide = checkLesson("test.txt", "Река [;] текла\n" + QByteArray("Река текла ").repeated(12) + "\n");
    QCOMPARE(wide.exitCode, 1);
    QVERIFY2(wide.errors.contains("exercises/test.txt:2: строка шире окна"), qPrintable(wide.errors));
    // So is a training blank without the picture of its number.
    const Run noPicture = checkLesson("test.txt", "Река [;] текла\n", {"img/1.bmp"});
    QCOMPARE(noPicture.exitCode, 1);
    QVERIFY2(noPicture.errors.contains("img/1.bmp: нет картинки с номером тренировочного пропуска 1 "
                                       "(рисунок BMP 57 × 57 точек с этим номером)"),
             qPrintable(noPicture.errors));
}

// Only "--help", "--check-lesson DIR" or one folder; anything else is refused
// with the usage before any window could open.
void TestContentBuild::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");   // on standard output for 0, else on standard error
    QTest::newRow("help") << QStringList{"--help"} << 0 << "использование: punctdrill [ПАПКА_УРОКА]";
    QTest::newRow("check without a folder") << QStringList{"--check-lesson"} << 2
                                            << "punctdrill: после --check-lesson не указана папка урока";
    QTest::newRow("an unknown option") << QStringList{"--lesson"} << 2 << "punctdrill: неизвестный параметр: --lesson";
    QTest::newRow("two folders") << QStringList{"a", "b"} << 2 << "punctdrill: лишний параметр: b";
    QTest::newRow("a check of a folder that is none") << QStringList{"--check-lesson", "/nonexistent"} << 1
                                                      << "punctdrill: Папка урока не найдена: /nonexistent";
}

void TestContentBuild::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QProcess process;
    process.start(PUNCTDRILL, args);
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), exitCode);
    const QString out = QString::fromUtf8(exitCode == 0 ? process.readAllStandardOutput()
                                                        : process.readAllStandardError());
    QVERIFY2(out.contains(said), qPrintable(out));
}

QTEST_APPLESS_MAIN(TestContentBuild)
#include "tst_contentbuild.moc"
