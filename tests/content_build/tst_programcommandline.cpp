// SPDX-License-Identifier: GPL-3.0-or-later
// Both programs' command lines as a teacher or an admin types them: help,
// version and a wrong command line answered without a display, in Russian;
// a folder that is no lesson folder refused in the same words by the check and
// by the program started on it.
#include "files.h"
#include "hangbound.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QString out, err;
};

// No display at all: what is asked here must not need one.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    return env;
}

// Runs the program to its end in its own run folder, which holds a sound
// lesson: a name taken for "here" would find one.
Run runToEnd(const QString& program, const QStringList& args)
{
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.setWorkingDirectory(QFileInfo(program).path());
    process.start(program, args);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Starts the program as a pupil's desktop would, on the offscreen platform,
// and gives the first line it writes to standard error under its name; ends
// it then, since its report waits in a message box.
QString firstReport(const QString& program, const QString& name, const QStringList& args)
{
    const Watchdog watchdog("waiting for the report of " + name.toUtf8());
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QFileInfo(program).path());
    process.setReadChannel(QProcess::StandardError);
    process.start(program, args);
    QString said;
    for (;;) {
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine());
            if (line.startsWith(name + ": "))
                said = line;
        }
        if (!said.isEmpty() || !process.waitForReadyRead(-1))
            break;
    }
    process.kill();
    process.waitForFinished(-1);
    return said;
}

QString programFile(const QString& name)
{
    return name == "punctdrill" ? QStringLiteral(PUNCTDRILL) : QStringLiteral(RULETEST);
}

} // namespace

class TestProgramCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answeredWithoutADisplay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("said");   // each a line of standard output for 0, else of standard error
        const QString version = QStringLiteral(PROGRAM_VERSION);
        for (const QString name : {"punctdrill", "ruletest"}) {
            const QString usage = "использование: " + name + " [ПАПКА_УРОКА]";
            const auto row = [&name](const char* what) -> QTestData& { return QTest::addRow("%s: %s", qPrintable(name), what); };
            row("--version") << name << QStringList{"--version"} << 0 << QStringList{name + " " + version};
            row("-v") << name << QStringList{"-v"} << 0 << QStringList{name + " " + version};
            row("-h") << name << QStringList{"-h"} << 0
                      << QStringList{usage, "  -h, --help                  показать эту справку",
                                     "  -v, --version               показать версию программы"};
            row("an unknown option") << name << QStringList{"--foo"} << 2
                                     << QStringList{name + ": неизвестный параметр: --foo", usage,
                                                    "Подробнее: " + name + " --help"};
            row("an unknown option of one dash") << name << QStringList{"-x"} << 2
                                                 << QStringList{name + ": неизвестный параметр: -x"};
            // Qt's own options are still taken, and the rest is understood.
            row("Qt's options, then the version") << name << QStringList{"-platform", "offscreen", "--version"} << 0
                                                  << QStringList{name + " " + version};
            row("Qt's options, then an unknown one") << name << QStringList{"-platform", "offscreen", "--foo"} << 2
                                                     << QStringList{name + ": неизвестный параметр: --foo"};
            row("a control character in the option") << name << QStringList{"--\x1b[2J"} << 2
                                                      << QStringList{name + ": неизвестный параметр: --<U+001B>[2J"};
        }
    }

    void answeredWithoutADisplay()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QStringList, said);
        const Run run = runToEnd(programFile(name), args);
        QCOMPARE(run.exitCode, exitCode);
        const QStringList lines = (exitCode == 0 ? run.out : run.err).split(u'\n');
        for (const QString& line : said)
            QVERIFY2(lines.contains(line), qPrintable(run.out + run.err));
        if (exitCode != 0)
            QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
    }

    void notALessonFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");     // "FILE": a file of the scratch folder
        QTest::addColumn<QString>("problem");    // the start of the message
        for (const QString name : {"punctdrill", "ruletest"}) {
            const auto row = [&name](const char* what) -> QTestData& { return QTest::addRow("%s: %s", qPrintable(name), what); };
            row("a file") << name << "FILE" << "Указан файл, а не папка урока: ";
            row("no such folder") << name << "/nonexistent/урок" << "Папка урока не найдена: /nonexistent/урок";
            row("the empty name") << name << "" << "Папка урока не указана";
        }
    }

    // One message, the same from the check and from the program, and never
    // "урок в порядке".
    void notALessonFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QFETCH(QString, problem);
        QTemporaryDir scratch;
        if (folder == "FILE") {
            folder = scratch.filePath("урок.txt");
            QVERIFY(testsupport::writeFile(folder, "1. Вопрос\n  + да\n  - нет\n"));
            problem += folder;
        }
        const Run check = runToEnd(programFile(name), {"--check-lesson", folder});
        QCOMPARE(check.exitCode, 1);
        QCOMPARE(check.out, QString());
        QVERIFY2(check.err.startsWith(name + ": " + problem), qPrintable(check.err));
        QCOMPARE(check.err.count(u'\n'), 1);
        QCOMPARE(firstReport(programFile(name), name, {folder}), check.err);
    }
};

QTEST_APPLESS_MAIN(TestProgramCommandLine)
#include "tst_programcommandline.moc"
