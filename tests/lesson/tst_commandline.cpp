// SPDX-License-Identifier: GPL-3.0-or-later
// The command line both programs share, and what keeps a folder named on it
// from being a lesson folder.
#include "core/commandline.h"
#include "core/lessonfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#ifndef Q_OS_WIN
#include <sys/wait.h>
#include <unistd.h>
#endif

using core::CommandLine;
// Checks the parsing of arguments, the usage and help texts built from them, and the message that
// explains why a given folder cannot serve as a lesson. The parsing and folder cases are tables:
// Qt Test runs a slot ending in _data first, then the slot of the same name once for each row, and
// QFETCH takes the columns by name. The folder cases work on real files in scratch folders that
// are removed when the slot ends. The two declarations here let the action and the optional folder
// travel through such a table as column values.
Q_DECLARE_METATYPE(CommandLine::Action)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void parsed_data()
    {
        using A = CommandLine::Action;
        using Folder = std::optional<QString>;
        // Column names and types must match the QFETCH lines in parsed(); they are looked up at
        // run time, so a mismatch shows only when the test runs.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<A>("action");
        QTest::addColumn<Folder>("folder");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<bool>("mayHoldQtOptions");
        QTest::newRow("nothing: the lesson found") << QStringList{} << A::Run << Folder() << QString() << false;
        QTest::newRow("a folder") << QStringList{"уроки/вариант-2"} << A::Run << Folder("уроки/вариант-2") << QString() << false;
        // An empty argument must give an optional that holds "", which differs from the empty
        // optional of the first row. Merging the two would turn a mistyped folder into a search
        // for the installed lesson.
        QTest::newRow("an empty folder is a folder given")
            << QStringList{""} << A::Run << Folder("") << QString() << false;
        QTest::newRow("a folder after --") << QStringList{"--", "-x"} << A::Run << Folder("-x") << QString() << false;
        QTest::newRow("\"-\" is a name") << QStringList{"-"} << A::Run << Folder("-") << QString() << false;
        QTest::newRow("check") << QStringList{"--check-lesson", "урок"} << A::Check << Folder("урок") << QString() << false;
        QTest::newRow("check, the folder joined by =")
            << QStringList{"--check-lesson=урок"} << A::Check << Folder("урок") << QString() << false;
        QTest::newRow("check of \"-x\"") << QStringList{"--check-lesson", "-x"} << A::Check << Folder("-x") << QString() << false;
        QTest::newRow("check of an empty name")
            << QStringList{"--check-lesson", ""} << A::Check << Folder("") << QString() << false;
        QTest::newRow("check of an empty name, joined by =")
            << QStringList{"--check-lesson="} << A::Check << Folder("") << QString() << false;
        QTest::newRow("--help") << QStringList{"--help"} << A::Help << Folder() << QString() << false;
        QTest::newRow("-h") << QStringList{"-h"} << A::Help << Folder() << QString() << false;
        // Help drops the folder: the expected optional is empty although "урок" was a valid name.
        QTest::newRow("help beside a folder") << QStringList{"урок", "--help"} << A::Help << Folder() << QString() << false;
        QTest::newRow("help before the version") << QStringList{"--version", "-h"} << A::Help << Folder() << QString() << false;
        QTest::newRow("--version") << QStringList{"--version"} << A::Version << Folder() << QString() << false;
        QTest::newRow("-v") << QStringList{"-v"} << A::Version << Folder() << QString() << false;
        QTest::newRow("an unknown option")
            << QStringList{"--foo"} << A::Wrong << Folder() << "неизвестный параметр: --foo" << false;
        // The unknown option comes second and still decides the action, so parsing cannot stop at
        // the first --help.
        QTest::newRow("an unknown option wins over help")
            << QStringList{"--help", "--foo"} << A::Wrong << Folder() << "неизвестный параметр: --foo" << false;
        QTest::newRow("a value to --help")
            << QStringList{"--help=1"} << A::Wrong << Folder() << "неизвестный параметр: --help=1" << false;
        // The action is still Wrong and the problem is still worded; only the flag tells this row
        // from "-x" below. "offscreen" is not reported, because the option before it is the first
        // problem.
        QTest::newRow("one of Qt's own, for the application to take")
            << QStringList{"-platform", "offscreen"} << A::Wrong << Folder() << "неизвестный параметр: -platform" << true;
        // The problem quotes the argument whole, with "=Fusion", while the option is recognised as
        // Qt's without its value.
        QTest::newRow("one of Qt's own, with its value joined")
            << QStringList{"урок", "-style=Fusion"} << A::Wrong << Folder() << "неизвестный параметр: -style=Fusion" << true;
        QTest::newRow("one dash, none of Qt's")
            << QStringList{"-x"} << A::Wrong << Folder() << "неизвестный параметр: -x" << false;
        QTest::newRow("\"--\" ends the options")
            << QStringList{"--", "--help"} << A::Run << Folder("--help") << QString() << false;
        QTest::newRow("check without a folder")
            << QStringList{"--check-lesson"} << A::Wrong << Folder() << "после --check-lesson не указана папка урока" << false;
        // The second name is the one reported, and the first is not kept as the folder.
        QTest::newRow("two folders")
            << QStringList{"а", "б"} << A::Wrong << Folder() << "лишний параметр: б" << false;
        QTest::newRow("check and more")
            << QStringList{"--check-lesson", "а", "б"} << A::Wrong << Folder() << "лишний параметр: б" << false;
        // With a folder already taken, the option itself is the surplus argument, not the "б"
        // after it.
        QTest::newRow("a folder and a check")
            << QStringList{"а", "--check-lesson", "б"} << A::Wrong << Folder() << "лишний параметр: --check-lesson" << false;
        QTest::newRow("the first problem is named")
            << QStringList{"--foo", "--bar"} << A::Wrong << Folder() << "неизвестный параметр: --foo" << false;
    }

    void parsed()
    {
        QFETCH(QStringList, args);
        QFETCH(CommandLine::Action, action);
        QFETCH(std::optional<QString>, folder);
        QFETCH(QString, problem);
        QFETCH(bool, mayHoldQtOptions);
        // The rows hold only what follows the program's name, so an empty list stands for a start
        // without arguments.
        const CommandLine parsed = core::parseCommandLine(args);
        QCOMPARE(parsed.action, action);
        QCOMPARE(parsed.folder, folder);
        QCOMPARE(parsed.problem, problem);
        QCOMPARE(parsed.mayHoldQtOptions, mayHoldQtOptions);
    }

    // A wrong command line names its problem, shows the usage and where to read more.
    void aWrongCommandLineIsExplained()
    {
        const core::ProgramText program{"punctdrill", "1.1", "о программе", "о папке урока\n"};
        // The whole text is compared, including the 15 spaces that set the second usage line under
        // the first, as wide as "использование: ".
        QCOMPARE(core::wrongCommandLineText(program, "неизвестный параметр: --foo"),
                 "punctdrill: неизвестный параметр: --foo\n"
                 "использование: punctdrill [ПАПКА_УРОКА]\n"
                 "               punctdrill --check-lesson ПАПКА_УРОКА\n"
                 "Подробнее: punctdrill --help\n");
        // Only fragments are looked for, so the wording around them may change. The first two come
        // from the program's own texts, the others from the shared list of options.
        const QString help = core::helpText(program);
        for (const char* part : {"о программе", "о папке урока", "--check-lesson ПАПКА_УРОКА", "-h, --help", "-v, --version"})
            QVERIFY2(help.contains(QString::fromUtf8(part)), part);
    }

    void folderProblems_data()
    {
        QTest::addColumn<QString>("name");       // inside a scratch folder, or "" for the empty name
        QTest::addColumn<QString>("expected");   // %1: the full path
        QTest::newRow("a lesson folder") << "урок" << QString();
        QTest::newRow("the empty name") << "" << "Папка урока не указана: вместо её имени пустая строка.";
        QTest::newRow("no such folder") << "нет" << "Папка урока не найдена: %1";
        // The name passes through a real folder and ends at a file, so the message can hint at the
        // folder that should have been named.
        QTest::newRow("a file") << "урок/exercises/test.txt"
                                << "Указан файл, а не папка урока: %1 (в папке урока лежит exercises/test.txt)";
#ifndef Q_OS_WIN
        QTest::newRow("a link to nothing") << "ссылка" << "Папка урока не найдена: %1";
#endif
    }

    void folderProblems()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QTemporaryDir root;
        // The tree is built anew for each row. The marker file stays empty, since only its
        // presence matters here.
        QVERIFY(QDir(root.path()).mkpath("урок/exercises"));
        QFile test(root.filePath("урок/exercises/test.txt"));
        QVERIFY(test.open(QIODevice::WriteOnly));
        test.close();
