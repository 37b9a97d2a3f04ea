// SPDX-License-Identifier: GPL-3.0-or-later
// Neither program writes anything outside what the pupil asks for: with a
// cache file or folder that is a link (to a file, a FIFO, a stand-in for
// /dev/null, another folder), a cache folder of another user, or HOME and
// XDG_CACHE_HOME unset or relative, a whole run leaves every file, link and
// folder as it was, byte for byte, and creates nothing. This matters most as
// root, where a write through a link to /dev/null would replace the device.
//
// Each run is a process of its own, started with the environment of its case:
// this program again, running the program's own windows through start, a
// check and quit (see runAsProgram), then the real program's --check-lesson.
#include "files.h"
#include "hostileinputs.h"
#include "testmain.h"

#include "core/errorchannel.h"
#include "model/drillmodel.h"
#include "model/exercisefile.h"
#include "punctdrill/windows/program.h"
#include "punctdrill/windows/testwindow.h"
#include "ruletest/windows/program.h"
#include "ruletest/windows/questionlist.h"
#include "ruletest/windows/questionwindow.h"
#include "widgets/fonts.h"
#include "widgets/wrapcheckbox.h"
#include "windows/lessontext.h"
#include "widgets/blankedit.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char AsProgram[] = "--as-program";

QPushButton* button(const QWidget* window, const char* name)
{
    auto* b = window->findChild<QPushButton*>(QString::fromLatin1(name));
    if (!b) {
        std::fprintf(stderr, "no %s in %s\n", name, qPrintable(window->objectName()));
        std::exit(4);
    }
    return b;
}

// The child: one program's windows on the lesson, a tick or a sign, the
// check, then the main window closed. Any report fails the run.
int runAsProgram(int argc, char** argv)
{
    QApplication app(argc, argv);
    widgets::installFontSubstitutes();
    static bool reported = false;
    core::setErrorReporter([](const QString& message) {
        std::fprintf(stderr, "report: %s\n", qPrintable(message));
        reported = true;
    });
    const QString program = QString::fromLocal8Bit(argv[2]);
    const QString folder = QString::fromLocal8Bit(argv[3]);
    int status = 3;
    if (program == u"ruletest") {
        const auto questions = ruletest::openLesson(folder);
        if (!questions)
            return 3;
        ruletest::Program rules(*questions);
        rules.start();
        QTimer::singleShot(0, &app, [&rules] {
            QWidget* window = rules.questionWindow();
            rules.questionWindow()->questionList()->option(0)->click();
            button(window, "Button1")->click();   // the check
            button(window, "Button3")->click();   // the result
            window->close();
        });
        status = app.exec();
    } else {
        // Run from the lesson folder, as the program is.
        if (!QDir::setCurrent(folder))
            return 3;
        auto lesson = punctdrill::openLesson(folder);
        if (!lesson)
            return 3;
        punctdrill::DrillModel model(std::move(*lesson));
        punctdrill::Program drill(model);
        drill.start([&model, folder] { punctdrill::reportLessonProblems(folder, model.lesson()); });
        // Once all that follows the first frame is done, as the pupil would.
        std::function<void()> work;
        work = [&] {
            if (!drill.startFinished()) {
                QTimer::singleShot(10, &app, work);
                return;
            }
            punctdrill::TestWindow* window = drill.testWindow();
            window->text()->blank(0)->setText(QStringLiteral(";"));
            button(window, "Button1")->click();   // the check
            window->close();
        };
        QTimer::singleShot(0, &app, work);
        status = app.exec();
    }
    return reported ? 5 : status;
}

struct Scratch {
    QTemporaryDir dir;
    QByteArray path() const { return QFile::encodeName(dir.path()); }
    QByteArray at(const char* relative) const { return path() + '/' + relative; }
};

enum class Case {
    FileLinkToFile,
    FileLinkToFifo,
    FileLinkToNullStandIn,
    HomeCacheFileLinkToFile,
    FolderLinkToFolder,
    FolderOfAnotherUser,
    Unset,
    Relative,
};

bool made(int result)
{
    return result == 0;
}

// Lays out the case in the scratch folder and sets its environment. False when
// the case cannot be made here (a folder of another user needs root).
bool setUp(Case c, const Scratch& s, QProcessEnvironment& env, QString* why)
{
    auto mkdirs = [](const QByteArray& path) { return QDir().mkpath(QFile::decodeName(path)); };
    auto writeTarget = [&](const char* relative, const QByteArray& bytes, mode_t mode) {
        return testsupport::writeFile(QFile::decodeName(s.at(relative)), bytes)
            && made(::chmod(s.at(relative).constData(), mode));
    };
    env.remove(QStringLiteral("HOME"));
    env.remove(QStringLiteral("XDG_CACHE_HOME"));
    bool ok = mkdirs(s.at("home")) && mkdirs(s.at("cache")) && mkdirs(s.at("target"));
    const QByteArray cache = c == Case::HomeCacheFileLinkToFile ? s.at("home/.cache") : s.at("cache");
    if (c != Case::Unset && c != Case::Relative) {
        env.insert(QStringLiteral("HOME"), QFile::decodeName(s.at("home")));
        if (c != Case::HomeCacheFileLinkToFile)
            env.insert(QStringLiteral("XDG_CACHE_HOME"), QFile::decodeName(cache));
    }
    for (const char* program : {"ruletest", "punctdrill"}) {
        const QByteArray folder = cache + '/' + program;
        const QByteArray file = folder + "/designed-lessons";
        const QByteArray target = s.at("target") + '/' + program;
        switch (c) {
        case Case::FileLinkToFile:
        case Case::HomeCacheFileLinkToFile:
            ok = ok && mkdirs(folder) && writeTarget(("target/" + QByteArray(program)).constData(), "a file of its own\n", 0644)
                && made(::symlink(target.constData(), file.constData()));
            break;
        case Case::FileLinkToFifo:
            ok = ok && mkdirs(folder) && made(::mkfifo(target.constData(), 0600))
                && made(::symlink(target.constData(), file.constData()));
            break;
        case Case::FileLinkToNullStandIn:
            ok = ok && mkdirs(folder) && writeTarget(("target/" + QByteArray(program)).constData(), {}, 0666)
                && made(::symlink(target.constData(), file.constData()));
            break;
        case Case::FolderLinkToFolder:
            ok = ok && mkdirs(target) && writeTarget(("target/" + QByteArray(program) + "/designed-lessons").constData(), "k\n", 0600)
                && made(::symlink(target.constData(), folder.constData()));
            break;
        case Case::FolderOfAnotherUser:
            ok = ok && mkdirs(folder) && made(::chmod(folder.constData(), 0777));
            if (ok && ::chown(folder.constData(), 65534, 65534) != 0) {
                *why = QStringLiteral("giving a folder to another user needs root");
                return false;
            }
            break;
        case Case::Unset:
            break;
        case Case::Relative:
            env.insert(QStringLiteral("HOME"), QStringLiteral("home"));
            env.insert(QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("cache/x"));
            break;
        }
    }
    if (!ok)
        *why = QStringLiteral("cannot lay out the case");
    return ok;
}

