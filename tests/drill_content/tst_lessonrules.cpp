// SPDX-License-Identifier: GPL-3.0-or-later
// The teaching content of each shipped lesson keeps to what it teaches:
// - each blank's rule, from the table blankrules.txt kept beside the lesson's
//   sources, agrees with the blank's key, and every lesson covers each rule of
//   the БСП (so does the pair of tests, the main one and its variant);
// - every explanation and every comment that quotes its sentence quotes it
//   word for word (an elided part marked with «…»).
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>
#include "core/textfile.h"
#include "model/exercisefile.h"

namespace {

const QString contentDir = QStringLiteral(DRILL_CONTENT_DIR);

struct LessonPlace {
    const char* name;
    QString built;   // the lesson folder as the program reads it
    QString table;   // its rule table, beside its sources
};

const QList<LessonPlace>& lessons()
{
    static const QList<LessonPlace> all = {
        {"main", QStringLiteral(DRILL_RUN_DIR), contentDir + QStringLiteral("/blankrules.txt")},
        {"variant 2", QStringLiteral(DRILL_VARIANT2_DIR), contentDir + QStringLiteral("/variant2/blankrules.txt")},
    };
    return all;
}

// The rules between the parts of a БСП that every lesson must cover, and the
// sign each rule of the table asks for ("" for a sign inside a part: any sign).
const QStringList bspRules = {
    QStringLiteral("запятая"),
    QStringLiteral("точка с запятой"),
    QStringLiteral("двоеточие: причина"),
    QStringLiteral("двоеточие: пояснение"),
    QStringLiteral("двоеточие: дополнение"),
    QStringLiteral("тире: противопоставление"),
    QStringLiteral("тире: условие или время"),
    QStringLiteral("тире: следствие"),
    QStringLiteral("тире: быстрая смена событий"),
    QStringLiteral("знак не нужен"),
};
const QString insidePart = QStringLiteral("внутри части");

QString signOf(const QString& rule)
{
    if (rule == insidePart)
        return {};
    if (rule == bspRules[0])
        return QStringLiteral(",");
    if (rule == bspRules[1])
        return QStringLiteral(";");
    if (rule.startsWith(QStringLiteral("двоеточие")))
        return QStringLiteral(":");
    if (rule.startsWith(QStringLiteral("тире")))
        return QStringLiteral("-");
    return QStringLiteral("_");
}

struct RuleRow {
    QString set;   // "тест", "тренировка" or "контроль"
    int blank = 0;
    QString rule;
    int line = 0;
};

QList<RuleRow> readTable(const QString& path, QString* error)
{
    QList<RuleRow> rows;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = path + QStringLiteral(": unreadable");
        return rows;
    }
    static const QRegularExpression row(QStringLiteral("^(\\S+)\\s+(\\d+)\\s+(.+?)\\s*$"));
    int lineNo = 0;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        ++lineNo;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QRegularExpressionMatch m = row.match(line);
        if (!m.hasMatch()) {
            *error = QStringLiteral("%1:%2: not «set number rule»").arg(path).arg(lineNo);
            return {};
        }
        rows.append({m.captured(1), m.captured(2).toInt(), m.captured(3), lineNo});
    }
    return rows;
}

