// SPDX-License-Identifier: GPL-3.0-or-later
// Each shipped lesson reads as laid out in both drill windows: a line whose
// label wraps keeps its rows within the label and above the next line, and does
// not wrap before a blank; no line runs past its scroll area's right edge; and
// every blank lies over its gap, which, with the line's width, measures as Qt
// lays the text out. The windows are built
// with the lesson itself, by their own layout rule.
#include "windowtesting.h"

#include "windows/lessontext.h"
#include "windows/testwindow.h"
#include "windows/workonerrorswindow.h"

#include "widgets/blankedit.h"
#include "widgets/fonts.h"
#include "widgets/label.h"
#include "model/drillmodel.h"
#include "model/exercisefile.h"
#include "testmain.h"

#include <QFontMetrics>
#include <QScrollArea>
#include <QTest>
#include <algorithm>

using namespace windowtests;

namespace {

const QList<std::pair<const char*, QString>> shippedLessons = {
    {"main", QStringLiteral(DRILL_RUN_DIR)},
    {"variant 2", QStringLiteral(DRILL_VARIANT2_DIR)},
};

} // namespace

class TestLessonLayout : public QObject {
    Q_OBJECT
private slots:
    void linesAndBlanks_data();
    void linesAndBlanks();
};

void TestLessonLayout::linesAndBlanks_data()
{
    QTest::addColumn<QString>("folder");
    for (const auto& [name, folder] : shippedLessons)
        QTest::newRow(name) << folder;
}

void TestLessonLayout::linesAndBlanks()
{
    QFETCH(QString, folder);
    punctdrill::DrillModel model(punctdrill::readLesson(folder));
    const punctdrill::Lesson& lesson = model.lesson();
    ReportRecorder noPictures;   // the pictures play no part here
    const punctdrill::TestWindow test(model);
    const punctdrill::WorkOnErrorsWindow workOnErrors(model.startWorkOnErrors());
    const QList<std::pair<const punctdrill::LessonText*, const punctdrill::Exercise*>> sets = {
        {test.text(), &lesson.test},
        {workOnErrors.trainingText(), &lesson.training},
        {workOnErrors.controlText(), &lesson.control}};
    for (const auto& [text, set] : sets) {
        for (qsizetype i = 0; i < set->blanks.size(); ++i) {
            const punctdrill::ExerciseBlank& b = set->blanks[i];
            const widgets::BlankEdit* blank = text->blank(i);
            const widgets::Label* label = text->line(b.line);
            const QString where = QStringLiteral("blank %1 on «%2»").arg(b.number).arg(set->lines[b.line]);
            QCOMPARE(label->caption(), set->lines[b.line]);
            const QFontMetrics metrics(label->font());
            const punctdrill::GapSpan gap = punctdrill::gapSpan(metrics, label->caption(), b);
            // The gap as Qt lays out the text before it and the text through it.
            if (!b.isAfterLineEnd()) {
                QCOMPARE(gap.left, metrics.horizontalAdvance(label->caption().left(b.gapFrom)));
                QCOMPARE(gap.right, metrics.horizontalAdvance(label->caption().left(b.gapTo)));
            }
            QVERIFY2(blank->x() >= label->x() + gap.left && blank->x() + blank->width() <= label->x() + gap.right,
                     qPrintable(where + ": the blank is off its gap"));
            QVERIFY2(label->y() - blank->y() >= 0 && label->y() - blank->y() <= 4, qPrintable(where));
            // On the label's first row: the line does not wrap before the gap ends.
            QVERIFY2(!label->wordWrap() || gap.right <= label->width(), qPrintable(where + ": wraps before its gap"));
        }
        QList<const widgets::Label*> labels;
        for (qsizetype k = 0; k < text->lineCount(); ++k)
            labels.append(text->line(k));
        QCOMPARE(labels.size(), set->lines.size());
        for (qsizetype k = 0; k < labels.size(); ++k) {
            const widgets::Label* label = labels[k];
            const QString line = label->caption();
            const QFontMetrics metrics(label->font());
            const int width = metrics.horizontalAdvance(line.trimmed());
            // A line sized to its caption is as wide as Qt lays the caption out.
            if (label->fitsCaption() && !label->wordWrap())
                QCOMPARE(label->width(), metrics.horizontalAdvance(line));
            // A wrapping label may take more than one row, within its height and
            // above the next line.
            const int rows = label->wordWrap()
                                 ? metrics.boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, line).height()
                                 : metrics.height();
            QVERIFY2(rows <= label->height(),
                     qPrintable(QStringLiteral("«%1» needs %2 px, its label has %3").arg(line).arg(rows).arg(label->height())));
            if (k + 1 < labels.size())
                QVERIFY2(label->y() + rows <= labels[k + 1]->y() + 2,
                         qPrintable(QStringLiteral("«%1» runs into the next line").arg(line)));
            // No row runs past the scroll area's right edge.
            const QScrollArea* scroll = text;
            const int room = scroll->width() - 2 * scroll->frameWidth();
            const int shown = label->wordWrap() ? std::min(width, label->width()) : width;
            QVERIFY2(label->x() + shown <= room,
                     qPrintable(QStringLiteral("«%1» runs past its scroll area: %2 px from %3 in %4")
                                    .arg(line).arg(shown).arg(label->x()).arg(room)));
        }
    }
}

WINDOW_TEST_MAIN(TestLessonLayout)
#include "tst_lessonlayout.moc"
