// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's help file as the program reads it from its run folder: the two
// topics the program opens tell how to type the dash, every link leads somewhere,
// and the «Не путайте» topic is reached from the reference.
#include <QTest>

#include "help/helpfile.h"

using namespace help;

namespace {

// The check accepts the dash only as a hyphen-minus; this is how the help says so.
const QString DashTyping = QStringLiteral("Тире набирайте знаком «минус» (-)");
const QChar EmDash(0x2014);

QList<int> linksOf(const Topic& t)
{
    QList<int> targets;
    for (const Block& b : t.blocks)
        for (const Line& line : b.lines)
            for (const Span& s : line)
                if (s.link)
                    targets.append(s.link);
    return targets;
}

} // namespace

class TestLessonHelp : public QObject {
    Q_OBJECT
    HelpDocument m_doc;
private slots:
    void initTestCase();
    void openedTopicsTellHowToTypeTheDash_data();
    void openedTopicsTellHowToTypeTheDash();
    void everyTopicShowingADashExplainsIt();
    void everyLinkLeadsToATopic();
    void notConfusedTopicReachedFromReference();
};

void TestLessonHelp::initTestCase()
{
    QFile file(QStringLiteral(QORT_HLP_BUILT));
    QVERIFY2(file.open(QIODevice::ReadOnly), QORT_HLP_BUILT);
    const ParseResult r = parseHelpFile(file.readAll(), QStringLiteral("QORT.hlp"));
    QVERIFY2(r.ok(), qPrintable(r.error));
    m_doc = r.document;
}

void TestLessonHelp::openedTopicsTellHowToTypeTheDash_data()
{
    QTest::addColumn<int>("context");
    QTest::newRow("F1 pop-up") << 1;
    QTest::newRow("reference") << 5;
}

void TestLessonHelp::openedTopicsTellHowToTypeTheDash()
{
    QFETCH(int, context);
    const Topic* t = m_doc.topic(context);
    QVERIFY(t);
    const QString text = topicPlainText(*t);
    QVERIFY2(text.contains(DashTyping), qPrintable(t->title));
    // The keys of the other signs on the Russian layout are named too.
    for (const char* key : {"Shift+4", "Shift+6", "справа от Ю"})
        QVERIFY2(text.contains(QString::fromUtf8(key)), key);
}

void TestLessonHelp::everyTopicShowingADashExplainsIt()
{
    for (const Topic& t : m_doc.topics) {
        const QString text = topicPlainText(t);
        if (text.contains(EmDash))
            QVERIFY2(text.contains(DashTyping), qPrintable(t.title));
    }
}

void TestLessonHelp::everyLinkLeadsToATopic()
{
    int links = 0;
    for (const Topic& t : m_doc.topics) {
        for (int target : linksOf(t)) {
            ++links;
            QVERIFY2(m_doc.topic(target), qPrintable(QStringLiteral("%1 -> %2").arg(t.title).arg(target)));
        }
    }
    QVERIFY(links > 0);
}

void TestLessonHelp::notConfusedTopicReachedFromReference()
{
    const Topic* traps = nullptr;
    for (const Topic& t : m_doc.topics)
        if (t.title == QStringLiteral("Не путайте"))
            traps = &t;
    QVERIFY(traps);
    QVERIFY(traps->context != 1 && traps->context != 5);

    const Topic* reference = m_doc.topic(5);
    QVERIFY(reference);
    QVERIFY(linksOf(*reference).contains(traps->context));
    // The pupil's traps are all named there.
    const QString text = topicPlainText(*traps);
    for (const char* trap : {"сложноподчинённое", "однородными сказуемыми", "обобщающего слова",
                             "между подлежащим и сказуемым", "ССП и СПП"})
        QVERIFY2(text.contains(QString::fromUtf8(trap)), trap);
}

QTEST_GUILESS_MAIN(TestLessonHelp)
#include "tst_lessonhelp.moc"
