// SPDX-License-Identifier: GPL-3.0-or-later
// The match rule, the error count and the grade bands of the drill.
#include "model/drillrules.h"

#include <QTest>

using namespace punctdrill;

// Qt Test runs the slots in the order declared here and calls a slot's "_data" partner first, then
// the slot once per row. Columns are fetched by name, so a renamed column needs the same change in
// its QFETCH.
class TestDrillRules : public QObject {
    Q_OBJECT
private slots:
    void matchRule_data();
    void matchRule();
    void allFourSigns_data();
    void allFourSigns();
    void gradeBands_data();
    void gradeBands();
    void errorCount();
};

void TestDrillRules::matchRule_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("blank");
    QTest::addColumn<bool>("right");

    // The sign, with the placeholder, spaces or itself again beside it.
    QTest::newRow("; alone") << ";" << ";" << true;
    // The placeholder and spaces count as nothing beside the right sign, and the sign itself may
    // be repeated, so "_;" and "; ;" are both right for ";".
    QTest::newRow("; after placeholder") << ";" << "_;" << true;
    QTest::newRow("; before placeholder") << ";" << ";_" << true;
    QTest::newRow("space before ;") << ";" << " ;" << true;
    QTest::newRow("; before space") << ";" << "; " << true;
    QTest::newRow("spaces around ;") << ";" << " ; " << true;
    QTest::newRow("two ;") << ";" << ";;" << true;
    QTest::newRow("two ; apart") << ";" << "; ;" << true;
    // Another sign, or anything else, beside it.
    QTest::newRow("comma then ;") << ";" << ",;" << false;
    // One foreign character is enough to spoil a blank, even when the right sign is there too.
    QTest::newRow("; then colon") << ";" << ";:" << false;
    QTest::newRow("; among all four") << ";" << ",;:-" << false;
    QTest::newRow("; after a Cyrillic letter") << ";" << QString::fromUtf8("ж;") << false;
    QTest::newRow(": between letters") << ":" << QString::fromUtf8("ж:ж") << false;
    QTest::newRow("; then a full stop") << ";" << ";." << false;
    // No sign, or another one.
    QTest::newRow("; untouched placeholder") << ";" << "_" << false;
    QTest::newRow("; emptied blank") << ";" << "" << false;
    QTest::newRow("; comma alone") << ";" << "," << false;
    QTest::newRow("; colon alone") << ";" << ":" << false;
    QTest::newRow("; single space") << ";" << " " << false;
    // On the usual Russian keyboard layout the key for ";" types this letter, and it earns no
    // credit.
    QTest::newRow("; Cyrillic letter of its key") << ";" << QString::fromUtf8("ж") << false;

    QTest::newRow("- hyphen") << "-" << "-" << true;
    QTest::newRow("- two hyphens") << "-" << "--" << true;
    // The key is the plain ASCII hyphen. The dashes are built from their code points because they
    // are hard to tell from it by eye.
    QTest::newRow("- em dash") << "-" << QString(QChar(0x2014)) << false;
    QTest::newRow("- en dash") << "-" << QString(QChar(0x2013)) << false;
    QTest::newRow("- hyphen beside an em dash") << "-" << "-" + QString(QChar(0x2014)) << false;

    // No sign needed: right only when there is none.
    QTest::newRow("_ untouched") << "_" << "_" << true;
    // An emptied blank is as right as an untouched one here, though both are wrong for a key that
    // is a sign.
    QTest::newRow("_ emptied") << "_" << "" << true;
    QTest::newRow("_ spaces") << "_" << "  " << true;
    QTest::newRow("_ placeholder typed again") << "_" << "__" << true;
    QTest::newRow("_ comma after placeholder") << "_" << "_," << false;
    QTest::newRow("_ comma alone") << "_" << "," << false;
    QTest::newRow("_ em dash") << "_" << QString(QChar(0x2014)) << false;
    QTest::newRow("_ full stop") << "_" << "." << false;
    QTest::newRow("_ a letter") << "_" << QString::fromUtf8("ж") << false;

    // An empty key is not the same as "_": no answer matches it, not even an empty one.
    QTest::newRow("empty key, empty text") << "" << "" << false;
    QTest::newRow("empty key, placeholder") << "" << "_" << false;
    QTest::newRow("empty key, any text") << "" << ";:,-_" << false;
}

void TestDrillRules::matchRule()
{
    QFETCH(QString, key);
    QFETCH(QString, blank);
    QFETCH(bool, right);
    QCOMPARE(blankIsRight(key, blank), right);
}

// All four signs typed into a blank are wrong for every key, in any order.
void TestDrillRules::allFourSigns_data()
{
    QTest::addColumn<QString>("key");
    for (const char* key : {";", ":", ",", "-", "_"})
        QTest::newRow(key) << QString(key);
}

void TestDrillRules::allFourSigns()
{
    QFETCH(QString, key);
    // The last two texts mix in the placeholder and spaces, which must not hide the extra signs.
    // For the key "_" a single sign would already be wrong.
    for (const char* text : {";:,-", ",;:-", "_-:;,", " , ; : - "})
        QVERIFY2(!blankIsRight(key, QString(text)), text);
}

void TestDrillRules::gradeBands_data()
{
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("grade");
    // The rows sit on both sides of each step: 0 gives 5, 1 and 2 give 4, 3 and 4 give 3, and from
    // 5 on it is 2, with no upper end.
    QTest::newRow("0") << 0 << 5;
    QTest::newRow("1") << 1 << 4;
    QTest::newRow("2") << 2 << 4;
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("4") << 4 << 3;
    QTest::newRow("5") << 5 << 2;
    QTest::newRow("10") << 10 << 2;
    QTest::newRow("22") << 22 << 2;
}

void TestDrillRules::gradeBands()
{
    QFETCH(int, errors);
    QFETCH(int, grade);
    QCOMPARE(core::gradeNumber(gradeFor(errors)), grade);
}

void TestDrillRules::errorCount()
{
    // No key here is "_", so ten untouched blanks make ten errors. A "_" among them would be right
    // untouched and lower the count.
    const QStringList key{";", ":", ",", ":", "-", ";", "-", "-", ",", ":"};
    const ErrorCount untouched = countErrors(key, QStringList(10, "_"));
    QCOMPARE(untouched.errors, 10);
    QCOMPARE(untouched.wrong, QList<bool>(10, true));

    // The key serves as its own answers, since a sign alone is right for itself.
    const ErrorCount allRight = countErrors(key, key);
    QCOMPARE(allRight.errors, 0);
    QCOMPARE(allRight.wrong, QList<bool>(10, false));

    // Every sign in every blank: no 5 for typing them all.
    const ErrorCount allSigns = countErrors(key, QStringList(10, ",;:-"));
    QCOMPARE(allSigns.errors, 10);
    QCOMPARE(gradeFor(allSigns.errors), core::Grade::Two);

    QStringList mixed = key;
    mixed[0] = "_";          // wrong
    mixed[4] = "_-";         // right: the placeholder beside the sign
    mixed[9] = "";           // wrong
    // The flags are compared as well as the count, so two errors at the wrong places would fail:
    // only indexes 0 and 9 may be set.
    const ErrorCount m = countErrors(key, mixed);
    QCOMPARE(m.errors, 2);
    QCOMPARE(m.wrong, (QList<bool>{true, false, false, false, false, false, false, false, false, true}));
}

// No application object is created, so the slots here must not need one or an event loop.
QTEST_APPLESS_MAIN(TestDrillRules)
#include "tst_drillrules.moc"
