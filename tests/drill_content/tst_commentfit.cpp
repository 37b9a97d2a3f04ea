// SPDX-License-Identifier: GPL-3.0-or-later
// Every built comment fits the comment window's memo: the pupil reads it whole,
// closing rule included, without scrolling. The comments of the lesson's further
// variants are measured the same way, and so is every hint and explanation of
// each shipped lesson in the work-on-errors window's comment panel.
#include <QTest>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QDirIterator>
#include <QTemporaryDir>

#include "input.h"
#include "model/drillmodel.h"
#include "model/exercisefile.h"
#include "drillwindows.h"
#include "widgets/blankedit.h"
#include "widgets/fonts.h"
#include "widgets/memo.h"
#include "testmain.h"
#include "windowtesting.h"
#include "windows/commentwindow.h"
#include "windows/workonerrorswindow.h"

namespace {

const QString runDir = QStringLiteral(DRILL_RUN_DIR);
const QString variantCommentsDir = QStringLiteral(VARIANT_COMMENTS_DIR);
const QString variant2Dir = QStringLiteral(DRILL_VARIANT2_DIR);

// Shows the file in a fresh comment window and returns how many lines the memo
// would have to scroll (0: everything is in view).
int scrollNeeded(const QString& path, QString* family = nullptr)
{
    punctdrill::CommentWindow window;
    window.showComment(path);
    if (!QTest::qWaitForWindowExposed(&window))
        return -1;
    auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    if (!memo || memo->toPlainText().isEmpty())
        return -1;
    QCoreApplication::processEvents();   // let the wrapped layout settle
    if (family)
        *family = QFontInfo(memo->font()).family();
    return memo->verticalScrollBar()->maximum();
}

} // namespace

class TestCommentFit : public QObject {
    Q_OBJECT
private slots:
    void commentFitsMemo_data();
    void commentFitsMemo();
    void overflowIsNoticed();
    void panelTextFits_data();
    void panelTextFits();
};

void TestCommentFit::commentFitsMemo_data()
{
    QTest::addColumn<QString>("path");
    for (int k = 1; k <= 10; ++k)
        QTest::newRow(qPrintable(QStringLiteral("k%1").arg(k))) << runDir + QStringLiteral("/text/k%1.txt").arg(k);
    QStringList variants;
    for (QDirIterator it(variantCommentsDir, {QStringLiteral("k*.txt")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        variants.append(it.next());
    variants.sort();
    for (const QString& path : std::as_const(variants))
        QTest::newRow(qPrintable(QDir(variantCommentsDir).relativeFilePath(path))) << path;
}

void TestCommentFit::commentFitsMemo()
{
    QFETCH(QString, path);
    QString family;
    const int overflow = scrollNeeded(path, &family);
    // Measured in the typeface the window asks for, not in a fallback.
    QCOMPARE(family, QStringLiteral("Liberation Serif"));
    QVERIFY2(overflow == 0, qPrintable(QStringLiteral("%1 line(s) below the visible part").arg(overflow)));
}

void TestCommentFit::overflowIsNoticed()
{
    // The same check sees a text one line too long for the memo.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("long.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    for (int i = 1; i <= 10; ++i)
        f.write(QByteArray::number(i) + "\r\n");
    f.close();
    QVERIFY(scrollNeeded(path) > 0);
}

void TestCommentFit::panelTextFits_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("main") << runDir;
    QTest::newRow("variant 2") << variant2Dir;
}

void TestCommentFit::panelTextFits()
{
    // Each training blank answered wrong (its hint), then right (its
    // explanation); then the control check and a double-click on each control
    // blank (its explanation). Each text must read whole in the panel.
    QFETCH(QString, folder);
    punctdrill::DrillModel model(punctdrill::readLesson(folder));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder));   // the window reads its pictures from here
    windowtests::ReportRecorder reports;
    punctdrill::WorkOnErrorsWindow window(model.startWorkOnErrors());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* memo = windowtests::control<widgets::Memo>(&window, QStringLiteral("Memo1"));
    QStringList overflowing;
    const auto measure = [&](const QString& what) {
        QCoreApplication::processEvents();
        if (memo->toPlainText().isEmpty() || memo->verticalScrollBar()->maximum() > 0)
            overflowing << QStringLiteral("%1 (%2 line(s) below): %3")
                               .arg(what)
                               .arg(memo->verticalScrollBar()->maximum())
                               .arg(memo->toPlainText());
    };
    const auto edit = [&](int number) { return drilltests::errorsBlank(&window, number); };
    const punctdrill::Lesson& lesson = model.lesson();
    for (const punctdrill::ExerciseBlank& b : lesson.training.blanks) {
        widgets::BlankEdit* blank = edit(b.number);
        testsupport::typeReplacing(blank, b.key == QLatin1String(",") ? QStringLiteral(";") : QStringLiteral(","));
        testsupport::pressEnter(blank);
        measure(QStringLiteral("hint %1").arg(b.number));
        testsupport::typeReplacing(blank, b.key == QLatin1String("_") ? QString() : b.key);
        testsupport::pressEnter(blank);
        measure(QStringLiteral("explanation %1").arg(b.number));
    }
    QTest::mouseClick(windowtests::control<QPushButton>(&window, QStringLiteral("Button1")), Qt::LeftButton);
    for (const punctdrill::ExerciseBlank& b : lesson.control.blanks) {
        QTest::mouseDClick(edit(b.number), Qt::LeftButton);
        measure(QStringLiteral("explanation %1").arg(b.number));
    }
    QDir::setCurrent(before);
    QCOMPARE(QFontInfo(memo->font()).family(), QStringLiteral("Liberation Serif"));
    for (const QString& text : std::as_const(overflowing))
        qWarning("%s", qPrintable(text));
    QVERIFY2(overflowing.isEmpty(), qPrintable(QStringLiteral("%1 text(s) do not fit").arg(overflowing.size())));
}

WINDOW_TEST_MAIN(TestCommentFit)
#include "tst_commentfit.moc"
