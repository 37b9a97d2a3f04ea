// SPDX-License-Identifier: GPL-3.0-or-later
// The question window as laid out in the fonts at hand: the sample boxes stand in
// the bracket gaps of the instruction, every caption fits its box, the shipped
// lesson keeps its designed places and the fixture's questions flow below the
// part of it that has the designed shape.
#include <QTest>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <cmath>
#include <memory>

#include "widgets/fonts.h"
#include "testmain.h"
#include "windowtesting.h"
#include "widgets/label.h"
#include "widgets/wrapcheckbox.h"
#include "ruletestfixture.h"
#include "model/testmodel.h"
#include "windows/controlmeasure.h"
#include "windows/program.h"
#include "windows/questionlist.h"
#include "windows/questionwindow.h"

using namespace ruletest;
using namespace ruletesttests;

namespace {

// A word-wrapping label's text as it is drawn: lines of the label's width, the
// first at the top, each next one on the following whole pixel after the font's
// leading.
struct WrappedText {
    QTextLayout layout;
    QList<QRectF> lines;   // line boxes, label coordinates

    WrappedText(const QString& text, const QFont& font, qreal width) : layout(text, font)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        const qreal leading = QFontMetricsF(font).leading();
        qreal height = -leading;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            height = std::ceil(height + leading);
            line.setPosition(QPointF(0, height));
            const qreal lineHeight = line.ascent() + line.descent();
            lines << QRectF(0, height, width, lineHeight);
            height += lineHeight;
        }
        layout.endLayout();
    }

    // The room between the bracket that opens at `open` and the one that closes it.
    QRectF gap(int open, int* lineNumber) const
    {
        const int close = layout.text().indexOf(QLatin1Char(')'), open);
        const QTextLine line = layout.lineForTextPosition(open);
        *lineNumber = line.lineNumber();
        if (layout.lineForTextPosition(close).lineNumber() != line.lineNumber())
            return QRectF();   // split over two lines: no gap at all
        const qreal left = line.cursorToX(open + 1);
        const qreal right = line.cursorToX(close);
        return QRectF(left, lines[line.lineNumber()].top(), right - left,
                      lines[line.lineNumber()].height());
    }
};

// The square that the pupil sees of a check box, in its parent's coordinates.
QRect squareOf(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box)
        .translated(box->pos());
}

bool isInk(QRgb pixel, QRgb ground)
{
    return qAbs(qRed(pixel) - qRed(ground)) + qAbs(qGreen(pixel) - qGreen(ground))
        + qAbs(qBlue(pixel) - qBlue(ground)) > 60;
}

} // namespace

class TestRuletestLayout : public QObject {
    Q_OBJECT

    std::unique_ptr<Program> program;
    std::unique_ptr<Program> shipped;
    QuestionWindow* form1() const { return program->questionWindow(); }
    QuestionList* questions() const { return form1()->questionList(); }
    QCheckBox* option(int n) const { return questions()->option(n - 1); }

private slots:
    void initTestCase()
    {
        program = std::make_unique<Program>(fixture());
        program->start();
        QVERIFY(QTest::qWaitForWindowExposed(form1()));
    }

    void cleanupTestCase()
    {
        shipped.reset();
        program.reset();
    }

