// SPDX-License-Identifier: GPL-3.0-or-later
// Scoring and grading of the rule test, without any window: the grading table
// for the shipped test's twelve correct options and the fixture's fourteen,
// percentages for totals of other lessons, and the counts on the fixture's key.
#include <QTest>
#include <optional>

#include "model/scoring.h"
#include "ruletestfixture.h"

using namespace ruletest;
using namespace ruletesttests;

Q_DECLARE_METATYPE(ruletest::GradeColour)
Q_DECLARE_METATYPE(ruletest::Ticks)

namespace {

// The grading table as the teacher's guide gives it: for each range of
// correct counts, the most errors that still give a 5, a 4 and a 3 (-1: that
// grade never); more errors give a 2.
struct Band {
    int fromCorrect, toCorrect;
    int five, four, three;
};

// The shipped test: twelve correct options, 28 wrong ones. The school's rules
// graded all of it but 6-8 correct with 6 errors, 9-11 with 4-6 and 12 with
// 1-6; those cells are the filled ones (6 errors, exactly half, give a 2).
constexpr int ShippedTotal = 12;
constexpr int ShippedWrong = 28;
constexpr Band ShippedBands[] = {
    {0, 5, -1, -1, -1},
    {6, 8, -1, -1, 5},
    {9, 11, -1, 3, 5},
    {12, 12, 0, 3, 5},
};
const char* const ShippedPercents[] = {"0%",  "8%",  "16%", "25%", "33%", "41%", "50%",
                                       "58%", "66%", "75%", "83%", "91%", "100%"};

// The fixture lesson: fourteen correct options, 30 wrong ones. 7 errors are
// exactly half.
constexpr int FixtureTotal = 14;
constexpr int FixtureWrong = 30;
constexpr Band FixtureBands[] = {
    {0, 6, -1, -1, -1},
    {7, 10, -1, -1, 6},
    {11, 13, -1, 3, 6},
    {14, 14, 0, 3, 6},
};
const char* const FixturePercents[] = {"0%",  "7%",  "14%", "21%", "28%", "35%", "42%", "50%",
                                       "57%", "64%", "71%", "78%", "85%", "92%", "100%"};

const char* const Two = "Ваша оценка - 2(неуд)";
const char* const Three = "Ваша оценка - 3(уд)";
const char* const Four = "Ваша оценка - 4(хорошо)";
const char* const Five = "Ваша оценка - 5(отлично)";

template <std::size_t N>
void addLesson(const char* lesson, int total, int wrongOptions, const Band (&bands)[N],
               const char* const* percents)
{
    for (const Band& band : bands) {
        for (int correct = band.fromCorrect; correct <= band.toCorrect; ++correct) {
            for (int errors = 0; errors <= wrongOptions; ++errors) {
                QString grade = Two;
                GradeColour colour = GradeColour::Red;
                if (errors <= band.five) {
                    grade = Five; colour = GradeColour::Yellow;
                } else if (errors <= band.four) {
                    grade = Four; colour = GradeColour::Lime;
                } else if (errors <= band.three) {
                    grade = Three; colour = GradeColour::MedGray;
                }
                QTest::addRow("%s: %d correct, %d errors", lesson, correct, errors)
                    << total << correct << errors << QString(percents[correct]) << grade << colour;
            }
        }
    }
}

// Ticks of the fixture's size with the given options ticked.
Ticks ticksOf(const QList<int>& options)
{
    Ticks t(fixture().optionCount(), false);
    for (int n : options)
        t[n - 1] = true;
    return t;
}

} // namespace

class TestRuletestScoring : public QObject {
    Q_OBJECT

private slots:
    // Every count of right and wrong ticks has one grade line and one colour.
    void everyCountPair_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("errors");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<GradeColour>("colour");

