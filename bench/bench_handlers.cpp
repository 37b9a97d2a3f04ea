// SPDX-License-Identifier: GPL-3.0-or-later
// How long each check handler takes, from the click or Enter that starts it to
// its end (the repaint it asks for comes later), and how long start-up takes to
// read and check the lesson. Run from punctdrill's run folder so that the real
// lesson and pictures are read. Not a test: `make bench` runs it.
//
// A check disables its button; each round enables it again, as the
// measurement needs the whole check every time.
//
// The hostile* functions time what a hostile file costs: a help topic shown by
// F1 or in the help window, a comment shown, every picture place holding a
// bomb. Each prints one more line, read by benchrun:
//   "function","tag","ProcessorMilliseconds",<processor ms>,<peak resident MB more>
#include "windows/commentwindow.h"
#include "model/drillmodel.h"
#include "model/exercisefile.h"
#include "windows/lessontext.h"
#include "windows/testwindow.h"
#include "windows/workonerrorswindow.h"
#include "model/testmodel.h"
#include "logic/questionfile.h"
#include "ruletest/windows/program.h"
#include "ruletest/windows/questionwindow.h"

#include "content/datafiles.h"
#include "help/helpviewer.h"
#include "hostile/hostileinputs.h"

#include "widgets/blankedit.h"
#include "core/errorchannel.h"
#include "core/lessonfolder.h"
#include "widgets/errorbox.h"
#include "widgets/fonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Started with BENCH_MEASURE_CHILD set, this program runs the command of its
// arguments, with its output thrown away, and prints the command's processor ms
// and peak resident MB; it does so before main, while it is still small, as
// the child's peak starts from its parent's size.
[[gnu::constructor]] void measureChild(int argc, char** argv, char**)
{
    if (!std::getenv("BENCH_MEASURE_CHILD") || argc < 2)
        return;
    ::unsetenv("BENCH_MEASURE_CHILD");
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(argv[1], argv + 1);
        ::_exit(127);
    }
    rusage r {};
    int status = 0;
    ::wait4(pid, &status, 0, &r);
    std::printf("%.1f %.1f\n",
                (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3,
                double(r.ru_maxrss) / 1024);
    std::fflush(stdout);
    ::_exit(WIFEXITED(status) && WEXITSTATUS(status) != 127 ? 0 : 1);
}

double processorMs()
{
    rusage r {};
    getrusage(RUSAGE_SELF, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

// A figure of /proc/self/status in MB (VmRSS, VmHWM).
double statusMb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key) + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Processor time and the growth of the peak resident memory over a piece of
// work, printed for benchrun. The peak starts again from the current size.
class Cost {
public:
    Cost()
    {
        if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);
            std::fclose(f);
        }
        m_rss = statusMb("VmRSS:");
        m_cpu = processorMs();
    }
    void print(const char* function) const
    {
        const double cpu = processorMs() - m_cpu;
        const double more = statusMb("VmHWM:") - m_rss;
        std::printf("\"%s\",\"%s\",\"ProcessorMilliseconds\",%.1f,%.1f,1\n", function, QTest::currentDataTag(),
                    cpu, more);
        std::fflush(stdout);
    }

private:
    double m_rss = 0, m_cpu = 0;
};

// A folder of its own as the current one while it lives.
class Folder {
public:
    Folder() : m_old(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    ~Folder() { QDir::setCurrent(m_old); }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(name).path());
        QFile f(name);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
    }

private:
    QString m_old;
    QTemporaryDir m_dir;
};

void printCost(const char* function, double ms, double mbMore)
{
    std::printf("\"%s\",\"%s\",\"ProcessorMilliseconds\",%.1f,%.1f,1\n", function, QTest::currentDataTag(), ms,
                mbMore);
    std::fflush(stdout);
}

// Reports from here on open the program's message box, each laid out and
// painted, then confirmed.
class ShownReports {
public:
    ShownReports()
    {
        widgets::installErrorBox(QStringLiteral("Знаки препинания в БСП"));
        m_old = core::setErrorReporter({});
        QObject::connect(&m_poll, &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                box->grab();
                box->close();
            }
        });
        m_poll.start(0);
    }
    ~ShownReports()
    {
        m_poll.stop();
        core::setDefaultErrorReporter({});
        core::setErrorReporter(m_old);
    }