#ifndef Q_OS_WIN
        // The target "нигде" is never created, so the link exists while what it points to does
        // not.
        QVERIFY(QFile::link(root.filePath("нигде"), root.filePath("ссылка")));
#endif
        const QString path = name.isEmpty() ? QString() : root.filePath(name);
        // Named relative to the current folder, the message still gives the full path.
        const QString current = QDir::currentPath();
        // The current folder belongs to the whole process. It is put back before the comparison,
        // because a failing QCOMPARE returns at once and would leave later tests in a folder about
        // to be deleted.
        QVERIFY(QDir::setCurrent(root.path()));
        const QString problem = lesson::folderProblem(name, "exercises/test.txt");
        QVERIFY(QDir::setCurrent(current));
        // Rows without %1 are compared as they stand, because QString::arg() warns when there is
        // no place to fill. For "нет" the place takes the scratch path followed by "/нет".
        QCOMPARE(problem, expected.contains("%1") ? expected.arg(QDir::toNativeSeparators(path)) : expected);
    }

    // Without the right to open it, as a copy from a stick may come.
    void aFolderThatCannotBeOpened()
    {
#ifdef Q_OS_WIN
        QSKIP("a folder's rights are Unix's here");
#else
        QTemporaryDir root;
        // Others may pass through the scratch folder, not into the lesson.
        QVERIFY(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                       | QFile::ReadOther | QFile::ExeOther));
        const QString folder = root.filePath("урок");
        QVERIFY(QDir().mkpath(folder));
        // Without the execute right the owner cannot reach anything inside the folder, though it
        // still exists and its parent can be listed.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner));
        const QString problem = problemSeenByAnotherUser(folder);
        // The rights return before the comparison, so that even after a failure QTemporaryDir can
        // remove the tree.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(problem, "Папка урока не открывается: " + QDir::toNativeSeparators(folder));
