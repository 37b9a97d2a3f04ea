// SPDX-License-Identifier: GPL-3.0-or-later
// Where questions and options stand, by the one rule: the designed places while
// the lesson has the designed shape, then a column flowing down. Text sizes come
// from a stand-in measure here: 7 px a character, lines of 15 px.
#include <QTest>

#include "windows/questionlayout.h"

using namespace ruletest;

Q_DECLARE_METATYPE(ruletest::Question)

namespace {

constexpr int CharWidth = 7;
constexpr int LineHeight = 15;

int linesIn(const QString& text, int width)
{
    const int perLine = std::max(1, width / CharWidth);
    return std::max<int>(1, int((text.size() + perLine - 1) / perLine));
}

TextMeasure standIn()
{
    TextMeasure m;
    m.questionHeight = [](const QString& t, int w) { return linesIn(t, w) * LineHeight; };
    m.questionWidth = [](const QString& t) { return int(t.size()) * CharWidth; };
    m.optionHeight = [](const QString& t, int w) { return linesIn(t, w - 20) * LineHeight; };
    m.optionWidth = [](const QString& t) { return 20 + int(t.size()) * CharWidth; };
    return m;
}

Question question(int options, const QString& text = QStringLiteral("Вопрос"),
                  const QString& optionText = QStringLiteral("ответ"))
{
    Question q{text, {}, 0};
    for (int k = 0; k < options; ++k)
        q.options << AnswerOption{optionText, k == 0};
    return q;
}

QList<Question> designedShape(int count = 10)
{
    QList<Question> questions;
    for (int i = 0; i < count; ++i)
        questions << question(4);
    return questions;
}

int bottomOf(const QuestionPlaces& q)
{
    int bottom = q.label.rect.bottom();
    for (const Place& o : q.options)
        bottom = std::max(bottom, o.rect.bottom());
    return bottom;
}

} // namespace

class TestQuestionLayout : public QObject {
    Q_OBJECT
private slots:
    void designedPartKept_data()
    {
        QTest::addColumn<QList<Question>>("questions");
        QTest::addColumn<int>("kept");

        QTest::newRow("the designed shape") << designedShape() << 10;
        QTest::newRow("an eleventh question") << designedShape() + QList<Question>{question(4)} << 10;
        QTest::newRow("fewer questions") << designedShape(6) << 6;
        QList<Question> three = designedShape();
        three[3] = question(3);
        QTest::newRow("question 4 with three options") << three << 3;
        QList<Question> five = designedShape();
        five[8] = question(5);
        QTest::newRow("question 9 with five options") << five << 8;
        QList<Question> longOption = designedShape();
        longOption[0].options[2].text = QString(40, u'ж');   // 1.3 is one line of 225 px
        QTest::newRow("option 1.3 wider than its box") << longOption << 0;
        QList<Question> longQuestion = designedShape();
        longQuestion[1].text = QString(80, u'ж');             // question 2 fits its text on one line
        QTest::newRow("question 2 wider than the area") << longQuestion << 1;
        QList<Question> wrapped = designedShape();
        wrapped[9].options[3].text = QString(200, u'ж');      // 10.4 has room for two lines
        QTest::newRow("option 10.4 taller than its box") << wrapped << 9;
        QTest::newRow("no questions") << QList<Question>{} << 0;
    }

