// SPDX-License-Identifier: GPL-3.0-or-later
// punctdrill: the fill-in-the-sign drill.
//
//   punctdrill                      the lesson found in the data folders, or the current directory
//   punctdrill DIR                  the lesson in DIR
//   punctdrill --check-lesson DIR   checks the lesson in DIR, opens no window
//
// The lesson folder becomes the current directory: the pictures, comments and
// help are read from there by their designed relative names.
#include "model/drillmodel.h"
#include "model/exercisefile.h"
#include "windows/program.h"
#include "windows/testwindow.h"

#include "widgets/appidentity.h"
#include "core/console.h"
#include "core/errorchannel.h"
#include "widgets/errorbox.h"
#include "widgets/fonts.h"
#include "core/lessonfolder.h"
#include "core/lessonfile.h"
#include "core/safetext.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <optional>
#include <unistd.h>

namespace {

constexpr const char* Usage =
    "usage: punctdrill [DIR]\n"
    "       punctdrill --check-lesson DIR\n"
#ifdef Q_OS_WIN
    "DIR is a lesson folder (exercises\\, text\\, img\\, QORT.hlp); without it the first\n"
    "punctdrill\\ lesson of %APPDATA%, %PROGRAMDATA% and the program's folder is used,\n"
    "or the current folder.\n";
#else
    "DIR is a lesson folder (exercises/, text/, img/, QORT.hlp); without it the first\n"
    "punctdrill/ lesson of $XDG_DATA_HOME and $XDG_DATA_DIRS is used, or the current directory.\n";
#endif

// Never a raw control character: a name may hold an escape sequence.
void printTo(std::FILE* stream, const QString& text)
{
    std::fputs(core::terminalText(text).constData(), stream);
    std::fflush(stream);
}

// Every problem of the lesson on standard error; 0 for a sound lesson.
int checkLesson(const QString& folder)
{
    const QString cleaned = QDir::cleanPath(folder);
    const punctdrill::CheckedLesson checked = punctdrill::checkLessonFolder(cleaned);
    const QList<lesson::Problem> problems = checked.problems + punctdrill::linesTooWide(cleaned, checked.lesson);
    for (const lesson::Problem& problem : problems)
        printTo(stderr, problem.toString() + u'\n');
    if (!problems.isEmpty())
        return 1;
    printTo(stdout, QStringLiteral("урок в порядке: %1\n").arg(folder));
    return 0;
}

// Runs `then` once, when the window has drawn its first frame.
void afterFirstPaint(QWidget* window, std::function<void()> then)
{
    class Waiter : public QObject {
    public:
        Waiter(QWidget* w, std::function<void()> f) : QObject(w), m_then(std::move(f)) { w->installEventFilter(this); }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) {
                watched->removeEventFilter(this);
                QTimer::singleShot(0, this, [this] {
                    core::guarded(m_then);
                    deleteLater();
                });
            }
            return false;
        }

    private:
        std::function<void()> m_then;
    };
    new Waiter(window, std::move(then));
}

QString defaultLessonFolder()
{
    const QString found = lesson::findLessonFolder(QStringLiteral("punctdrill"),
                                                   QString::fromLatin1(punctdrill::TestFile));
    return found.isEmpty() ? QDir::currentPath() : found;
}

} // namespace

int main(int argc, char* argv[])
{
    core::useParentConsole();
    const QStringList args = core::programArguments(argc, argv);
    if (args.size() == 1 && args[0] == u"--help") {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (args.size() == 2 && args[0] == u"--check-lesson") {
        // Before the application takes its own options out of argv.
        const QString nameProblem = lesson::folderNameProblem(argv[2]);
        // The check shows no window, but measures the lines in the windows'
        // fonts: on a platform the program has, that needs no display.
#ifdef Q_OS_WIN
        qputenv("QT_QPA_PLATFORM", "windows");
#else
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        // What it prints is the lesson's problems, not the platform's remarks
        // (such as a session without XDG_RUNTIME_DIR, as under sudo).
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                printTo(stderr, message + u'\n');
        });
        QGuiApplication measuring(argc, argv);
        widgets::installFontSubstitutes();
        if (!nameProblem.isEmpty()) {
            printTo(stderr, QStringLiteral("punctdrill: ") + nameProblem + u'\n');
            return 1;
        }
        return checkLesson(QFileInfo(args[1]).absoluteFilePath());
    }
    if (args.size() > 1 || (args.size() == 1 && args[0].startsWith(u'-'))) {
        std::fputs(Usage, stderr);
        return 2;
    }
    // Relative to where the program was started, before anything changes folder.
    const QString folder = args.isEmpty() ? defaultLessonFolder() : QFileInfo(args[0]).absoluteFilePath();

    QApplication app(argc, argv);
    widgets::installErrorBox(QStringLiteral("Знаки препинания в БСП"));
    QGuiApplication::setDesktopFileName(appidentity::desktopFileId());
    QApplication::setWindowIcon(appidentity::icon());
    widgets::installFontSubstitutes();

    // Each report also goes to standard error, where whoever started the
    // program from a terminal (an administrator, the install test) reads it.
    static core::ErrorReporter showReport;
    showReport = core::setErrorReporter([](const QString& message) {
        std::fprintf(stderr, "punctdrill: %s\n", core::terminalText(message).constData());
        std::fflush(stderr);
        showReport(message);
    });

    if (isatty(STDERR_FILENO))
        printTo(stderr, QStringLiteral("punctdrill: урок: %1\n").arg(folder));
    if (const QString problem = args.isEmpty() ? QString() : lesson::folderNameProblem(argv[1]); !problem.isEmpty()) {
        core::reportError(problem);
        return 1;
    }
    if (!QDir::setCurrent(folder)) {
        core::reportError(QStringLiteral("Папка урока не открывается: %1").arg(folder));
        return 1;
    }
    std::optional<punctdrill::Lesson> lesson = punctdrill::openLesson(folder);
    if (!lesson)
        return 1;

    // The drill itself, then the windows that show it.
    punctdrill::DrillModel model(std::move(*lesson));
    punctdrill::Program program(model);
    program.start();
    // Measuring every line takes about a tenth of the start-up: the report
    // follows the test window's first frame instead of holding it back.
    afterFirstPaint(program.testWindow(), [&model, lessonFolder = QDir::cleanPath(folder)] {
        punctdrill::reportLinesTooWide(lessonFolder, model.lesson());
    });
    return app.exec();
}