// Whether each of these exists: what a cache with no home would be made as.
QList<bool> rootCaches()
{
    QList<bool> exist;
    for (const char* path : {"/.cache", "/.cache/ruletest", "/.cache/punctdrill"}) {
        struct stat st {};
        exist << (::lstat(path, &st) == 0);
    }
    return exist;
}

} // namespace

Q_DECLARE_METATYPE(Case)

class TestNoCache : public QObject {
    Q_OBJECT
private slots:
    void aRunWritesNothing_data();
    void aRunWritesNothing();
};

void TestNoCache::aRunWritesNothing_data()
{
    QTest::addColumn<Case>("setup");
    QTest::newRow("cache file, a link to a file") << Case::FileLinkToFile;
    QTest::newRow("cache file, a link to a FIFO") << Case::FileLinkToFifo;
    QTest::newRow("cache file, a link to a stand-in for /dev/null") << Case::FileLinkToNullStandIn;
    QTest::newRow("~/.cache file, a link to a file") << Case::HomeCacheFileLinkToFile;
    QTest::newRow("cache folder, a link to a folder") << Case::FolderLinkToFolder;
    QTest::newRow("cache folder of another user, open to all") << Case::FolderOfAnotherUser;
    QTest::newRow("HOME and XDG_CACHE_HOME unset") << Case::Unset;
    QTest::newRow("HOME and XDG_CACHE_HOME relative") << Case::Relative;
}

void TestNoCache::aRunWritesNothing()
{
    QFETCH(Case, setup);
    const Scratch s;
    QVERIFY(s.dir.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QString why;
    if (!setUp(setup, s, env, &why)) {
        if (why.contains(u"root"))
            QSKIP(qPrintable(why));
        QFAIL(qPrintable(why));
    }
    QVERIFY(QDir().mkpath(QFile::decodeName(s.at("cwd"))));
    const QByteArray rules = s.at("lessons/ruletest"), drill = s.at("lessons/punctdrill");
    QFile fixture(QStringLiteral(RULETEST_FIXTURE_DIR "/questions.txt"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QVERIFY(testsupport::writeFile(QFile::decodeName(rules + "/questions.txt"), fixture.readAll()));
    QVERIFY(hostile::writeLesson(drill, {}));
    // Pictures the windows can show, in place of the stand-ins.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    for (QDirIterator it(QFile::decodeName(drill), {QStringLiteral("*.bmp")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        QVERIFY(picture.save(it.next(), "BMP"));

    const auto before = testsupport::treeState(s.path());
    const QList<bool> rootBefore = rootCaches();
    auto run = [&](const QString& program, const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(QFile::decodeName(s.at("cwd")));
        p.start(program, args);
        // A hang guard only, never a measure of speed.
        if (!p.waitForFinished(120 * 1000)) {
            p.kill();
            p.waitForFinished();
            return QStringLiteral("%1 %2: did not end").arg(program, args.join(u' '));
        }
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QStringLiteral("%1 %2: exit %3\n%4").arg(program, args.join(u' ')).arg(p.exitCode())
                .arg(QString::fromLocal8Bit(p.readAllStandardError()));
        return QString();
    };
    const QString self = QCoreApplication::applicationFilePath();
    for (const QString& problem :
         {run(self, {QString::fromLatin1(AsProgram), QStringLiteral("ruletest"), QFile::decodeName(rules)}),
          run(self, {QString::fromLatin1(AsProgram), QStringLiteral("punctdrill"), QFile::decodeName(drill)}),
          run(QStringLiteral(RULETEST), {QStringLiteral("--check-lesson"), QFile::decodeName(rules)}),
          run(QStringLiteral(PUNCTDRILL), {QStringLiteral("--check-lesson"), QFile::decodeName(drill)})})
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

    const auto after = testsupport::treeState(s.path());
    QStringList changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (after.value(it.key()) != it.value())
            changed << QString::fromUtf8(it.key()) + QStringLiteral(": ") + QString::fromUtf8(after.value(it.key(), "gone"));
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            changed << QString::fromUtf8(it.key()) + QStringLiteral(": created");
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(u'\n')));
    QCOMPARE(rootCaches(), rootBefore);
}

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], AsProgram) == 0)
        return runAsProgram(argc, argv);
    QApplication app(argc, argv);
    testsupport::useDesignedFonts();
    TestNoCache test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nocache.moc"
