// SPDX-License-Identifier: GPL-3.0-or-later
// The test model without any window, on the fixture lesson (44 options, 14 of
// them correct): ticks in, marks, counts, percentages, grade and result lines
// out; the check once; "Помощь" on the ticks of its own moment.
#include <QTest>

#include "model/testmodel.h"
#include "ruletestfixture.h"

using namespace ruletest;
using namespace ruletesttests;

Q_DECLARE_METATYPE(ruletest::Grade)

namespace {

void tick(TestModel& model, const QList<int>& options, bool on = true)
{
    for (int n : options)
        model.setTicked(n - 1, on);
}

} // namespace

class TestRuletestModel : public QObject {
    Q_OBJECT

private slots:
    void startsUntickedAndUnchecked()
    {
        const TestModel model(fixture());
        QCOMPARE(model.optionCount(), 44);
        QCOMPARE(model.total(), 14);
        QCOMPARE(model.key(), fixture().key());
        QCOMPARE(model.ticks(), Ticks(44, false));
        QVERIFY(!model.hasChecked());
        QVERIFY(model.resultLines().isEmpty());
        for (int i = 0; i < model.optionCount(); ++i)
            QCOMPARE(model.mark(i), OptionMark::None);
    }

    // What the check makes of the ticks. The grade follows the grades' rules;
    // the lines are the result window's.
    void check_data()
    {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("errors");
        QTest::addColumn<int>("correctPercent");
        QTest::addColumn<int>("errorPercent");
        QTest::addColumn<Grade>("grade");
        QTest::addColumn<QString>("gradeLine");

        const QList<int> key = correctOptions();
        const QList<int> wrong = wrongOptions();
        QList<int> all;
        for (int n = 1; n <= 44; ++n)
            all << n;
        QTest::newRow("nothing ticked") << QList<int>{} << 0 << 0 << 0 << 0 << Grade::Two << "Ваша оценка - 2(неуд)";
        QTest::newRow("exactly the key") << key << 14 << 0 << 100 << 0 << Grade::Five << "Ваша оценка - 5(отлично)";
        QTest::newRow("every option") << all << 14 << 30 << 100 << 214 << Grade::Two << "Ваша оценка - 2(неуд)";
        QTest::newRow("eleven right, three wrong") << key.mid(0, 11) + wrong.mid(0, 3) << 11 << 3 << 78 << 21
                                                   << Grade::Four << "Ваша оценка - 4(хорошо)";
        QTest::newRow("seven right, six wrong") << key.mid(0, 7) + wrong.mid(0, 6) << 7 << 6 << 50 << 42
                                                << Grade::Three << "Ваша оценка - 3(уд)";
        QTest::newRow("seven right, seven wrong: half errors") << key.mid(0, 7) + wrong.mid(0, 7) << 7 << 7
                                                               << 50 << 50 << Grade::Two << "Ваша оценка - 2(неуд)";
        QTest::newRow("all four of question 9 and its fifth") << QList<int>{32, 33, 34, 35, 36} << 3 << 2
                                                              << 21 << 14 << Grade::Two << "Ваша оценка - 2(неуд)";
    }

    void check()
    {
        QFETCH(QList<int>, ticked);
        QFETCH(int, correct);
        QFETCH(int, errors);
        QFETCH(int, correctPercent);
        QFETCH(int, errorPercent);
        QFETCH(Grade, grade);
        QFETCH(QString, gradeLine);

        TestModel model(fixture());
        tick(model, ticked);
        QVERIFY(model.check());
        QVERIFY(model.hasChecked());
        const Result& r = model.result();
        QCOMPARE(r.counts.correct, correct);
        QCOMPARE(r.counts.errors, errors);
        QCOMPARE(r.correctPercent, correctPercent);
        QCOMPARE(r.errorPercent, errorPercent);
        QCOMPARE(r.grade, grade);
        QCOMPARE(model.resultLines(),
                 QStringList({QStringLiteral("Правильных ответов - %1").arg(correct),
                              QStringLiteral("Всего ошибок - %1").arg(errors),
                              QStringLiteral("%1%").arg(correctPercent), gradeLine}));

        // Ticked options are marked by the key; unticked ones are not marked.
        for (int n = 1; n <= 44; ++n) {
            const OptionMark expected = !ticked.contains(n) ? OptionMark::None
                                      : correctOptions().contains(n) ? OptionMark::Right
                                                                     : OptionMark::Wrong;
            QCOMPARE(model.mark(n - 1), expected);
        }
    }