// Text compared without case, quotation marks, the form of a dash or the
// spacing around signs.
QString normalised(QString s)
{
    static const QRegularExpression quotes(QStringLiteral("[«»„“”\"]"));
    static const QRegularExpression dash(QStringLiteral("\\s+[-\u2013\u2014]\\s+"));
    static const QRegularExpression beforeSign(QStringLiteral("\\s+([,.;:!?\u2026])"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    s = s.toLower();
    s.replace(quotes, QString());
    s.replace(QChar(0x2014), QStringLiteral(" - ")).replace(QChar(0x2013), QStringLiteral(" - "));
    s.replace(dash, QStringLiteral(" - "));
    s.replace(beforeSign, QStringLiteral("\\1"));
    s.replace(spaces, QStringLiteral(" "));
    return s.trimmed();
}

// The running text of a set with every blank filled by its key's sign, and
// where each blank stands in it; a word broken by a hyphen at a line end is
// made whole.
struct FilledText {
    QString text;
    QHash<int, int> at;   // blank number: its offset in text
};

FilledText filled(const punctdrill::Exercise& set)
{
    FilledText f;
    for (int i = 0; i < set.lines.size(); ++i) {
        QString line = set.lines[i];
        QList<const punctdrill::ExerciseBlank*> here;
        for (const punctdrill::ExerciseBlank& b : set.blanks)
            if (b.line == i)
                here.append(&b);
        std::sort(here.begin(), here.end(), [](auto* a, auto* b) { return a->gapFrom > b->gapFrom; });
        QList<std::pair<int, int>> marks;   // blank number, offset in the line
        for (const punctdrill::ExerciseBlank* b : std::as_const(here)) {
            const QString sign = b->key == QLatin1String("-")   ? QStringLiteral(" \u2014 ")
                               : b->key == QLatin1String("_") ? QStringLiteral(" ")
                                                                : b->key + u' ';
            line = line.left(b->gapFrom) + sign + line.mid(b->gapTo);
            for (auto& m : marks)
                m.second += int(sign.size()) - (b->gapTo - b->gapFrom);
            marks.append({b->number, b->gapFrom});
        }
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        if (f.text.size() > 1 && f.text.endsWith(u'-') && f.text[f.text.size() - 2].isLetter())
            f.text.chop(1);
        else if (!f.text.isEmpty())
            f.text += u' ';
        const int base = int(f.text.size());
        f.text += line;
        for (const auto& [number, offset] : std::as_const(marks))
            f.at[number] = base + offset;
    }
    return f;
}

// The sentence of the running text that holds the offset.
QString sentenceAt(const QString& text, int offset)
{
    static const QRegularExpression end(QStringLiteral("[.!?\u2026]+\\s+(?=\\p{Lu})"));
    int from = 0;
    for (auto it = end.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedEnd() > offset)
            return text.mid(from, m.capturedStart() + 1 - from);
        from = int(m.capturedEnd());
    }
    return text.mid(from);
}

// The quotation an explanation opens with: the text up to the first
// sentence-ending sign that a dash follows («Был ветер. — …»); empty if none.
QString openingQuote(const QString& explanation)
{
    static const QRegularExpression opening(QStringLiteral("^(.+?[.!?\u2026])\\s*[-\u2013\u2014]\\s"));
    const QRegularExpressionMatch m = opening.match(explanation);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Whether every part of the quotation (parts elided with «…» or «...») stands
// in the sentence, in order; the quotation's own notes in brackets are not
// part of it.
bool quotes(const QString& quotation, const QString& sentence)
{
    static const QRegularExpression elision(QStringLiteral("\u2026|\\.\\.\\."));
    static const QRegularExpression note(QStringLiteral("\\([^)]*\\)"));
    static const QRegularExpression edges(QStringLiteral("^[\\s,.;:!?\\-]+|[\\s,.;:!?\\-]+$"));
    const QString in = normalised(sentence);
    qsizetype from = 0;
    bool any = false;
    for (QString part : quotation.split(elision)) {
        part = normalised(part.remove(note)).remove(edges);
        if (part.isEmpty())
            continue;
        const qsizetype at = in.indexOf(part, from);
        if (at < 0)
            return false;
        from = at + part.size();
        any = true;
    }
    return any;
}

} // namespace

class TestLessonRules : public QObject {
    Q_OBJECT
private slots:
    void quoteCheck_data();
    void quoteCheck();
    void tableAgreesWithTheKeys_data();
    void tableAgreesWithTheKeys();
    void everyLessonCoversEveryRule_data();
    void everyLessonCoversEveryRule();
    void theTwoTestsCoverEveryRule();
    void explanationQuotesItsSentence_data();
    void explanationQuotesItsSentence();
    void commentQuotesItsSentence_data();
    void commentQuotesItsSentence();
};

void TestLessonRules::quoteCheck_data()
{
    // A made-up set of two sentences over three lines, and explanations of its
    // second blank.
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<bool>("quoting");
    QTest::newRow("the whole sentence") << "Дул ветер, шумели сосны. — Перечисление." << true;
    QTest::newRow("any case, a hyphen for the dash, straight quotes")
        << "ДУЛ ВЕТЕР, шумели \"сосны\". - Перечисление." << true;
    QTest::newRow("an elided part") << "Дул ветер… — Перечисление." << true;
    QTest::newRow("a word broken at a line end") << "…над бором кружили во-роны. — Нет." << false;
    QTest::newRow("the broken word made whole") << "…над бором кружили вороны. — Перечисление." << true;
    QTest::newRow("a note in brackets") << "Дул ветер (сказуемое), шумели сосны. — Да." << true;
    QTest::newRow("a word that is not there") << "Дул сильный ветер, шумели сосны. — Да." << false;
    QTest::newRow("a word of the other sentence") << "Было тихо, шумели сосны. — Да." << false;
    QTest::newRow("parts out of order") << "Шумели сосны… дул ветер. — Да." << false;
}

void TestLessonRules::quoteCheck()
{
    QFETCH(QString, explanation);
    QFETCH(bool, quoting);
    QList<lesson::Problem> problems;
    const QStringList lines = {
        QStringLiteral("Было тихо. Дул ветер [,] шумели"),
        QStringLiteral("  1 пояснение: да"),
        QStringLiteral("сосны [_] и над бором кружили во-"),
        QStringLiteral("  2 пояснение: ") + explanation,
        QStringLiteral("роны."),
    };
    const punctdrill::Exercise set = punctdrill::parseExercise(
        QStringLiteral("made-up.txt"), lines, punctdrill::SetKind::Control, 1, problems);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.value(0).message));
    const FilledText f = filled(set);
    QCOMPARE(normalised(f.text), QStringLiteral("было тихо. дул ветер, шумели сосны и над бором кружили вороны."));
    const QString quotation = openingQuote(set.blanks[1].explanation);
    QVERIFY(!quotation.isEmpty());
    QCOMPARE(quotes(quotation, sentenceAt(f.text, f.at.value(2))), quoting);
}