        QCOMPARE(fixture().correctCount(), FixtureTotal);
        QCOMPARE(int(fixture().key().size()) - FixtureTotal, FixtureWrong);
        addLesson("shipped", ShippedTotal, ShippedWrong, ShippedBands, ShippedPercents);
        addLesson("fixture", FixtureTotal, FixtureWrong, FixtureBands, FixturePercents);
    }

    void everyCountPair()
    {
        QFETCH(int, total);
        QFETCH(int, correct);
        QFETCH(int, errors);
        QFETCH(QString, percent);
        QFETCH(QString, grade);
        QFETCH(GradeColour, colour);

        const int correctPercent = percentOf(correct, total);
        const int errorPercent = percentOf(errors, total);
        QCOMPARE(percentLine(correctPercent), percent);

        const Grade result = gradeFor(correctPercent, errorPercent);
        QCOMPARE(gradeLine(result), grade);
        QCOMPARE(gradeColour(result), colour);
    }

    // Wherever one of the school's five rules gives a grade, for any lesson's
    // percentages, that grade stands: the rules applied in order, a later one
    // that holds replacing an earlier one.
    void schoolRulesKept()
    {
        for (int c = 0; c <= 100; ++c) {
            for (int e = 0; e <= 300; ++e) {
                std::optional<Grade> school;
                if (e > 50 || c < 50)
                    school = Grade::Two;
                if (c >= 50 && c < 75 && e < 50)
                    school = Grade::Three;
                if (c >= 75 && c < 95 && e <= 25)
                    school = Grade::Four;
                if (c >= 95 && e <= 5)
                    school = Grade::Five;
                if (school && gradeFor(c, e) != *school)
                    QFAIL(qPrintable(QStringLiteral("%1% correct, %2% errors").arg(c).arg(e)));
            }
        }
    }

    // Percentages drop the fraction; the error percentage may pass 100; the
    // total is the lesson's own.
    void percentages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("percent");
        QTest::newRow("1 of 12") << 1 << 12 << 8;
        QTest::newRow("11 of 12") << 11 << 12 << 91;
        QTest::newRow("7 of 12") << 7 << 12 << 58;
        QTest::newRow("28 of 12") << 28 << 12 << 233;
        QTest::newRow("1 of 14") << 1 << 14 << 7;
        QTest::newRow("13 of 14") << 13 << 14 << 92;
        QTest::newRow("30 of 14") << 30 << 14 << 214;
        QTest::newRow("1 of 3") << 1 << 3 << 33;
        QTest::newRow("200 of 200") << 200 << 200 << 100;
        QTest::newRow("no correct option at all") << 3 << 0 << 0;
    }

    void percentages()
    {
        QFETCH(int, count);
        QFETCH(int, total);
        QFETCH(int, percent);
        QCOMPARE(percentOf(count, total), percent);
    }

    // The shipped lesson's key is the school's: twelve correct options, one to
    // a question but two in questions 3 and 4.
    void shippedKeyIsTheDesignedOne()
    {
        const QuestionSet shipped = readQuestionFile(QStringLiteral(RULETEST_SHIPPED_QUESTIONS));
        const char* const correct[] = {"1.3", "2.1", "3.2", "3.4", "4.1", "4.4",
                                       "5.4", "6.3", "7.4", "8.1", "9.4", "10.1"};
        QStringList expected(std::begin(correct), std::end(correct));
        QStringList found;
        QCOMPARE(shipped.questions.size(), 10);
        for (int q = 0; q < shipped.questions.size(); ++q) {
            QCOMPARE(shipped.questions[q].options.size(), 4);
            for (int k = 0; k < 4; ++k)
                if (shipped.questions[q].options[k].correct)
                    found << QStringLiteral("%1.%2").arg(q + 1).arg(k + 1);
        }
        QCOMPARE(found, expected);
        QCOMPARE(shipped.correctCount(), 12);
    }

    // Counting on the fixture's key: 44 options, 14 of them correct.
    void counting_data()
    {
        QTest::addColumn<Ticks>("ticks");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("errors");

        const Ticks key = fixture().key();
        QCOMPARE(key.size(), 44);
        const QList<int> wrong = wrongOptions();
        QTest::newRow("nothing ticked") << ticksOf({}) << 0 << 0;
        QTest::newRow("exactly the key") << key << 14 << 0;
        QTest::newRow("all options") << Ticks(key.size(), true) << 14 << 30;
        QTest::newRow("a wrong and a right option in question 1") << ticksOf({1, 2}) << 1 << 1;
        QTest::newRow("all five options of question 9") << ticksOf({32, 33, 34, 35, 36}) << 3 << 2;
        QTest::newRow("all three of question 4") << ticksOf({13, 14, 15}) << 1 << 2;
        QTest::newRow("only wrong options") << ticksOf(wrong.mid(0, 3)) << 0 << 3;
        QTest::newRow("the last option, a wrong one") << ticksOf({44}) << 0 << 1;
        QTest::newRow("ticks shorter than the key") << Ticks{false, true} << 1 << 0;
        QTest::newRow("ticks longer than the key") << (key + Ticks{true, true}) << 14 << 0;
    }

    // What "Помощь" marks: the correct options left unticked, and nothing else.
    void missedOptions_data()
    {
        QTest::addColumn<Ticks>("ticks");
        QTest::addColumn<Ticks>("missed");
        const Ticks key = fixture().key();
        Ticks inverse(key.size());
        for (qsizetype i = 0; i < key.size(); ++i)
            inverse[i] = !key[i];
        QTest::newRow("nothing ticked: every correct one") << ticksOf({}) << key;
        QTest::newRow("exactly the key: none") << key << Ticks(key.size(), false);
        QTest::newRow("only wrong ones: every correct one") << inverse << key;
        Ticks allButOne = key;
        allButOne[1] = false;   // option 2, question 1's correct one
        QTest::newRow("one correct left out") << allButOne << ticksOf({2});
        Ticks restOfKey = key;
        restOfKey[1] = false;
        QTest::newRow("ticks shorter than the key") << Ticks{false, true} << restOfKey;
    }

    void missedOptions()
    {
        QFETCH(Ticks, ticks);
        QFETCH(Ticks, missed);
        QCOMPARE(ruletest::missedOptions(ticks, fixture().key()), missed);
    }

    void counting()
    {
        QFETCH(Ticks, ticks);
        QFETCH(int, correct);
        QFETCH(int, errors);
        const Counts counts = countAnswers(ticks, fixture().key());
        QCOMPARE(counts.correct, correct);
        QCOMPARE(counts.errors, errors);
    }
};

QTEST_APPLESS_MAIN(TestRuletestScoring)
#include "tst_ruletest_scoring.moc"
