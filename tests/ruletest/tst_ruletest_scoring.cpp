// SPDX-License-Identifier: GPL-3.0-or-later
// Scoring and grading of the rule test, without any window.
#include <QtTest>

#include "logic/scoring.h"

using namespace ruletest;

Q_DECLARE_METATYPE(ruletest::GradeColour)
Q_DECLARE_METATYPE(ruletest::Ticks)

namespace {

constexpr int Total = 12;

// The outcome by correct count and error count, as the school's grading table
// states it: for each correct count the error ranges that give each grade; the
// errors of no range leave the grade line empty.
struct Band {
    int fromCorrect, toCorrect;
    int five;        // errors up to this give 5, -1: never
    int four;        // errors up to this give 4, -1: never
    int three;       // errors up to this give 3, -1: never
    int noneUpTo;    // errors above the grade ranges up to this give no grade line
};
constexpr Band Bands[] = {
    {0, 5, -1, -1, -1, -1},
    {6, 8, -1, -1, 5, 6},
    {9, 11, -1, 3, -1, 6},
    {12, 12, 0, -1, -1, 6},
};

// Percentage line for each correct count.
const char* const PercentLines[] = {"0%",  "8%",  "16%", "25%", "33%", "41%", "50%",
                                    "58%", "66%", "75%", "83%", "91%", "100%"};

const char* const Two = "Ваша оценка - 2(неуд)";
const char* const Three = "Ваша оценка - 3(уд)";
const char* const Four = "Ваша оценка - 4(хорошо)";
const char* const Five = "Ваша оценка - 5(отлично)";

Ticks ticksOf(std::initializer_list<int> options)
{
    Ticks t{};
    for (int n : options)
        t[n - 1] = true;
    return t;
}

} // namespace

class TestRuletestScoring : public QObject {
    Q_OBJECT

private slots:
    void everyCountPair_data()
    {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("errors");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<bool>("graded");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<GradeColour>("colour");

        for (const Band& band : Bands) {
            for (int correct = band.fromCorrect; correct <= band.toCorrect; ++correct) {
                for (int errors = 0; errors <= 28; ++errors) {
                    QString grade;
                    GradeColour colour = GradeColour::Red;
                    bool graded = true;
                    if (errors <= band.five) {
                        grade = Five; colour = GradeColour::Yellow;
                    } else if (errors <= band.four) {
                        grade = Four; colour = GradeColour::Lime;
                    } else if (errors <= band.three) {
                        grade = Three; colour = GradeColour::MedGray;
                    } else if (errors <= band.noneUpTo) {
                        graded = false;
                    } else {
                        grade = Two; colour = GradeColour::Red;
                    }
                    QTest::addRow("%d correct, %d errors", correct, errors)
                        << correct << errors << QString(PercentLines[correct]) << graded
                        << grade << colour;
                }
            }
        }
    }

    void everyCountPair()
    {
        QFETCH(int, correct);
        QFETCH(int, errors);
        QFETCH(QString, percent);
        QFETCH(bool, graded);
        QFETCH(QString, grade);
        QFETCH(GradeColour, colour);

        const int correctPercent = percentOf(correct, Total);
        const int errorPercent = percentOf(errors, Total);
        QCOMPARE(percentLine(correctPercent), percent);

        const auto result = gradeFor(correctPercent, errorPercent);
        QCOMPARE(result.has_value(), graded);
        if (graded) {
            QCOMPARE(gradeLine(*result), grade);
            QCOMPARE(gradeColour(*result), colour);
        }
    }

    // Percentages drop the fraction; the error percentage may pass 100.
    void percentages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("percent");
        QTest::newRow("1 of 12") << 1 << 8;
        QTest::newRow("11 of 12") << 11 << 91;
        QTest::newRow("7 of 12") << 7 << 58;
        QTest::newRow("28 of 12") << 28 << 233;
    }

    void percentages()
    {
        QFETCH(int, count);
        QFETCH(int, percent);
        QCOMPARE(percentOf(count, Total), percent);
    }

    // The key as the school's table names it, question by question.
    void answerKey()
    {
        const char* const correct[] = {"1.3", "2.1", "3.2", "3.4", "4.1", "4.4",
                                       "5.4", "6.3", "7.4", "8.1", "9.4", "10.1"};
        QSet<int> expected;
        for (const char* option : correct) {
            const QStringList parts = QString::fromLatin1(option).split('.');
            const int q = parts[0].toInt();
            const int k = parts[1].toInt();
            expected.insert(4 * (q - 1) + k);
        }
        for (int n = 1; n <= OptionCount; ++n)
            QVERIFY2(isCorrectOption(n) == expected.contains(n), qPrintable(QString::number(n)));
    }

    void counting_data()
    {
        QTest::addColumn<Ticks>("ticks");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("errors");

        Ticks all;
        all.fill(true);
        QTest::newRow("nothing ticked") << Ticks{} << 0 << 0;
        QTest::newRow("exactly the key") << AnswerKey << 12 << 0;
        QTest::newRow("all forty") << all << 12 << 28;
        QTest::newRow("a wrong and a right option in question 1") << ticksOf({1, 3}) << 1 << 1;
        QTest::newRow("all four options of question 3") << ticksOf({9, 10, 11, 12}) << 2 << 2;
        QTest::newRow("only wrong options") << ticksOf({1, 2, 40}) << 0 << 3;
    }

    void counting()
    {
        QFETCH(Ticks, ticks);
        QFETCH(int, correct);
        QFETCH(int, errors);
        const Counts counts = countAnswers(ticks, AnswerKey);
        QCOMPARE(counts.correct, correct);
        QCOMPARE(counts.errors, errors);
    }
};

QTEST_APPLESS_MAIN(TestRuletestScoring)
#include "tst_ruletest_scoring.moc"