    // The check runs once: later ticks and checks change neither the result nor
    // the marks.
    void checkRunsOnce()
    {
        TestModel model(fixture());
        const int right = correctOptions()[0];
        const int wrong = wrongOptions()[0];
        tick(model, {right});
        QVERIFY(model.check());
        tick(model, {right}, false);
        tick(model, {wrong, correctOptions()[1]});
        QVERIFY(!model.check());
        QCOMPARE(model.result().counts.correct, 1);
        QCOMPARE(model.result().counts.errors, 0);
        QCOMPARE(model.mark(right - 1), OptionMark::Right);
        QCOMPARE(model.mark(wrong - 1), OptionMark::None);
        QCOMPARE(model.ticks().at(wrong - 1), true);   // the ticks go on following the pupil
    }

    // "Помощь" marks the correct options unticked at its own moment; a mark it
    // gives stays, whatever is ticked later; it does nothing before the check.
    void markMissedOptions()
    {
        TestModel model(fixture());
        const QList<int> key = correctOptions();
        const int right = key[0];
        const int wrong = wrongOptions()[0];
        tick(model, {right, wrong});
        QVERIFY(model.markMissedOptions().isEmpty());
        QCOMPARE(model.mark(key[1] - 1), OptionMark::None);

        model.check();
        QList<int> expected;
        for (int n : key)
            if (n != right)
                expected << n - 1;
        QCOMPARE(model.markMissedOptions(), expected);
        QCOMPARE(model.mark(right - 1), OptionMark::Right);
        QCOMPARE(model.mark(wrong - 1), OptionMark::Wrong);

        // Unticked after the check, the aqua option is missed at the next press;
        // ticking a yellow one again keeps it yellow.
        tick(model, {right}, false);
        tick(model, {key[1]});
        expected.removeOne(key[1] - 1);
        expected.prepend(right - 1);
        QCOMPARE(model.markMissedOptions(), expected);
        QCOMPARE(model.mark(right - 1), OptionMark::Missed);
        QCOMPARE(model.mark(key[1] - 1), OptionMark::Missed);
        QCOMPARE(model.mark(wrong - 1), OptionMark::Wrong);

        // Everything correct ticked: nothing is missed, and the result stays.
        tick(model, key);
        QVERIFY(model.markMissedOptions().isEmpty());
        QCOMPARE(model.result().counts.correct, 1);
    }

    // The number the pupil sees in front of an option: question, then option.
    void optionNumber_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("number");
        QTest::newRow("the first") << 0 << "1.1";
        QTest::newRow("question 1's last") << 3 << "1.4";
        QTest::newRow("question 4 of three options") << 14 << "4.3";
        QTest::newRow("after it") << 15 << "5.1";
        QTest::newRow("question 9's fifth") << 35 << "9.5";
        QTest::newRow("the last") << 43 << "11.4";
        QTest::newRow("none such") << 44 << "";
    }

    void optionNumber()
    {
        QFETCH(int, option);
        QFETCH(QString, number);
        const TestModel model(fixture());
        QCOMPARE(model.optionNumber(option), number);
        // As the fixture's captions show it.
        if (!number.isEmpty())
            QVERIFY(optionOf(option + 1).text.startsWith(number + QLatin1Char('.')));
    }

    // Ticks out of range change nothing.
    void ticksOutOfRangeIgnored()
    {
        TestModel model(fixture());
        model.setTicked(-1, true);
        model.setTicked(44, true);
        QCOMPARE(model.ticks(), Ticks(44, false));
    }
};

QTEST_APPLESS_MAIN(TestRuletestModel)
#include "tst_ruletest_model.moc"
