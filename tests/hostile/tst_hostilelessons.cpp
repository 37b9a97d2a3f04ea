// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile lesson folders (hostileinputs.h): each is read and its report shown
// in the program's message box, and checked by the program from a terminal.
// The report names the real problem at its file and line, and only that; it
// fits on the screen; nothing raw reaches the terminal.
#include "hostileinputs.h"
#include "files.h"
#include "testmain.h"

#include "core/errorchannel.h"
#include "core/safetext.h"
#include "widgets/errorbox.h"
#include "model/exercisefile.h"
#include "ruletest/windows/program.h"
#include "ruletest/windows/questionlist.h"
#include "ruletest/windows/questionwindow.h"
#include "widgets/label.h"
#include "widgets/wrapcheckbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <sys/wait.h>

namespace {

struct Expected {
    QString report;   // in the message box; empty: no report at all
    QString check;    // in what --check-lesson prints
    int exitCode;
    int problems;     // lines of the check's problems; -1: not counted
};

// What each hostile lesson must give.
Expected expectedFor(const QString& name)
{
    static const QHash<QString, Expected> expected = {
        {"combining-marks-in-unknown-signs",
         {"exercises/test.txt:1: [,\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301…] — такого знака",
          "exercises/control.txt:1: [,", 1, 3}},
        // How many problems the box shows before the last line depends on the
        // system font and the screen; that last line is always there.
        {"150-problems", {"ошибок: весь список выводит проверка урока (ключ --check-lesson)", "exercises/control.txt:51: ", 1, 150}},
        {"stray-bracket-in-training", {"exercises/training.txt:1: «]» без своей «[»", "exercises/training.txt:1: «]»", 1, 1}},
        {"percent-signs-in-the-folder-name",
         {"урок %1 %2 %3/exercises/test.txt:1: [!] — такого знака", "урок %1 %2 %3/exercises/test.txt:1: [!]", 1, 1}},
        {"c1-control-and-bidi-override",
         {"exercises/test.txt:1: в строке управляющий символ <U+009B>", "test.txt:1: в строке управляющий символ <U+009B>",
          1, 1}},
        {"bands-9999", {"exercises/test.txt:1: пропусков в тексте: 1; числа ошибок", "test.txt:1: пропусков", 1, 1}},
        {"bands-beyond-the-set", {"exercises/control.txt:1: пропусков в тексте: 10;", "control.txt:1: пропусков", 1, 1}},
        {"bands-in-fullwidth-digits", {"exercises/test.txt:1: строка с «@» задаёт оценки так", "test.txt:1: строка с «@»", 1, 1}},
        {"folder-name-not-utf-8", {{}, "не в кодировке системы (UTF-8)", 1, 1}},
        {"escape-sequences-in-the-folder-name", {{}, "урок <U+001B>]0;чужой заголовок<U+0007> <U+001B>[2J", 0, 0}},
        {"path-of-4080-characters", {{}, "урок в порядке: ", 0, 0}},
    };
    return expected.value(name, {QStringLiteral("?"), QStringLiteral("?"), -1, -1});
}

// Runs program with raw byte arguments (no text decoding on the way) in `where`:
// its exit status, standard output and standard error.
struct Run {
    int exitCode = -1;
    QByteArray out, err;
};

Run runRaw(const QByteArray& program, const QList<QByteArray>& args, const QByteArray& where = {})
{
    QTemporaryDir logs;
    const QByteArray out = QFile::encodeName(logs.filePath("out")), err = QFile::encodeName(logs.filePath("err"));
    QByteArray command = "cd '" + (where.isEmpty() ? QByteArray(".") : where) + "' && '" + program + "'";
    for (const QByteArray& a : args)
        command += " '" + a + "'";
    command += " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.constData());
    Run run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    QFile o(QString::fromUtf8(out)), e(QString::fromUtf8(err));
    if (o.open(QIODevice::ReadOnly))
        run.out = o.readAll();
    if (e.open(QIODevice::ReadOnly))
        run.err = e.readAll();
    return run;
}

// No byte that steers a terminal: C0 controls but tab and line feed, DEL,
// and C1 controls as UTF-8 writes them.
bool terminalSafe(const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = uchar(bytes[i]);
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F)
            return false;
        if (c == 0xC2 && i + 1 < bytes.size() && uchar(bytes[i + 1]) >= 0x80 && uchar(bytes[i + 1]) <= 0x9F)
            return false;
    }
    return true;
}

