// SPDX-License-Identifier: GPL-3.0-or-later
// Every built comment fits the comment window's memo: the pupil reads it whole,
// closing rule included, without scrolling. The comments of the lesson's further
// variants are measured the same way.
#include <QTest>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QDirIterator>
#include <QTemporaryDir>

#include "widgets/fonts.h"
#include "testmain.h"
#include "windows/commentwindow.h"

namespace {

const QString runDir = QStringLiteral(DRILL_RUN_DIR);
const QString variantCommentsDir = QStringLiteral(VARIANT_COMMENTS_DIR);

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

WINDOW_TEST_MAIN(TestCommentFit)
#include "tst_commentfit.moc"
