// SPDX-License-Identifier: GPL-3.0-or-later
// The build and the teacher check ruletest's questions with the program itself
// (`ruletest --check-lesson DIR`): every problem as "file:line: message" on
// standard error, exit status 0 only for a sound lesson, no display needed.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The default -1 marks a run that gave no result: the questions could not be written, or the
// program did not start or finish in time. No test expects a negative code, so such a run fails at
// the exit code comparison.
struct Run {
    int exitCode = -1;
    QString out;
    QString errors;
};

// Blocks until the program ends, then reads both channels, which QProcess has buffered meanwhile.
Run ruletest(const QStringList& args)
{
    QProcess process;
    // No display at all: the check must not need one.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    // A platform such as offscreen, inherited from the test's own environment, would hide a need
    // for a display.
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(RULETEST), args);
    if (!process.waitForFinished(60000))
        return {};
    // exitCode() means something only after a normal exit, so a crash becomes -2.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Checks a lesson folder whose questions.txt holds `bytes`.
Run check(const QByteArray& bytes, QString* file)
{
    // One folder serves every call and is removed when the test program ends. Opening the file
    // write-only truncates it, so nothing of an earlier row is left.
    static QTemporaryDir dir;
    *file = dir.filePath("questions.txt");
    QFile out(*file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return {};
    // Closing flushes buffered bytes; the child process must find the whole file on disk.
    out.close();
    return ruletest({"--check-lesson", dir.path()});
}

} // namespace

class TestQuestionsCheck : public QObject {
    Q_OBJECT
private slots:
    void brokenQuestions_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("messages");   // each after "<file>:"
        QTest::newRow("invalid UTF-8") << QByteArray("1. Вопрос\n  + да\xc3\n")
                                       << QStringList{"2: строка не в кодировке UTF-8"};
        QTest::newRow("an option before the first question")
            << QByteArray("  + да\n1. Вопрос\n  + а\n  - б\n")
            << QStringList{"1: вариант ответа стоит до первого вопроса"};
        QTest::newRow("one option")
            << QByteArray("1. Вопрос\n  + а\n") << QStringList{"1: у вопроса вариантов ответа: 1"};
        QTest::newRow("no correct option")
            << QByteArray("1. Вопрос\n  - а\n  - б\n  - в\n  - г\n")
            << QStringList{"1: у вопроса нет верного варианта"};
        QTest::newRow("every problem, each on its line")
            << QByteArray("1. Вопрос\n  - а\n  - б\n2. Ещё\n  ? в\n  + г\n  - д\n")
            << QStringList{"1: у вопроса нет верного варианта", "5: вариант ответа начинается"};
        // No single line is at fault, so the message has no number: the leading space follows the
        // colon after the file name.
        QTest::newRow("a file of nothing but comments")
            << QByteArray("# пусто\n") << QStringList{" в файле нет ни одного вопроса"};
    }

    void brokenQuestions()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, messages);
        QString file;
        const Run run = check(bytes, &file);
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        // Without trimming, the final line break would add an empty element to the split.
        const QStringList lines = run.errors.trimmed().split(u'\n');
        // Catches surplus messages as well as absent ones, and keeps lines[i] below within range.
        QCOMPARE(lines.size(), messages.size());
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY2(lines[i].startsWith(file + ":" + messages[i]), qPrintable(run.errors));
    }

    // Three options, or five, are a lesson too.
    void soundQuestions()
    {
        QString file;
        // Question 1 also has two correct options out of three, which is allowed.
        const Run run = check("1. Вопрос\n  + а\n  - б\n  + в\n2. Ещё\n  - а\n  + б\n  - в\n  - г\n  - д\n",
                              &file);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
        QCOMPARE(run.out, "урок в порядке: " + QFileInfo(file).path() + "\n");
    }

    void missingFolder()
    {
        const Run run = ruletest({"--check-lesson", "/nonexistent/урок"});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.errors, "ruletest: Папка урока не найдена: /nonexistent/урок\n");
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");   // on standard output for 0, else on standard error
        QTest::newRow("help") << QStringList{"--help"} << 0 << "использование: ruletest [ПАПКА_УРОКА]";
        QTest::newRow("an unknown option") << QStringList{"--verbose"} << 2 << "ruletest: неизвестный параметр: --verbose";
        // The first name is taken as the lesson folder, so the complaint names the second.
        QTest::newRow("two folders") << QStringList{"а", "б"} << 2 << "ruletest: лишний параметр: б";
        QTest::newRow("check without its folder") << QStringList{"--check-lesson"} << 2
                                                  << "ruletest: после --check-lesson не указана папка урока";
    }

    // Usage and help need no display either.
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        const Run run = ruletest(args);
        QCOMPARE(run.exitCode, exitCode);
        // Only a part has to match, so further lines such as the usage may surround it.
        QVERIFY2((exitCode == 0 ? run.out : run.errors).contains(said), qPrintable(run.out + run.errors));
    }
};

// No application object is created here; QProcess's waitForFinished() works without an event loop.
QTEST_APPLESS_MAIN(TestQuestionsCheck)
#include "tst_questionscheck.moc"