struct ShownReport {
    bool shown = false;
    QString text;
    QRect frame, screen;
};

} // namespace

class TestHostileLessons : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        widgets::installErrorBox(QStringLiteral("Знаки препинания в БСП"));
        core::setErrorReporter({});
    }

    void reportedInTheWindow_data();
    void reportedInTheWindow();
    void checkedFromATerminal_data();
    void checkedFromATerminal();
    void aRelativeFolderIsMadeAbsolute();
    void anyReportFitsOnTheScreen();
    void ruletestBreaksLongClusters_data();
    void ruletestBreaksLongClusters();
};

void TestHostileLessons::reportedInTheWindow_data()
{
    QTest::addColumn<int>("index");
    const QList<hostile::LessonInput> inputs = hostile::lessonInputs();
    for (int i = 0; i < inputs.size(); ++i)
        if (QString::fromUtf8(inputs[i].folderName).toUtf8() == inputs[i].folderName)   // text, as a window gets it
            QTest::newRow(qPrintable(inputs[i].name)) << i;
}

void TestHostileLessons::reportedInTheWindow()
{
    QFETCH(int, index);
    const hostile::LessonInput input = hostile::lessonInputs().at(index);
    const Expected expected = expectedFor(input.name);
    const hostile::LessonRoot root;
    const QByteArray folder = root.folderFor(input);
    QVERIFY(hostile::writeLesson(folder, input));

    ShownReport report;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&report] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Without the invisible break points that let long names wrap.
            report = {true, box->text().remove(QChar(0x200B)), box->frameGeometry(),
                      box->screen()->availableGeometry()};
            box->accept();
        }
    });
    poll.start(10);
    const std::optional<punctdrill::Lesson> lesson = punctdrill::openLesson(QString::fromUtf8(folder));
    if (lesson)   // as the program goes on once its window is drawn
        punctdrill::reportFileProblems(QString::fromUtf8(folder), *lesson);
    const bool opened = lesson.has_value();
    poll.stop();

    QCOMPARE(opened, expected.report.isEmpty());
    QCOMPARE(report.shown, !expected.report.isEmpty());
    if (!report.shown)
        return;
    QVERIFY2(report.text.contains(expected.report), qPrintable(report.text));
    QVERIFY2(report.screen.contains(report.frame), qPrintable(QStringLiteral("%1 px tall, %2 wide at %3,%4 on %5 x %6").arg(report.frame.height()).arg(report.frame.width()).arg(report.frame.x()).arg(report.frame.y()).arg(report.screen.width()).arg(report.screen.height())));
    int cluster = 0;
    for (QChar c : report.text) {
        cluster = c.isMark() ? cluster + 1 : 0;
        QVERIFY(cluster < core::LongCluster);
        QVERIFY(c == u'\n' || !core::isHiddenControl(c.unicode()));
    }
}

void TestHostileLessons::checkedFromATerminal_data()
{
    QTest::addColumn<int>("index");
    const QList<hostile::LessonInput> inputs = hostile::lessonInputs();
    for (int i = 0; i < inputs.size(); ++i)
        QTest::newRow(qPrintable(inputs[i].name)) << i;
}

// The check names the real problems and no others, and writes nothing raw.
void TestHostileLessons::checkedFromATerminal()
{
    QFETCH(int, index);
    const hostile::LessonInput input = hostile::lessonInputs().at(index);
    const Expected expected = expectedFor(input.name);
    const hostile::LessonRoot root;
    const QByteArray folder = root.folderFor(input);
    QVERIFY(hostile::writeLesson(folder, input));

    const Run run = runRaw(PUNCTDRILL, {"--check-lesson", folder});
    const QString printed = QString::fromUtf8(run.out + run.err);
    QCOMPARE(run.exitCode, expected.exitCode);
    QVERIFY2(printed.contains(expected.check), qPrintable(printed));
    QVERIFY(terminalSafe(run.out + run.err));
    if (expected.problems > 0)
        QCOMPARE(run.err.count('\n'), expected.problems);
}