    void designedPartKept()
    {
        QFETCH(QList<Question>, questions);
        QFETCH(int, kept);
        QCOMPARE(designedQuestionsKept(questions, standIn()), kept);

        const QList<QuestionPlaces> places = placeQuestions(questions, standIn());
        QCOMPARE(places.size(), questions.size());
        // The kept ones stand where the design puts them.
        if (kept >= 1) {
            QCOMPARE(places[0].label.rect, QRect(16, 8, 521, 41));
            QCOMPARE(places[0].options[0].rect, QRect(16, 48, 265, 33));
            QCOMPARE(places[0].options[2].rect, QRect(288, 56, 225, 17));
            QVERIFY(!places[0].options[2].wordWrap);
        }
        if (kept == 10)
            QCOMPARE(places[9].options[3].rect, QRect(16, 1724, 537, 37));

        // Told how many keep their design (as a remembered lesson is), the rule
        // gives the same places and measures only the questions after them.
        int measured = 0;
        TextMeasure counting = standIn();
        auto count = [&measured](auto measure) {
            return [&measured, measure](const QString& text, auto... width) { ++measured; return measure(text, width...); };
        };
        counting.questionHeight = count(counting.questionHeight);
        counting.questionWidth = count(counting.questionWidth);
        counting.optionHeight = count(counting.optionHeight);
        counting.optionWidth = count(counting.optionWidth);
        const QList<QuestionPlaces> told = placeQuestions(questions, counting, kept);
        QCOMPARE(told.size(), places.size());
        for (qsizetype i = 0; i < places.size(); ++i) {
            QCOMPARE(told[i].label.rect, places[i].label.rect);
            QCOMPARE(told[i].options.size(), places[i].options.size());
            for (qsizetype k = 0; k < places[i].options.size(); ++k) {
                QCOMPARE(told[i].options[k].rect, places[i].options[k].rect);
                QCOMPARE(told[i].options[k].wordWrap, places[i].options[k].wordWrap);
            }
        }
        qsizetype flowing = 0;
        for (qsizetype i = kept; i < questions.size(); ++i)
            flowing += 1 + questions[i].options.size();
        QCOMPARE(measured, flowing);

        // The rest flow down the full width, each below the one before.
        int nextTop = kept > 0 ? bottomOf(places[kept - 1]) + 1 + flow::QuestionGap : flow::FirstTop;
        for (int i = kept; i < places.size(); ++i) {
            const QuestionPlaces& q = places[i];
            QCOMPARE(q.options.size(), questions[i].options.size());
            QCOMPARE(q.label.rect.top(), nextTop);
            QCOMPARE(q.label.rect.left(), flow::Left);
            QCOMPARE(q.label.rect.width(), flow::Width);
            QVERIFY(q.label.wordWrap && q.label.fixedSize);
            QCOMPARE(q.label.rect.height(), std::max(flow::MinLabelHeight,
                                                     standIn().questionHeight(questions[i].text, flow::Width)));
            int above = q.label.rect.bottom();
            for (int k = 0; k < q.options.size(); ++k) {
                const Place& o = q.options[k];
                QCOMPARE(o.rect.top(), above + 1 + (k == 0 ? flow::LabelToOption : flow::OptionGap));
                QCOMPARE(o.rect.left(), flow::Left);
                QCOMPARE(o.rect.width(), flow::Width);
                QVERIFY(o.rect.height() >= standIn().optionHeight(questions[i].options[k].text, flow::Width));
                above = o.rect.bottom();
            }
            nextTop = above + 1 + flow::QuestionGap;
        }
    }

    // A count claimed for more questions than have the designed shape (a
    // tampered cache, say) stops at the first question of another shape: its
    // fifth option gets a place of its own in the flow.
    void claimedCountStopsAtAnotherShape()
    {
        QList<Question> five = designedShape();
        five[8] = question(5);
        const QList<QuestionPlaces> places = placeQuestions(five, standIn(), 10);
        QCOMPARE(places.size(), 10);
        QCOMPARE(places[8].options.size(), 5);
        QCOMPARE(places[8].label.rect.left(), flow::Left);
        QCOMPARE(places[8].label.rect.width(), flow::Width);
        QCOMPARE(places[9].options.size(), 4);
        QVERIFY(places[9].label.rect.top() > places[8].options[4].rect.bottom());
    }

    // After the tenth designed question the eleventh starts below option 10.4.
    void eleventhGoesBelowTheTenth()
    {
        const QList<QuestionPlaces> places =
            placeQuestions(designedShape() + QList<Question>{question(4)}, standIn());
        QCOMPARE(places[10].label.rect.top(), 1724 + 37 + flow::QuestionGap);
    }

    // A long text takes as many lines as it needs.
    void longTextsGrow()
    {
        const QList<QuestionPlaces> places =
            placeQuestions({question(3, QString(300, u'в'), QString(300, u'о'))}, standIn());
        QCOMPARE(places[0].label.rect.height(), 4 * LineHeight);
        QCOMPARE(places[0].options[0].rect.height(), 5 * LineHeight + flow::OptionPadding);   // beside its square
    }
};

QTEST_APPLESS_MAIN(TestQuestionLayout)
#include "tst_ruletest_questionlayout.moc"
