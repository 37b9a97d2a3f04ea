// SPDX-License-Identifier: GPL-3.0-or-later
// The question file as the teacher writes it: what a sound file gives, each
// mistake placed at its line in Russian, and files too big to show refused.
#include <QTest>

#include "core/lessonfile.h"
#include "logic/questionfile.h"

using namespace ruletest;

namespace {

// Feeds question files to the parser as lists of lines and compares what comes out: questions, key
// and variant for sound texts, or the problems carried by the thrown LessonError. problemsOf
// flattens that error to "line: message" strings, so a test compares the whole list, its order
// included. Lines count from 1. The parser gets this constant as the file's name and no disk is
// involved, except in the last test, which goes through readQuestionFile.
const QString File = QStringLiteral("questions.txt");

// split keeps empty parts, so a text ending in a newline yields one more, empty line at the end.
QStringList linesOf(const char* text)
{
    return QString::fromUtf8(text).split(u'\n');
}

// Every problem of the file, "line: message"; empty when it parses.
QStringList problemsOf(const QStringList& lines)
{
    // Any exception other than LessonError passes through and fails the test.
    try {
        parseQuestionFile(lines, File);
    } catch (const lesson::LessonError& e) {
        QStringList found;
        for (const lesson::Problem& p : e.problems()) {
            // A wrong file name adds an entry of its own, so the comparison with the expected list
            // fails and shows the name.
            if (p.file != File)
                found << QStringLiteral("wrong file %1").arg(p.file);
            found << QStringLiteral("%1: %2").arg(p.line).arg(p.message);
        }
        return found;
    }
    return {};
}

} // namespace

class TestQuestionFile : public QObject {
    Q_OBJECT
private slots:
    // Questions, options and the key as written; comments and empty lines
    // skipped; blanks inside a text kept, those at its end only before "|".
    void soundFile()
    {
        const QuestionSet set = parseQuestionFile(linesOf(
            "# комментарий\n"
            "\n"
            "1. Первый   вопрос  \n"
            "  - а\n"
            "\t+   б  с   пробелами\n"
            "  # комментарий между вариантами\n"
            "2. Второй|\n"
            "  + в   |\n"
            "  + г\n"
            "  - д\n"),
            File);
        QCOMPARE(set.questions.size(), 2);
        // The number stays part of the text, the three blanks inside are kept and the two at the
        // end dropped.
        QCOMPARE(set.questions[0].text, QString("1. Первый   вопрос"));
        // The comment and the empty line above still count, so the line is the one an editor
        // shows.
        QCOMPARE(set.questions[0].line, 3);
        // The comment between the options doesn't end the question, and a tab indents as well as
        // blanks do.
        QCOMPARE(set.questions[0].options.size(), 2);
        QCOMPARE(set.questions[0].options[1].text, QString("б  с   пробелами"));
        QCOMPARE(set.questions[1].text, QString("2. Второй"));
        // The "|" marks where the text ends: the three blanks before it are kept and the bar
        // itself is removed.
        QCOMPARE(set.questions[1].options[0].text, QString("в   "));
        QCOMPARE(set.questions[1].line, 7);
        QCOMPARE(set.optionCount(), 5);
        // The key is one flat list over all questions in file order: а, б of the first, then в, г,
        // д of the second.
        QCOMPARE(set.key(), (Ticks{false, true, true, true, false}));
        QCOMPARE(set.correctCount(), 3);
    }

    void mistakes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("an option before the first question")
            << "  + да\n1. В?\n  + а\n  - б"
            << QStringList{"1: вариант ответа стоит до первого вопроса"};
        // Shared by the rows for a missing sign, a missing blank and a missing text, which all
        // give this message.
        const QString marker = "вариант ответа начинается знаком «+» (верный) или «-» (неверный), "
                               "после него пробел и текст варианта";
        QTest::newRow("an option without its sign")
            << "1. В?\n  + а\n  - в\n  б" << QStringList{"4: " + marker};
        QTest::newRow("a sign without a blank after it")
            << "1. В?\n  + а\n  - в\n  -б" << QStringList{"4: " + marker};
        // The bar keeps the blanks before it, but blanks alone don't count as text.
        QTest::newRow("a sign without text")
            << "1. В?\n  + а\n  - в\n  -   |" << QStringList{"4: " + marker};
        // A fault of the whole question is placed at the question's line, not where its options
        // end.
        QTest::newRow("a question with one option")
            << "1. В?\n  + а\n" << QStringList{"1: у вопроса вариантов ответа: 1; нужно не меньше двух "
                                                 "(строки с отступом под вопросом)"};
        // Without options there is also no correct one, yet just the count is reported.
        QTest::newRow("a question without options, another after it")
            << "1. В?\n2. Г?\n  + а\n  - б"
            << QStringList{"1: у вопроса вариантов ответа: 0; нужно не меньше двух "
                           "(строки с отступом под вопросом)"};
        QTest::newRow("no correct option")
            << "# Тест\n1. В?\n  - а\n  - б\n  - в\n  - г"
            << QStringList{"2: у вопроса нет верного варианта (отметьте его знаком «+»)"};
        QTest::newRow("nothing but comments")
            << "# только комментарий\n\n   \n" << QStringList{"0: в файле нет ни одного вопроса"};
        QTest::newRow("every problem of the file, in order")
            << "  + до вопроса\n1. В?\n  - а\n  - б\n2. Г?\n  ? в\n  + г\n  - д"
            << QStringList{"1: вариант ответа стоит до первого вопроса",
                           "2: у вопроса нет верного варианта (отметьте его знаком «+»)",
                           "6: " + marker};