// Run from the folder above it, "-x" is the lesson in ./-x, named by its whole path.
void TestHostileLessons::aRelativeFolderIsMadeAbsolute()
{
    const QTemporaryDir root;
    QVERIFY(hostile::writeLesson(QFile::encodeName(root.filePath("-x")), {}));
    const Run run = runRaw(PUNCTDRILL, {"--check-lesson", "-x"}, QFile::encodeName(root.path()));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QString::fromUtf8(run.out), QStringLiteral("урок в порядке: %1\n").arg(root.filePath("-x")));

    QVERIFY(testsupport::writeFile(root.filePath("-x/questions.txt"), "Вопрос\n  + да\n  - нет\xc2\x85\n"));
    const Run questions = runRaw(RULETEST, {"--check-lesson", "-x"}, QFile::encodeName(root.path()));
    QCOMPARE(questions.exitCode, 1);
    QCOMPARE(QString::fromUtf8(questions.err),
             root.filePath("-x/questions.txt") + QStringLiteral(":3: в строке управляющий символ <U+0085>: "
                                                                "на экране его не видно, уберите его\n"));
}

// Whatever a report holds (here: a file name of escape sequences, a heap of
// marks and two hundred long lines), the box shows it safely and on the screen.
void TestHostileLessons::anyReportFitsOnTheScreen()
{
    const QString name = QStringLiteral("/tmp/урок\x1b[2J\u202eтxт") + QString(2000, QChar(0x0301));
    QString message = QStringLiteral("Не удаётся прочитать файл \"%1\": файл не найден.").arg(name);
    for (int i = 0; i < 200; ++i)
        message += u'\n' + QString(500, u'ж');
    ShownReport report;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&report] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Without the invisible break points that let long names wrap.
            report = {true, box->text().remove(QChar(0x200B)), box->frameGeometry(),
                      box->screen()->availableGeometry()};
            box->accept();
        }
    });
    poll.start(10);
    core::reportError(message);
    poll.stop();
    QVERIFY(report.shown);
    QVERIFY2(report.screen.contains(report.frame), qPrintable(QStringLiteral("%1 px tall, %2 wide at %3,%4 on %5 x %6").arg(report.frame.height()).arg(report.frame.width()).arg(report.frame.x()).arg(report.frame.y()).arg(report.screen.width()).arg(report.screen.height())));
    QVERIFY2(report.text.startsWith(QStringLiteral("Не удаётся прочитать файл \"/tmp/урок<U+001B>[2J<U+202E>тxт")),
             qPrintable(report.text.left(100)));
    QVERIFY(report.text.endsWith(u'…'));
    int cluster = 0;
    for (QChar c : report.text) {
        cluster = c.isMark() ? cluster + 1 : 0;
        QVERIFY(cluster < core::LongCluster);
    }
}

void TestHostileLessons::ruletestBreaksLongClusters_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shownAsWritten");
    for (const hostile::Input& input : hostile::questionInputs())
        QTest::newRow(qPrintable(input.name)) << input.bytes << input.name.startsWith(u"stressed");
}

// A lesson of heaps of marks is accepted and shown: each heap goes on over
// dotted circles, as short clusters, a long run without blanks may break, and
// nothing of the lesson's text is lost. A stress mark on every letter stays as
// written.
void TestHostileLessons::ruletestBreaksLongClusters()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shownAsWritten);
    const QTemporaryDir folder;
    QVERIFY(testsupport::writeFile(folder.filePath(QString::fromLatin1(ruletest::QuestionFileName)), bytes));
    const auto questions = ruletest::openLesson(folder.path());
    QVERIFY(questions.has_value());
    ruletest::Program program(*questions);
    program.start();
    const ruletest::QuestionList* list = program.questionWindow()->questionList();

    auto check = [shownAsWritten](const QString& shown, const QString& written) {
        int cluster = 0;
        for (QChar c : shown) {
            cluster = c.isMark() ? cluster + 1 : 0;
            if (cluster >= core::LongCluster)
                return false;
        }
        if (shownAsWritten)
            return shown == written;
        return QString(shown).remove(QChar(0x25CC)).remove(QChar(0x200B)) == written;
    };
    int n = 0;
    for (qsizetype q = 0; q < questions->questions.size(); ++q) {
        const ruletest::Question& question = questions->questions[q];
        QVERIFY2(check(list->question(int(q))->caption(), question.text), qPrintable(question.text.left(8)));
        for (const ruletest::AnswerOption& option : question.options) {
            QVERIFY2(check(list->option(n)->text(), option.text), qPrintable(option.text.left(8)));
            ++n;
        }
    }
    QCOMPARE(n, list->optionCount());
}

WINDOW_TEST_MAIN(TestHostileLessons)
#include "tst_hostilelessons.moc"