private:
    QTimer m_poll;
    core::ErrorReporter m_old;
};

void closeTopLevels()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    QApplication::processEvents();
}

template <typename T = QWidget>
T* named(const QWidget* window, const char* name)
{
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s in %s", name, qPrintable(window->objectName()));
    return w;
}

} // namespace

class BenchHandlers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        widgets::installFontSubstitutes();
        core::setErrorReporter([](const QString& m) { qFatal("report: %s", qPrintable(m)); });
        m_model = std::make_unique<punctdrill::DrillModel>(punctdrill::readLesson(QStringLiteral(".")));
    }

    // The three exercise files, read and checked as at every start.
    void lessonRead()
    {
        QBENCHMARK {
            const punctdrill::Lesson lesson = punctdrill::readLesson(QStringLiteral("."));
            if (lesson.test.blanks.isEmpty())
                qFatal("no test blanks");
        }
    }

    void init()
    {
        // The hostile files may be refused: that is one of the right outcomes.
        if (QByteArray(QTest::currentTestFunction()).startsWith("hostile"))
            core::setErrorReporter([](const QString&) {});
        else
            core::setErrorReporter([](const QString& m) { qFatal("report: %s", qPrintable(m)); });
    }

    void cleanup() { closeTopLevels(); }

    void hostileHelp_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("byF1");
        for (const hostile::Input& input : hostile::helpInputs()) {
            QTest::newRow(qPrintable(input.name + " window")) << input.bytes << false;
            QTest::newRow(qPrintable(input.name + " F1")) << input.bytes << true;
        }
    }
    // From the call to the topic laid out and painted, or reported.
    void hostileHelp()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, byF1);
        const Folder folder;
        folder.write(QStringLiteral("QORT.hlp"), bytes);
        QWidget owner;
        owner.resize(300, 200);
        owner.show();
        const Cost cost;
        QBENCHMARK_ONCE {
            if (byF1)
                help::showPopup(&owner, QStringLiteral("QORT.hlp"), 1, owner.mapToGlobal(QPoint(0, 0)));
            else
                help::showContext(&owner, QStringLiteral("QORT.hlp"), 1);
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w != &owner) {
                    w->grab();
                    // The text below the fold too, which is otherwise laid out
                    // piece by piece while the program waits.
                    for (QTextBrowser* text : w->findChildren<QTextBrowser*>())
                        (void)text->document()->size();
                }
            }
        }
        cost.print("hostileHelp");
    }

    // F1 again and again beside 150,000 other entries.
    void hostileHelpLookup_data()
    {
        QTest::addColumn<QString>("spelling");
        QTest::newRow("150,000 entries, exact name, 10 F1") << QStringLiteral("QORT.hlp");
        QTest::newRow("150,000 entries, other letter case, 10 F1") << QStringLiteral("qort.HLP");
    }
    void hostileHelpLookup()
    {
        QFETCH(QString, spelling);
        const Folder folder;
        folder.write(spelling, hostile::helpTopic("Коротко."));
        for (int i = 0; i < 150000; ++i) {
            const QByteArray name = "entry" + QByteArray::number(i);
            const int fd = ::open(name.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
            if (fd < 0)
                qFatal("cannot create %s", name.constData());
            ::close(fd);
        }
        QThread::sleep(2);   // a folder still for a while, as one beside an installed program
        QWidget owner;
        owner.resize(300, 200);
        owner.show();
        const Cost cost;
        QBENCHMARK_ONCE {
            for (int i = 0; i < 10; ++i)
                help::showPopup(&owner, QStringLiteral("QORT.hlp"), 1, owner.mapToGlobal(QPoint(0, 0)));
        }
        cost.print("hostileHelpLookup");
    }

    void hostileComment_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        for (const hostile::Input& input : hostile::commentInputs())
            QTest::newRow(qPrintable(input.name)) << input.bytes;
    }
    // From the call to the comment laid out and painted.
    void hostileComment()
    {
        QFETCH(QByteArray, bytes);
        const Folder folder;
        folder.write(QStringLiteral("text/k1.txt"), bytes);
        punctdrill::CommentWindow window(punctdrill::CommentWindow::Unbuilt);
        const Cost cost;
        QBENCHMARK_ONCE {
            window.showComment(QStringLiteral("text/k1.txt"));
            window.grab();
        }
        cost.print("hostileComment");
    }

    void hostilePictures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        for (const hostile::Input& input : hostile::bitmapInputs())
            QTest::newRow(qPrintable(input.name + " everywhere, 3 work-on-errors windows")) << input.bytes;
    }
    // Every picture a bomb: the test window and three work-on-errors windows
    // opened and painted.
    void hostilePictures()
    {
        QFETCH(QByteArray, bytes);
        const Folder folder;
        using namespace punctdrill::datafiles;
        for (const char* name : {BeforeCheck, Header, WrongMark, RightMark})
            folder.write(QString::fromLatin1(name), bytes);
        for (const char* name : Grade)
            if (name)
                folder.write(QString::fromLatin1(name), bytes);
        for (const char* name : Slot)
            if (name)
                folder.write(QString::fromLatin1(name), bytes);
        const Cost cost;
        QBENCHMARK_ONCE {
            punctdrill::TestWindow test(*m_model);
            test.show();
            test.grab();
            std::unique_ptr<punctdrill::WorkOnErrorsWindow> windows[3];
            for (auto& w : windows) {
                w = std::make_unique<punctdrill::WorkOnErrorsWindow>(m_model->startWorkOnErrors());
                w->show();
                w->grab();
            }
            cost.print("hostilePictures");
        }
    }

    void hostileLesson_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("fromTerminal");
        const QList<hostile::LessonInput> inputs = hostile::lessonInputs();
        for (int i = 0; i < inputs.size(); ++i) {
            // A name that is no text is the terminal's case alone: the window
            // is reached only through the command line.
            if (QString::fromUtf8(inputs[i].folderName).toUtf8() == inputs[i].folderName)
                QTest::newRow(qPrintable("lesson " + inputs[i].name + ", read and reported")) << i << false;
            QTest::newRow(qPrintable("lesson " + inputs[i].name + ", --check-lesson")) << i << true;
        }
    }
    // A hostile lesson read and its report shown in the message box, or
    // checked by the program from a terminal (its own processor time and peak).
    void hostileLesson()
    {
        QFETCH(int, index);
        QFETCH(bool, fromTerminal);
        const hostile::LessonInput input = hostile::lessonInputs().at(index);
        const hostile::LessonRoot root;
        const QByteArray folder = root.folderFor(input);
        if (!hostile::writeLesson(folder, input))
            qFatal("cannot write the lesson");
        if (fromTerminal) {
            // Through a copy of this program that is still small (see
            // measureChild): a child's peak counts its parent's memory at the start.
            QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
            QByteArray program = PUNCTDRILL, option = "--check-lesson", where = folder;
            char* argv[] = {self.data(), program.data(), option.data(), where.data(), nullptr};
            QByteArray flag = "BENCH_MEASURE_CHILD=1";
            QList<char*> env{flag.data()};
            for (char** e = environ; *e; ++e)
                env << *e;
            env << nullptr;
            int out[2];
            if (::pipe(out) != 0)
                qFatal("no pipe");
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_adddup2(&actions, out[1], 1);
            posix_spawn_file_actions_addclose(&actions, out[0]);
            pid_t pid = 0;
            if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, env.data()) != 0)
                qFatal("cannot start %s", argv[0]);
            posix_spawn_file_actions_destroy(&actions);
            ::close(out[1]);
            QByteArray answer;
            char buf[256];
            for (ssize_t got; (got = ::read(out[0], buf, sizeof buf)) > 0;)
                answer.append(buf, got);
            ::close(out[0]);
            ::waitpid(pid, nullptr, 0);
            const QList<QByteArray> figures = answer.trimmed().split(' ');
            if (figures.size() != 2)
                qFatal("no figures from the check: %s", answer.constData());
            const double ms = figures[0].toDouble(), mb = figures[1].toDouble();
            // The check's whole peak: an upper bound of what the lesson adds.
            printCost("hostileLesson", ms, mb);
            return;
        }
        const ShownReports shown;
        const Cost cost;
        QBENCHMARK_ONCE {
            if (const auto lesson = punctdrill::openLesson(QFile::decodeName(folder)))
                punctdrill::reportFileProblems(QFile::decodeName(folder), *lesson);
        }
        cost.print("hostileLesson");
    }

    void hostileQuestions_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        for (const hostile::Input& input : hostile::questionInputs())
            QTest::newRow(qPrintable("ruletest " + input.name + ", window shown")) << input.bytes;
    }
    // ruletest's start from its lesson: the questions read, the windows made and
    // the question window shown and painted.
    void hostileQuestions()
    {
        QFETCH(QByteArray, bytes);
        const Folder folder;
        folder.write(QString::fromLatin1(ruletest::QuestionFileName), bytes);
        const Cost cost;
        QBENCHMARK_ONCE {
            const auto questions = ruletest::openLesson(QStringLiteral("."));
            if (!questions)
                qFatal("the lesson is refused");
            ruletest::Program program(*questions);
            program.start();
            program.questionWindow()->grab();
        }
        cost.print("hostileQuestions");
    }

    void hostileLessonSearch_data()
    {
        QTest::addColumn<int>("entries");
        QTest::newRow("lesson search, XDG_DATA_DIRS of 20,000 entries") << 20000;
    }
    // Both programs' search for their lesson, before either starts.
    void hostileLessonSearch()
    {
        QFETCH(int, entries);
        QByteArray dirs;
        for (int i = 0; i < entries; ++i)
            dirs += "/s" + QByteArray::number(i).rightJustified(5, '0') + ':';   // as many as fit in one variable
        const QByteArray old = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_DIRS", dirs);
        const Cost cost;
        QBENCHMARK_ONCE {
            (void)lesson::findLessonFolder(QStringLiteral("punctdrill"), QStringLiteral("exercises/test.txt"));
        }
        cost.print("hostileLessonSearch");
        qputenv("XDG_DATA_DIRS", old);
    }

    void testWindowCheck()
    {
        punctdrill::DrillModel model(m_model->lesson());
        punctdrill::TestWindow window(model);
        auto* check = named<QPushButton>(&window, "Button1");
        window.text()->blank(0)->setText(QStringLiteral(":"));
        QBENCHMARK {
            check->setEnabled(true);
            check->click();
        }
    }

    void trainingEnter_data()
    {
        QTest::addColumn<QString>("sign");
        QTest::newRow("wrong") << QStringLiteral("?");
        QTest::newRow("right") << QStringLiteral(":");
    }
    void trainingEnter()
    {
        QFETCH(QString, sign);
        punctdrill::WorkOnErrorsWindow window(m_model->startWorkOnErrors());
        auto* blank = window.trainingText()->blank(2);
        QBENCHMARK {
            blank->setText(sign);
            QTest::keyClick(blank, Qt::Key_Return);
        }
    }

    void controlCheck()
    {
        punctdrill::WorkOnErrorsWindow window(m_model->startWorkOnErrors());
        auto* check = named<QPushButton>(&window, "Button1");
        QBENCHMARK {
            check->setEnabled(true);
            check->click();
        }
    }

    // Reading and checking ruletest's shipped questions, as every start does.
    void ruletestQuestionsRead()
    {
        QBENCHMARK {
            (void)ruletest::readQuestionFile(QStringLiteral(RULETEST_QUESTIONS));
        }
    }

    void ruletestReady()
    {
        // The check runs once per test; each round takes a fresh one.
        const ruletest::QuestionSet lesson = ruletest::readQuestionFile(QStringLiteral(RULETEST_QUESTIONS));
        QBENCHMARK {
            ruletest::TestModel model(lesson);
            model.setTicked(0, true);
            model.check();
        }
    }

private:
    std::unique_ptr<punctdrill::DrillModel> m_model;
};

QTEST_MAIN(BenchHandlers)
#include "bench_handlers.moc"
