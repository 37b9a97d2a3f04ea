// SPDX-License-Identifier: GPL-3.0-or-later
// The drill model without windows: a set's check and its verdicts, count and
// grade; a training blank judged alone; when a set counts as checked; and the
// rounds of work on errors.
#include "model/drillmodel.h"

#include <QTest>

using namespace punctdrill;
using core::Grade;

Q_DECLARE_METATYPE(std::optional<Grade>)

namespace {

// Four blanks on two lines: ";", ":", no sign, "-".
Exercise fourBlanks(GradeBands bands = {})
{
    Exercise set;
    set.lines = {"Река [;] текла [:] вода", "ветер [_] дул [-] тучи"};
    int number = 1;
    for (const char* key : {";", ":", "_", "-"}) {
        ExerciseBlank blank;
        blank.number = number;
        blank.line = (number - 1) / 2;
        blank.key = QString::fromLatin1(key);
        set.blanks << blank;
        ++number;
    }
    set.bands = bands;
    return set;
}

// The verdicts as letters: R right, W wrong, - not judged.
QString verdicts(const SetWork& work)
{
    QString letters;
    for (qsizetype i = 0; i < work.blankCount(); ++i)
        letters += work.verdict(i) == Verdict::Right ? u'R' : work.verdict(i) == Verdict::Wrong ? u'W' : u'-';
    return letters;
}

void fill(SetWork& work, const QStringList& answers)
{
    for (qsizetype i = 0; i < answers.size(); ++i)
        work.setAnswer(i, answers[i]);
}

Lesson lessonOf(const Exercise& set)
{
    return {set, set, set};
}

} // namespace

class TestDrillModel : public QObject {
    Q_OBJECT
private slots:
    void check_data();
    void check();
    void checkedOnlyWhenFinished();
    void trainingBlankJudgedAlone();
    void roundsOfWorkOnErrors();
    void gradeCaption_data();
    void gradeCaption();
};

void TestDrillModel::check_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QList<int>>("bands");   // five, four, three; empty: the designed ones
    QTest::addColumn<QString>("verdicts");
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("grade");

    QTest::newRow("untouched") << QStringList(4, "_") << QList<int>{} << "WWRW" << 3 << 3;
    QTest::newRow("all right") << QStringList{";", ":", "_", "-"} << QList<int>{} << "RRRR" << 0 << 5;
    QTest::newRow("no-sign blank emptied, signs doubled")
        << QStringList{";;", " : ", "", "_-"} << QList<int>{} << "RRRR" << 0 << 5;
    QTest::newRow("one wrong") << QStringList{";", ",", "_", "-"} << QList<int>{} << "RWRR" << 1 << 4;
    QTest::newRow("every sign everywhere") << QStringList(4, ",;:-") << QList<int>{} << "WWWW" << 4 << 3;
    QTest::newRow("the set's own bands") << QStringList{";", ",", ",", "-"} << QList<int>{0, 1, 2} << "RWWR" << 2
                                         << 3;
}

void TestDrillModel::check()
{
    QFETCH(QStringList, answers);
    QFETCH(QList<int>, bands);
    QFETCH(QString, verdicts);
    QFETCH(int, errors);
    QFETCH(int, grade);

    const Exercise set = fourBlanks(bands.isEmpty() ? GradeBands{} : GradeBands{bands[0], bands[1], bands[2]});
    SetWork work(set);
    fill(work, answers);
    work.check();
    QCOMPARE(::verdicts(work), verdicts);
    QCOMPARE(work.errorCount(), errors);
    QCOMPARE(work.grade().has_value(), true);
    QCOMPARE(core::gradeNumber(*work.grade()), grade);
}

// A check counts once the window has shown all of it; a check cut short may
// run again, and then judges the answers as they are by then.
void TestDrillModel::checkedOnlyWhenFinished()
{
    const Exercise set = fourBlanks();
    SetWork work(set);
    QCOMPARE(work.answer(0), QString("_"));
    QVERIFY(!work.isChecked());
    QCOMPARE(work.grade(), std::nullopt);
    QCOMPARE(work.errorCount(), 0);
    QCOMPARE(verdicts(work), QString("----"));

    work.check();
    QVERIFY(!work.isChecked());
    QCOMPARE(work.grade(), Grade::Three);

    fill(work, {";", ":", "_", "-"});
    work.check();
    work.finishCheck();
    QVERIFY(work.isChecked());
    QCOMPARE(work.grade(), Grade::Five);

    // Answers typed after the check change no verdict.
    work.setAnswer(0, ",");
    QCOMPARE(verdicts(work), QString("RRRR"));
    QCOMPARE(work.answer(0), QString(","));
}

void TestDrillModel::trainingBlankJudgedAlone()
{
    const Exercise set = fourBlanks();
    SetWork work(set);
    QVERIFY(!work.judge(1));
    QCOMPARE(verdicts(work), QString("-W--"));
    work.setAnswer(1, ":");
    QVERIFY(work.judge(1));
    QCOMPARE(verdicts(work), QString("-R--"));
    QVERIFY(work.judge(2));   // untouched, no sign needed
    QCOMPARE(verdicts(work), QString("-RR-"));
    QVERIFY(!work.isChecked());
    QCOMPARE(work.grade(), std::nullopt);
}

// Each round starts fresh from the lesson's training and control sets, with
// the test's grade as it stands when the round begins.
void TestDrillModel::roundsOfWorkOnErrors()
{
    DrillModel model(lessonOf(fourBlanks()));
    ErrorsWork before = model.startWorkOnErrors();
    QCOMPARE(before.initialResult, std::nullopt);
    QCOMPARE(&before.training.set(), &model.lesson().training);
    QCOMPARE(&before.control.set(), &model.lesson().control);

    fill(model.test(), {";", ",", "_", "-"});
    model.test().check();
    model.test().finishCheck();
    ErrorsWork after = model.startWorkOnErrors();
    QCOMPARE(after.initialResult, Grade::Four);
    QCOMPARE(before.initialResult, std::nullopt);   // an open round keeps its start

    after.control.setAnswer(0, ";");
    after.control.check();
    QCOMPARE(before.control.answer(0), QString("_"));
    QCOMPARE(verdicts(before.control), QString("----"));
    QCOMPARE(model.test().answer(1), QString(","));
}

void TestDrillModel::gradeCaption_data()
{
    QTest::addColumn<std::optional<Grade>>("grade");
    QTest::addColumn<QString>("caption");
    QTest::newRow("none yet") << std::optional<Grade>() << "0";
    QTest::newRow("2") << std::optional<Grade>(Grade::Two) << "2";
    QTest::newRow("5") << std::optional<Grade>(Grade::Five) << "5";
}

void TestDrillModel::gradeCaption()
{
    QFETCH(std::optional<Grade>, grade);
    QFETCH(QString, caption);
    QCOMPARE(punctdrill::gradeCaption(grade), caption);
}

QTEST_APPLESS_MAIN(TestDrillModel)
#include "tst_drillmodel.moc"