void TestLessonRules::tableAgreesWithTheKeys_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("table");
    for (const LessonPlace& l : lessons())
        QTest::newRow(l.name) << l.built << l.table;
}

void TestLessonRules::tableAgreesWithTheKeys()
{
    // One row per blank of each set, a known rule, and the key's sign.
    QFETCH(QString, folder);
    QFETCH(QString, table);
    QString error;
    const QList<RuleRow> rows = readTable(table, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const punctdrill::Lesson lesson = punctdrill::readLesson(folder);
    const QList<std::pair<QString, const punctdrill::Exercise*>> sets = {
        {QStringLiteral("тест"), &lesson.test},
        {QStringLiteral("тренировка"), &lesson.training},
        {QStringLiteral("контроль"), &lesson.control},
    };
    QSet<QString> seen;
    for (const RuleRow& r : rows) {
        const QString where = QStringLiteral("%1:%2").arg(table).arg(r.line);
        QVERIFY2(bspRules.contains(r.rule) || r.rule == insidePart, qPrintable(where + ": unknown rule " + r.rule));
        const auto set = std::find_if(sets.begin(), sets.end(), [&](const auto& s) { return s.first == r.set; });
        QVERIFY2(set != sets.end(), qPrintable(where + ": unknown set " + r.set));
        const QList<punctdrill::ExerciseBlank>& blanks = set->second->blanks;
        const auto blank = std::find_if(blanks.begin(), blanks.end(),
                                        [&](const punctdrill::ExerciseBlank& b) { return b.number == r.blank; });
        QVERIFY2(blank != blanks.end(), qPrintable(where + ": no such blank"));
        QVERIFY2(!seen.contains(r.set + QString::number(r.blank)), qPrintable(where + ": blank listed twice"));
        seen.insert(r.set + QString::number(r.blank));
        const QString sign = signOf(r.rule);
        if (sign.isEmpty())
            QVERIFY2(blank->key != QLatin1String("_"), qPrintable(where + ": a sign inside a part needs a sign"));
        else
            QVERIFY2(blank->key == sign, qPrintable(where + ": the key is " + blank->key));
    }
    for (const auto& [name, set] : sets)
        for (const punctdrill::ExerciseBlank& b : set->blanks)
            QVERIFY2(seen.contains(name + QString::number(b.number)),
                     qPrintable(QStringLiteral("%1 has no rule for %2 %3").arg(table, name).arg(b.number)));
}

void TestLessonRules::everyLessonCoversEveryRule_data()
{
    tableAgreesWithTheKeys_data();
}

void TestLessonRules::everyLessonCoversEveryRule()
{
    QFETCH(QString, table);
    QString error;
    QSet<QString> covered;
    for (const RuleRow& r : readTable(table, &error))
        covered.insert(r.rule);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    for (const QString& rule : bspRules)
        QVERIFY2(covered.contains(rule), qPrintable(rule));
}

void TestLessonRules::theTwoTestsCoverEveryRule()
{
    // The main test lacks a dash of contrast and a blank with no sign; its
    // variant makes up for them.
    QSet<QString> covered;
    for (const LessonPlace& l : lessons()) {
        QString error;
        for (const RuleRow& r : readTable(l.table, &error))
            if (r.set == QStringLiteral("тест"))
                covered.insert(r.rule);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    for (const QString& rule : bspRules)
        QVERIFY2(covered.contains(rule), qPrintable(rule));
}

void TestLessonRules::explanationQuotesItsSentence_data()
{
    QTest::addColumn<QString>("quotation");
    QTest::addColumn<QString>("sentence");
    for (const LessonPlace& l : lessons()) {
        const bool designed = QByteArray(l.name) == "main";
        const punctdrill::Lesson lesson = punctdrill::readLesson(l.built);
        for (const punctdrill::Exercise* set : {&lesson.training, &lesson.control}) {
            const FilledText f = filled(*set);
            for (const punctdrill::ExerciseBlank& b : set->blanks) {
                const QString quotation = openingQuote(b.explanation);
                // The explanations of «Вариант 2» all open with their
                // sentence; some of the main lesson's speak of one word of it
                // («„Цепляясь“ — деепричастие…») and do not quote it.
                if (quotation.isEmpty() && designed)
                    continue;
                QTest::addRow("%s, %d", l.name, b.number)
                    << quotation << sentenceAt(f.text, f.at.value(b.number));
            }
        }
    }
}

void TestLessonRules::explanationQuotesItsSentence()
{
    QFETCH(QString, quotation);
    QFETCH(QString, sentence);
    QVERIFY2(!quotation.isEmpty(), "the explanation does not open with its sentence");
    QVERIFY2(quotes(quotation, sentence), qPrintable(QStringLiteral("«%1» is not in «%2»").arg(quotation, sentence)));
}

void TestLessonRules::commentQuotesItsSentence_data()
{
    // Each test blank's comment opens with its sentence in «».
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("sentence");
    for (const LessonPlace& l : lessons()) {
        const punctdrill::Lesson lesson = punctdrill::readLesson(l.built);
        const FilledText f = filled(lesson.test);
        for (const punctdrill::ExerciseBlank& b : lesson.test.blanks)
            QTest::addRow("%s, k%d", l.name, b.number)
                << l.built + u'/' + punctdrill::commentFile(b.number) << sentenceAt(f.text, f.at.value(b.number));
    }
}

void TestLessonRules::commentQuotesItsSentence()
{
    QFETCH(QString, comment);
    QFETCH(QString, sentence);
    const QString firstLine = core::loadWin1251Text(comment).section(u'\n', 0, 0).trimmed();
    QVERIFY2(firstLine.startsWith(u'«') && firstLine.endsWith(u'»'), qPrintable(firstLine));
    const QString quotation = firstLine.mid(1, firstLine.size() - 2);
    QVERIFY2(quotes(quotation, sentence), qPrintable(QStringLiteral("«%1» is not in «%2»").arg(quotation, sentence)));
    // The whole sentence, nothing left out.
    QVERIFY2(!quotation.contains(u'\u2026') && !quotation.contains(QLatin1String("...")), qPrintable(quotation));
}

QTEST_GUILESS_MAIN(TestLessonRules)
#include "tst_lessonrules.moc"