#endif
    }

private:
#ifndef Q_OS_WIN
    // Root opens every folder, so as root the folder is looked at by a child
    // process that has become "nobody"; anyone else looks at it directly.
    static QString problemSeenByAnotherUser(const QString& folder)
    {
        if (geteuid() != 0)
            return lesson::folderProblem(folder, "questions.txt");
        int channel[2];
        // A failure here is returned as if it were the answer; the caller's comparison then fails
        // and prints it.
        if (pipe(channel) != 0)
            return QStringLiteral("pipe failed");
        // The change of user cannot be undone, so it happens in a child and the test process stays
        // root.
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            // The group goes first: once the user is no longer root, the process may not change
            // its group.
            const QByteArray said = (setgid(65534) == 0 && setuid(65534) == 0)
                ? lesson::folderProblem(folder, "questions.txt").toUtf8()
                : QByteArray("could not become nobody");
            const ssize_t written = write(channel[1], said.constData(), size_t(said.size()));
            // _exit() skips the exit handlers and the flushing of buffers copied from the parent,
            // which would otherwise run or print twice.
            _exit(written == said.size() ? 0 : 1);
        }
        // The parent must close its own writing end, or read() would never report the end of the
        // data and the loop below would hang.
        close(channel[1]);
        QByteArray said;
        char buffer[512];
        for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, n);
        close(channel[0]);
        int status = 0;
        // The child is waited for only after the pipe is drained; the other way round, a child
        // blocked on a full pipe and a waiting parent would hold each other up.
        waitpid(child, &status, 0);
        return QString::fromUtf8(said);
    }
#endif
};

// No application object is created, so what is tested here must work without one. The .moc file is
// included below because the Q_OBJECT class lives in a .cpp file.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
