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

// An option's square and its spacing take 20 px. Counts how often a text is
// laid out.
class StandIn : public TextMeasure {
public:
    int height(Text text, const QString& t, int w) const override
    {
        ++heights;
        return linesIn(t, text == Text::Option ? w - 20 : w) * LineHeight;
    }
    int width(Text text, const QString& t) const override
    {
        return (text == Text::Option ? 20 : 0) + int(t.size()) * CharWidth;
    }
    mutable int heights = 0;
};

int standInHeight(TextMeasure::Text text, const QString& t, int w)
{
    return StandIn().height(text, t, w);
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
        QCOMPARE(designedQuestionsKept(questions, StandIn()), kept);

        const StandIn measure;
        const QList<QuestionPlaces> places = placeQuestions(questions, measure);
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

        // The designed part is only tried for fit; only what flows is laid out.
        qsizetype flowing = 0;
        for (qsizetype i = kept; i < questions.size(); ++i)
            flowing += 1 + questions[i].options.size();
        int fitHeights = 0;   // what trying the design for fit cost in layouts
        {
            StandIn trying;
            designedQuestionsKept(questions, trying);
            fitHeights = trying.heights;
        }
        QCOMPARE(measure.heights - fitHeights, flowing);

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
                                                     standInHeight(TextMeasure::Text::Question, questions[i].text, flow::Width)));
            int above = q.label.rect.bottom();
            for (int k = 0; k < q.options.size(); ++k) {
                const Place& o = q.options[k];
                QCOMPARE(o.rect.top(), above + 1 + (k == 0 ? flow::LabelToOption : flow::OptionGap));
                QCOMPARE(o.rect.left(), flow::Left);
                QCOMPARE(o.rect.width(), flow::Width);
                QVERIFY(o.rect.height() >= standInHeight(TextMeasure::Text::Option, questions[i].options[k].text, flow::Width));
                above = o.rect.bottom();
            }
            nextTop = above + 1 + flow::QuestionGap;
        }
    }

    // After the tenth designed question the eleventh starts below option 10.4.
    void eleventhGoesBelowTheTenth()
    {
        const QList<QuestionPlaces> places =
            placeQuestions(designedShape() + QList<Question>{question(4)}, StandIn());
        QCOMPARE(places[10].label.rect.top(), 1724 + 37 + flow::QuestionGap);
    }

    // A long text takes as many lines as it needs.
    void longTextsGrow()
    {
        const QList<QuestionPlaces> places =
            placeQuestions({question(3, QString(300, u'в'), QString(300, u'о'))}, StandIn());
        QCOMPARE(places[0].label.rect.height(), 4 * LineHeight);
        QCOMPARE(places[0].options[0].rect.height(), 5 * LineHeight + flow::OptionPadding);   // beside its square
    }
};

QTEST_APPLESS_MAIN(TestQuestionLayout)
#include "tst_ruletest_questionlayout.moc"