        QString eleven = "1. В?\n";
        for (int k = 1; k <= 12; ++k)
            eleven += QStringLiteral("  + %1\n").arg(k);
        QTest::newRow("more options than a question may have")
            << eleven << QStringList{"12: у вопроса больше 10 вариантов ответа",
                                     "13: у вопроса больше 10 вариантов ответа"};
        QString many;
        for (int q = 1; q <= 150; ++q)
            many += QStringLiteral("%1. В?\n  + а\n  - б\n").arg(q);
        QTest::newRow("more questions than the test shows")
            << many << QStringList{"301: вопросов больше 100: столько тест не показывает"};
        // The options б and в keep the question sound without the long line, so its length is the
        // one problem.
        QTest::newRow("a line longer than any text")
            << "1. В?\n  + " + QString(2000, u'ж') + "\n  - б\n  + в"
            << QStringList{"2: строка длиннее 1000 знаков"};
        QTest::newRow("a variant without its name")
            << "@вариант: \n1. В?\n  + а\n  - б"
            << QStringList{"1: после «@вариант:» нужно название варианта, например «Вариант 2»"};
        // The second name is refused at its own line, even after a question.
        QTest::newRow("a variant named twice")
            << "@вариант: 2\n1. В?\n  + а\n  - б\n@вариант: 3"
            << QStringList{"5: вариант уже назван"};
    }

    // "@вариант: …" names the lesson's variant; it is no question.
    void variantLine()
    {
        // Blanks around "вариант" are accepted, and the run of blanks inside the name shrinks to
        // one, unlike in question and option texts.
        const QuestionSet set = parseQuestionFile(linesOf("# урок\n@ вариант :  Вариант   2 \n1. В?\n  + а\n  - б\n"), File);
        QCOMPARE(set.variant, QString("Вариант 2"));
        QCOMPARE(set.questions.size(), 1);
        QCOMPARE(parseQuestionFile(linesOf("1. В?\n  + а\n  - б\n"), File).variant, QString());
    }

    void mistakes()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, problems);
        QCOMPARE(problemsOf(text.split(u'\n')), problems);
    }

    // A file of nothing but mistakes reports the first ones and stops.
    void manyMistakesStopEarly()
    {
        // Every line is an option before any question, so without a limit there would be half a
        // million problems.
        QStringList lines(500000, QStringLiteral("  * не вариант"));
        const QStringList problems = problemsOf(lines);
        QCOMPARE(problems.size(), MaxProblems);
        QVERIFY(problems.first().startsWith("1: "));
    }

    // Big inputs are refused or parsed without growing worse than linearly:
    // a question with a hundred thousand options, one of a hundred thousand
    // lines of text.
    void bigInputs()
    {
        QStringList options{QStringLiteral("1. В?")};
        options.append(QStringList(100000, QStringLiteral("  + а")));
        // All options from the eleventh on are surplus, far more than MaxProblems, so the limit
        // applies here too.
        QCOMPARE(problemsOf(options).size(), MaxProblems);

        QStringList questions;
        for (int q = 0; q < 100000; ++q)
            questions << QStringLiteral("В?") << QStringLiteral("  + а") << QStringLiteral("  - б");
        // The same single report as for 150 questions, however many follow. These questions carry
        // no number: an unindented line is enough to start one.
        QCOMPARE(problemsOf(questions), QStringList{"301: вопросов больше 100: столько тест не показывает"});
    }

    // The whole road from the file: a missing file names itself.
    void missingFile()
    {
        try {
            readQuestionFile(QStringLiteral("/nonexistent/questions.txt"));
            // Reached when nothing was thrown; without it a silent success would pass the test.
            QFAIL("no error");
        } catch (const lesson::LessonError& e) {
            // No line number follows the path, since there is no line to point at.
            QCOMPARE(e.message(), QString("/nonexistent/questions.txt: файл не найден"));
        }
    }
};

// Makes a main without an application object, which is enough because no test here needs a window
// or an event loop.
QTEST_APPLESS_MAIN(TestQuestionFile)
#include "tst_ruletest_questionfile.moc"