    // The ticked sample stands in the first gap, on the first line; the empty one
    // in the second gap, on the third line.
    void sampleBoxesLieInTheBracketGaps_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("gap");    // which bracket pair
        QTest::addColumn<int>("line");   // on which line of the instruction
        QTest::newRow("ticked sample") << "CheckBox121" << 0 << 0;
        QTest::newRow("empty sample") << "CheckBox122" << 1 << 2;
    }

    void sampleBoxesLieInTheBracketGaps()
    {
        QFETCH(QString, box);
        QFETCH(int, gap);
        QFETCH(int, line);
        auto* label = named<widgets::Label>(form1(), "Label3");
        auto* sample = named<QCheckBox>(form1(), box);
        const QString text = label->text();
        int open = -1;
        for (int i = 0; i <= gap; ++i)
            open = text.indexOf(QLatin1Char('('), open + 1);
        QVERIFY(open >= 0);

        // From the font metrics.
        const WrappedText wrapped(text, label->font(), label->width());
        int lineNumber = -1;
        const QRectF room = wrapped.gap(open, &lineNumber);
        QCOMPARE(lineNumber, line);
        const QRect square = squareOf(sample).translated(-label->pos());
        const QString where = QStringLiteral("square %1,%2 %3x%4 in gap %5..%6 x %7..%8")
                                  .arg(square.x()).arg(square.y())
                                  .arg(square.width()).arg(square.height())
                                  .arg(room.left()).arg(room.right())
                                  .arg(room.top()).arg(room.bottom());
        QVERIFY2(square.left() >= room.left() && square.left() + square.width() <= room.right(),
                 qPrintable(where));
        QVERIFY2(square.top() >= room.top() - 1 && square.top() + square.height() <= room.bottom() + 1,
                 qPrintable(where));

        // From the label as drawn: no stroke of the text under the square, and the
        // brackets close by on either side.
        const QImage drawn = label->grab().toImage();
        const QRgb ground = widgets::colourOf(label).rgb();
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                QVERIFY2(!isInk(drawn.pixel(x, y), ground),
                         qPrintable(QStringLiteral("text under the square at %1,%2").arg(x).arg(y)));
        auto inkInColumns = [&](int from, int to) {
            for (int x = from; x <= to; ++x)
                for (int y = square.top(); y <= square.bottom(); ++y)
                    if (isInk(drawn.pixel(x, y), ground))
                        return true;
            return false;
        };
        QVERIFY2(inkInColumns(int(room.left()) - 5, square.left() - 1), "no bracket to the left");
        QVERIFY2(inkInColumns(square.right() + 1, int(room.right()) + 5), "no bracket to the right");
    }

    // Every caption shows whole: wrapping captions within the width and height of
    // their box, one-line captions within its width; question texts within the
    // visible width of the question area.
    void captionsFitTheirBoxes()
    {
        QStringList cut;
        for (int n = 1; n <= fixture().optionCount(); ++n) {
            QCheckBox* box = option(n);
            QStyleOptionButton option;
            option.initFrom(box);
            const QRect square = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator,
                                                              &option, box);
            const int spacing = box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing,
                                                          &option, box);
            const QRect textArea(square.width() + spacing, 0,
                                 box->width() - square.width() - spacing, box->height());
            const auto* wrapping = qobject_cast<widgets::WrapCheckBox*>(box);
            const int flags = (wrapping && wrapping->wordWrap()) ? Qt::TextWordWrap : 0;
            const QRect needed = box->fontMetrics().boundingRect(textArea, flags, box->text());
            if (needed.width() > textArea.width() || needed.height() > textArea.height())
                cut << QStringLiteral("option %1 needs %2x%3 of %4x%5")
                           .arg(n).arg(needed.width()).arg(needed.height())
                           .arg(textArea.width()).arg(textArea.height());
        }

        QScrollArea* area = questions();
        for (int q = 0; q < questions()->questionCount(); ++q) {
            widgets::Label* label = questions()->question(q);
            const QRect needed = label->fontMetrics().boundingRect(
                QRect(0, 0, label->width(), 10000),
                label->wordWrap() ? Qt::TextWordWrap : 0, label->text());
            if (needed.height() > label->height()
                || label->x() + needed.width() > area->viewport()->width())
                cut << QStringLiteral("%1 needs %2x%3").arg(label->objectName())
                           .arg(needed.width()).arg(needed.height());
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        QVERIFY(!area->horizontalScrollBar()->isVisible());
    }

    // Questions 1 to 3 of the fixture have the designed shape and keep their
    // designed places; question 4 has three options, so from there on every
    // question and option stands below the one before, none overlapping, in
    // the order of the lesson, and the area scrolls down to the last one.
    void fixtureFlowsBelowTheDesignedPart()
    {
        QCOMPARE(questions()->question(0)->geometry(), QRect(16, 8, 521, 41));
        QCOMPARE(option(1)->geometry(), QRect(16, 48, 265, 33));
        QCOMPARE(option(3)->geometry(), QRect(288, 56, 225, 17));
        QCOMPARE(option(12)->geometry(), QRect(288, 348, 249, 37));

        QList<QWidget*> flowing;
        int n = 13;
        for (int q = 4; q <= fixture().questions.size(); ++q) {
            flowing << questions()->question(q - 1);
            for (int k = 0; k < fixture().questions[q - 1].options.size(); ++k)
                flowing << option(n++);
        }
        QCOMPARE(n - 1, fixture().optionCount());
        int bottom = option(10)->geometry().bottom();   // the lowest of question 3
        for (QWidget* w : flowing) {
            QVERIFY2(w->y() > bottom, qPrintable(w->objectName()));
            QCOMPARE(w->x(), 16);
            bottom = w->geometry().bottom();
        }
        QCOMPARE(questions()->content()->height(), bottom + 1);
    }

    // The biggest lesson a question file may hold is laid out whole: its last
    // option stands below all the others, in reach of the scrolling area.
    void biggestLessonIsLaidOut()
    {
        QStringList lines;
        for (int q = 1; q <= MaxQuestions; ++q) {
            lines << QStringLiteral("%1. Вопрос, который занимает в окне больше одной строки, "
                                    "потому что он длинный и подробный?").arg(q);
            for (int k = 1; k <= MaxOptionsPerQuestion; ++k)
                lines << QStringLiteral("  %1 %2.%3. вариант ответа").arg(k == 1 ? '+' : '-').arg(q).arg(k);
        }
        QElapsedTimer timer;
        timer.start();
        TestModel model(parseQuestionFile(lines, QStringLiteral("questions.txt")));
        QuestionWindow window(model);
        qInfo("%d options laid out in %lld ms", MaxQuestions * MaxOptionsPerQuestion,
              static_cast<long long>(timer.elapsed()));
        QuestionList* list = window.questionList();
        const int last = MaxQuestions * MaxOptionsPerQuestion;
        QCOMPARE(list->optionCount(), last);
        QCheckBox* lastBox = list->option(last - 1);
        QVERIFY(lastBox->y() > list->option(last - 2)->geometry().bottom());
        QCOMPARE(list->content()->height(), lastBox->geometry().bottom() + 1);
        QCOMPARE(named<widgets::Label>(&window, "Label1")->caption(), QString::number(MaxQuestions));
    }

    // The shipped lesson: every question and option where the design puts it,
    // the names going on from the instruction's label.
    void shippedLessonKeepsTheDesignedPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("question 1") << "Label4" << QRect(16, 8, 521, 41);
        QTest::newRow("question 10") << "Label13" << QRect(16, 1560, 539, 49);
        QTest::newRow("1.1") << "CheckBox1" << QRect(16, 48, 265, 33);
        QTest::newRow("1.3, one line") << "CheckBox3" << QRect(288, 56, 225, 17);
        QTest::newRow("4.1") << "CheckBox13" << QRect(16, 436, 217, 31);
        QTest::newRow("5.4") << "CheckBox20" << QRect(288, 620, 241, 45);
        QTest::newRow("9.4") << "CheckBox36" << QRect(16, 1520, 401, 25);
        QTest::newRow("10.4") << "CheckBox40" << QRect(16, 1724, 537, 37);
    }

    void shippedLessonKeepsTheDesignedPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        if (!shipped) {
            shipped = std::make_unique<Program>(readQuestionFile(QStringLiteral(RULETEST_SHIPPED_QUESTIONS)));
            // As the pupil has it once its first frame is drawn.
            shipped->questionWindow()->questionList()->complete();
        }
        QWidget* w = named(shipped->questionWindow(), name);
        QCOMPARE(w->pos(), place.topLeft());
        if (!qobject_cast<widgets::Label*>(w) || w->objectName() == "Label4" || w->objectName() == "Label13")
            QCOMPARE(w->size(), place.size());
        QVERIFY(!shipped->questionWindow()->findChild<QWidget*>(optionName(41)));
    }

    // Deciding whether a text fits a box without laying it out gives Qt's own
    // answer, for the texts of every lesson at hand and for made-up ones, in
    // boxes around the sizes where they stop fitting.
    void fitEstimateAgreesWithQt()
    {
        QStringList texts;
        for (const QString& file : {QStringLiteral(RULETEST_SHIPPED_QUESTIONS),
                                    QStringLiteral(RULETEST_VARIANT2_QUESTIONS),
                                    fixtureFolder() + QStringLiteral("/questions.txt")})
            for (const Question& q : readQuestionFile(file).questions) {
                texts << q.text;
                for (const AnswerOption& o : q.options)
                    texts << o.text;
            }
        const QStringList words = {"и", "БСП", "предложение,", "где-то", "(знаки", "ставится:", "«Лес",
                                   "WWWWW", "ж", "союзом;", "-", "10.4."};
        for (int n = 1; n < 60; n += 3) {
            QString made;
            for (int w = 0; w < n; ++w)
                made += words[(w * 7 + n) % words.size()] + QString((w * n) % 3 == 0 ? 2 : 1, u' ');
            texts << made.trimmed();
        }

        QWidget* list = form1()->questionList();
        const int square = list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list)
            + list->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, list);
        const ControlMeasure measure(list->font(), widgets::pixelFont(widgets::MsSansSerif, 13, widgets::Bold),
                                     square);
        using Text = TextMeasure::Text;
        int compared = 0;
        QString differs;   // the first case where they disagree
        for (const Text kind : {Text::Question, Text::Option}) {
            for (const QString& text : std::as_const(texts)) {
                auto compare = [&](QSize box, bool wrap) {
                    const bool exact = measure.TextMeasure::fits(kind, text, box, wrap);
                    if (measure.fits(kind, text, box, wrap) != exact && differs.isEmpty())
                        differs = QStringLiteral("\"%1\" in %2x%3, wrap %4: Qt says %5")
                                      .arg(text).arg(box.width()).arg(box.height()).arg(wrap).arg(exact);
                    ++compared;
                };
                // On one line: around the width it takes.
                const int oneLine = measure.width(kind, text);
                for (int width = oneLine - 3; width <= oneLine + 3; ++width)
                    compare(QSize(width, 20), false);
                // Wrapped: in many widths, around the height it takes in each.
                for (int width = 60; width <= 560; width += 5) {
                    const int needed = measure.height(kind, text, width);
                    for (const int height : {needed - 1, needed, needed + 1})
                        compare(QSize(width, height), true);
                }
            }
        }
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        QVERIFY(compared > 10000);
    }

    // The controls keep the designed names in lesson order: question q's
    // label Label<q + 3>, option N's box CheckBoxN, in the area ScrollBox1.
    void designedNames()
    {
        QCOMPARE(questions()->objectName(), QString("ScrollBox1"));
        QCOMPARE(questions()->questionCount(), int(fixture().questions.size()));
        for (int q = 1; q <= questions()->questionCount(); ++q)
            QCOMPARE(questions()->question(q - 1)->objectName(), questionLabelName(q));
        QCOMPARE(questions()->optionCount(), fixture().optionCount());
        for (int n = 1; n <= questions()->optionCount(); ++n) {
            QCOMPARE(option(n)->objectName(), optionName(n));
            QCOMPARE(option(n)->text(), optionOf(n).text);
        }
    }
};

WINDOW_TEST_MAIN(TestRuletestLayout)
#include "tst_ruletest_layout.moc"
