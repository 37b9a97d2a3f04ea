// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise file parser: the lines as the window shows them, each blank's
// gap, key and word, the grade bands, and the bounds a hostile file meets.
// (Each broken-file message is checked through `punctdrill --check-lesson` in
// tests/content_build.)
#include "model/drillrules.h"
#include "model/exercisefile.h"

#include "files.h"
#include "hostile/hostileinputs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QTest>

using namespace punctdrill;

namespace {

// "number line gapFrom gapTo key word" per blank.
QStringList described(const Exercise& set)
{
    // A blank comes out as, say, "1 0 4 9 ; Река". The key and the word go through one
    // two-argument arg() call, which fills both places in a single pass, so a "%" in the key could
    // not be taken for a place of its own.
    QStringList out;
    for (const ExerciseBlank& b : set.blanks)
        out << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(b.number).arg(b.line).arg(b.gapFrom).arg(b.gapTo)
                   .arg(b.key, b.wordBefore);
    return out;
}

// The split keeps empty lines, so an entry's index plus one is its line number in the file. The
// list of problems is not cleared here: a test that parses again after a problem clears it first.
// "first" is the number the first blank gets.
Exercise parse(const QString& text, SetKind kind, QList<lesson::Problem>& problems, int first = 1)
{
    return parseExercise(QStringLiteral("f.txt"), text.split(u'\n'), kind, first, problems);
}

} // namespace

// Two kinds of test share this class. Most hand a text straight to the parser through parse(),
// with "f.txt" as the file name. The last two pairs write a whole lesson to disk, spoil one part
// of it and run checkLesson() on the folder.
class TestExerciseFile : public QObject {
    Q_OBJECT
private slots:
    void textLines_data();
    void textLines();
    void hintsAndExplanations();
    void gradeBands_data();
    void gradeBands();
    // Qt Test finds a data slot by its name, so it need not stand next to the slot it serves.
    void badBandsAreRefused_data();
    void variantLine_data();
    void variantLine();
    void badBandsAreRefused();
    void hostileFilesAreRefusedQuickly_data();
    void hostileFilesAreRefusedQuickly();
    void oneMistakeInTrainingPutsNoneOnControl_data();
    void oneMistakeInTrainingPutsNoneOnControl();
    void everyFileThePupilMeetsIsChecked_data();
    void everyFileThePupilMeetsIsChecked();
};

void TestExerciseFile::textLines_data()
{
    // The third column is in the form described() gives: number, line, start of the gap, its end,
    // key and word. Lines and columns count from 0, blanks from 1, and the end lies just past the
    // gap. In the first row the word fills columns 0 to 3, and a space, three characters of marker
    // and a space make the gap 4 to 9.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("blanks");

    QTest::newRow("a gap is the run of spaces around its marker")
        << "Река [;] текла" << QStringList{"Река     текла"} << QStringList{"1 0 4 9 ; Река"};
    // With no space around it the marker leaves nothing behind: the line is 16 characters long and
    // the gap is empty, from 16 to 16.
    QTest::newRow("a marker after the last word: a blank after the line end")
        << "Ночь была тёмная[;]" << QStringList{"Ночь была тёмная"} << QStringList{"1 0 16 16 ; тёмная"};
    // The line keeps its hyphen as shown to the pupil, but the word before the blank is joined
    // without it.
    QTest::newRow("a word split by a hyphen over the line break")
        << "Лес тем-\nнеет [,] свет" << QStringList{"Лес тем-", "неет     свет"}
        << QStringList{"1 1 4 9 , темнеет"};
    // The gap is the marker and the space after it, 0 to 4. With nothing before it on its own
    // line, the word comes from the previous one.
    QTest::newRow("a gap at the start of a line follows the word above")
        << "Поля знала\n[:] нужно" << QStringList{"Поля знала", "    нужно"} << QStringList{"1 1 0 4 : знала"};
    QTest::newRow("comments, empty lines and the \"|\" that keeps spaces")
        << "# заголовок\n\nРека [_] и  текла  |\n  # ещё\nдальше [-]  конец"
        << QStringList{"Река     и  текла  ", "дальше      конец"}
        << QStringList{"1 0 4 9 _ Река", "2 1 6 12 - дальше"};
    // A no-break space (an editor's, or typed with Ctrl+Shift+Space) is a space to the teacher.
    QTest::newRow("a no-break space after the brackets")
        << QString("Светило солнце[,]\u00A0в саду") << QStringList{"Светило солнце    в саду"}
        << QStringList{"1 0 14 18 , солнце"};
    // One space before the brackets, three characters for the marker and one space after make 5,
    // so the gap ends at 19, one further than in the row above.
    QTest::newRow("a no-break space before the brackets")
        << QString("Светило солнце\u00A0[,] в саду") << QStringList{"Светило солнце     в саду"}
        << QStringList{"1 0 14 19 , солнце"};
    // A space before the marker changes what happens at the line end: the gap keeps its width of
    // four, 14 to 18, where a marker touching the last word leaves an empty one.
    QTest::newRow("a no-break space before brackets at the end")
        << QString("Светило солнце\u00A0[,]") << QStringList{"Светило солнце    "}
        << QStringList{"1 0 14 18 , солнце"};
    // Positions are those of the finished line: the first gap stays 4 to 9, the next word takes 9
    // to 14, and the second gap, with two spaces after its marker, ends at 20.
    QTest::newRow("two blanks of one line")
        << "Куст [,] гудит [,]  пчёлы" << QStringList{"Куст     гудит      пчёлы"}
        << QStringList{"1 0 4 9 , Куст", "2 0 14 20 , гудит"};
}

void TestExerciseFile::textLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, blanks);
    QList<lesson::Problem> problems;
    const Exercise set = parse(text, SetKind::Test, problems);
    // If the parser complains, its own messages are printed, which tells more than a mismatch in
    // the lines below would.
    QVERIFY2(problems.isEmpty(), qPrintable(lesson::LessonError(problems).message()));
    QCOMPARE(set.lines, lines);
    QCOMPARE(described(set), blanks);
}

// The rows below a text line belong to its blanks, by their numbers; control
// blanks go on from the number they are given.
void TestExerciseFile::hintsAndExplanations()
{
    QList<lesson::Problem> problems;
    // The rows name blank 2 before blank 1, and use both the Russian and the English words, so the
    // number alone must decide where a text goes. Spaces around the text are cut off.
    const Exercise training = parse("Куст [,] гудит [:] пчёлы\n"
                                    "  2 подсказка: Вторая?\n  1 hint: Первая?\n"
                                    "  1 пояснение:  Перечисление. \n  2 explanation: Пояснение.",
                                    SetKind::Training, problems);
    QVERIFY(problems.isEmpty());
    QCOMPARE(training.blanks[0].hint, QString("Первая?"));
    QCOMPARE(training.blanks[0].explanation, QString("Перечисление."));
    QCOMPARE(training.blanks[1].hint, QString("Вторая?"));
    QCOMPARE(training.blanks[1].explanation, QString("Пояснение."));

    // The row must use the blank's real number, 13, not its place in the file. A control blank
    // without a hint is no problem, and its hint stays empty.
    const Exercise control = parse("Река [;] текла\n  13 пояснение: Да.", SetKind::Control, problems, 13);
    QVERIFY(problems.isEmpty());
    QCOMPARE(control.blanks[0].number, 13);
    QCOMPARE(control.blanks[0].hint, QString());

    // A problem is placed at its line; every line counts, comments included.
    parse("# заголовок\nРека [;] текла\n  1 пояснение: Да.", SetKind::Test, problems);
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems[0].toString(), QString("f.txt:3: у пропусков этого текста не бывает пояснений"));

    // An indented line of the test speaks of test lines, not of hints.
    problems.clear();
    // The indented line holds a proper marker, yet it is refused for its indent instead of being
    // read as text.
    parse("Река [;] текла\n\tи дальше [,] текла", SetKind::Test, problems);
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems[0].toString(), QString("f.txt:2: строка начинается с пробела или табуляции: строки теста "
                                             "пишутся без отступа (у пропусков теста нет подсказок и пояснений)"));
}

void TestExerciseFile::gradeBands_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("errors");
    QTest::addColumn<QString>("grade");
    // Each copy is one line with one blank, so the number of copies is the size of the set, from
    // which bands are worked out when the file states none.
    const QString ten = QString("Река [;] текла\n").repeated(10);
    const QString five = QString("Река [;] текла\n").repeated(5);
    // Ten blanks without bands: the designed ones, 0 / 1-2 / 3-4 / 5+.
    QTest::newRow("10 blanks, 2 errors") << ten << 2 << "4";
    // The error counts in this table are given, not counted from answers: only the choice of band
    // is tested.
    QTest::newRow("10 blanks, 3 errors") << ten << 3 << "3";
    QTest::newRow("10 blanks, 5 errors") << ten << 5 << "2";
    // Another size: the same share, a fifth and two fifths rounded down.
    QTest::newRow("5 blanks, 1 error") << five << 1 << "4";
    // For five blanks a fifth is 1 and two fifths are 2, so 1 error still gives 4, 2 errors give
    // 3, and 3 errors fall to 2.
    QTest::newRow("5 blanks, 2 errors") << five << 2 << "3";
    QTest::newRow("5 blanks, 3 errors") << five << 3 << "2";
    // The file's own bands.
    QTest::newRow("stated bands, 3 errors") << "@оценки: 1 3 5\n" + ten << 3 << "4";
    // Spaces around the word after "@" are allowed. Each number is the most errors its grade
    // allows, so with 1 3 5 a single error still earns 5.
    QTest::newRow("stated bands, 1 error") << "@ оценки : 1 3 5\n" + ten << 1 << "5";
    QTest::newRow("stated bands, 6 errors") << "@оценки: 1 3 5\n" + ten << 6 << "2";
    // Up to the set's size: the teacher's own choice, however mild.
    QTest::newRow("bands up to the size, every blank wrong") << "@оценки: 0 5 10\n" + ten << 10 << "3";
}

// ASCII digits that do not fall and stay within the set; else the line is refused.
void TestExerciseFile::badBandsAreRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    const QString ten = QString("Река [;] текла\n").repeated(10);
    const QString beyond = "f.txt:2: пропусков в тексте: 10; числа ошибок для «5», «4» и «3» не могут быть больше";
    const QString malformed = "f.txt:2: строка с «@» задаёт оценки так";
    QTest::newRow("9999") << "# оценки\n@оценки: 9999 9999 9999\n" + ten << beyond;
    QTest::newRow("beyond the set") << "\n@оценки: 0 50 100\n" + ten << beyond;
    QTest::newRow("beyond the set, stated last") << ten.chopped(1) + "\n@оценки: 0 2 11" << "f.txt:11" + beyond.mid(7);
    // Unicode counts these as decimal digits too, so a general digit test would let them through.
    QTest::newRow("fullwidth digits") << "\n@оценки: \uFF10 \uFF12 \uFF14\n" + ten << malformed;
    QTest::newRow("Arabic-Indic digits") << "\n@оценки: \u0660 \u0662 \u0664\n" + ten << malformed;
    QTest::newRow("falling") << "\n@оценки: 0 3 2\n" + ten << "f.txt:2: числа ошибок для «5», «4» и «3» не должны убывать";
}

void TestExerciseFile::badBandsAreRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);
    QList<lesson::Problem> problems;
    parse(text, SetKind::Test, problems);
    // Exactly one problem: a refused line of bands must not bring further complaints about a text
    // that is otherwise sound.
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems[0].toString().startsWith(problem), qPrintable(problems[0].toString()));
}

// "@вариант: …" names the lesson's variant, beside the bands or without them.
void TestExerciseFile::variantLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<SetKind>("kind");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("problem");   // empty: none
    const QString ten = QString("Река [;] текла\n").repeated(10);
    QTest::newRow("none") << ten << SetKind::Test << "" << "";
    QTest::newRow("named") << "@вариант: Вариант 2\n" + ten << SetKind::Test << "Вариант 2" << "";
    // The name is trimmed and runs of spaces inside it shrink to one. The bands may come before
    // it.
    QTest::newRow("spaces, with bands") << "@оценки: 0 2 4\n@ вариант :  Вариант   3 \n" + ten << SetKind::Test << "Вариант 3" << "";
    QTest::newRow("no name") << "\n@вариант:   \n" + ten << SetKind::Test << "" << "f.txt:2: после «@вариант:» нужно название";
    // A variant named outside the test set is reported and not kept, so the expected name is
    // empty.
    QTest::newRow("in the training set")
        << "@вариант: Вариант 2\nРека [;] текла.\n  1 подсказка: да\n  1 пояснение: да\n" << SetKind::Training << ""
        << "f.txt:1: вариант урока называют в exercises/test.txt";
    // The second name is refused and the first one stays.
    QTest::newRow("named twice") << "@вариант: А\n@вариант: Б\n" + ten << SetKind::Test << "А" << "f.txt:2: вариант уже назван";
}

void TestExerciseFile::variantLine()
{
    QFETCH(QString, text);
    QFETCH(SetKind, kind);
    QFETCH(QString, variant);
    QFETCH(QString, problem);
    QList<lesson::Problem> problems;
    const Exercise set = parse(text, kind, problems);
    // The name is compared in the refused rows as well, because what the set holds after a problem
    // is part of what is tested.
    QCOMPARE(set.variant, variant);
    QCOMPARE(problems.size(), problem.isEmpty() ? 0 : 1);
    if (!problem.isEmpty())
        QVERIFY2(problems[0].toString().startsWith(problem), qPrintable(problems[0].toString()));
}

void TestExerciseFile::gradeBands()
{
    QFETCH(QString, text);
    QFETCH(int, errors);
    QFETCH(QString, grade);
    QList<lesson::Problem> problems;
    const Exercise set = parse(text, SetKind::Test, problems);
    QVERIFY(problems.isEmpty());
    // The set's own bands must be passed along: without them gradeFor() falls back on its
    // defaults, and the rows for five blanks and for stated bands would fail.
    QCOMPARE(core::gradeDigit(gradeFor(errors, set.bands)), grade);
}

// Each is refused at once, with a message at the line that crosses a bound.
void TestExerciseFile::hostileFilesAreRefusedQuickly_data()
{
    // Each text should run into the bound it is named for and no other first. The heap of marks,
    // for example, makes a line of 7 + 1980 + 7 = 1994 characters, just under the 2000 allowed, so
    // it is the unknown sign that gets reported.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    QTest::newRow("10,000 blanks") << (QString("Река [;] ").repeated(100) + '\n').repeated(100)
                                   << "f.txt:3: больше 200 пропусков: столько окно не покажет";
    QTest::newRow("10,000 lines") << QString("Река [;] текла\n").repeated(10000)
                                  << "f.txt:201: больше 200 пропусков: столько окно не покажет";
    // Only a text without blanks gets as far as the limit on lines.
    QTest::newRow("lines without blanks") << QString("Река текла\n").repeated(10000)
                                          << "f.txt:301: больше 300 строк текста: столько окно не покажет";
    QTest::newRow("a line of a megabyte") << "Река [;] " + QString(1 << 20, u'а')
                                          << "f.txt:1: строка длиннее 2000 знаков";
    // Quoted in part: the report lays out what it quotes.
    QTest::newRow("a heap of marks in an unknown sign")
        << "Река [," + QString(1980, QChar(0x0301)) + "] текла"
        << "f.txt:1: [," + QString(10, QChar(0x0301)) + "…] — такого знака упражнение не знает: "
                                                     "пишите [;] [:] [,] [-] или [_]";
    // Every one of the 100,000 rows is a mistake in a test set, so this row also tries the cap on
    // the number of problems.
    QTest::newRow("rows for one blank") << "Река [;] текла\n" + QString("  1 подсказка: да\n").repeated(100000)
                                        << "f.txt:2: у пропусков этого текста не бывает подсказок";
}

void TestExerciseFile::hostileFilesAreRefusedQuickly()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);
    QList<lesson::Problem> problems;
    parse(text, SetKind::Test, problems);
    // A failed check leaves the slot at once, so problems[0] below is never read from an empty
    // list.
    QVERIFY(!problems.isEmpty());
    // The list has to stay short however many lines are wrong.
    QVERIFY(problems.size() <= 50);
    QCOMPARE(problems[0].toString(), problem);
}

// The control blanks go on from the training blanks; when training cannot be
// read whole, a sound control file gets no problem of its own.
void TestExerciseFile::oneMistakeInTrainingPutsNoneOnControl_data()
{
    QTest::addColumn<QByteArray>("training");   // empty: the sound one, or none when control is empty too
    QTest::addColumn<QByteArray>("control");    // empty: the sound one
    QTest::addColumn<QStringList>("problems");
    // The bytes of the second entry serve as the sound training text, so these rows depend on the
    // order of that list.
    const QByteArray sound = hostile::soundLessonFiles()[1].second;
    QTest::newRow("a stray ] on line 1") << QByteArray("Река ;] текла\n" + sound) << QByteArray()
                                         << QStringList{"exercises/training.txt:1: «]» без своей «[»"};
    // The offsets count bytes, not letters. From the line break found, 5 bytes are the break
    // itself and two Cyrillic letters of two bytes each, so the bracket falls between letters and
    // the text stays valid UTF-8. insert() changes its object, hence the copy.
    QTest::newRow("a stray ] on line 4") << QByteArray(sound).insert(sound.indexOf("\nРека", 10) + 5, "]")
                                         << QByteArray()
                                         << QStringList{"exercises/training.txt:4: «]» без своей «[»"};
    QTest::newRow("no training file") << QByteArray() << QByteArray()
                                      << QStringList{"exercises/training.txt: файл не найден"};
    // Since training cannot be read whole, the control numbers are taken from its own first row:
    // 11 is accepted for the only blank, and 12 is then a real mistake of the control file.
    QTest::newRow("training refused, control wrong on its own")
        << QByteArray("Река ;] текла\n") << QByteArray("Река [;] текла\n  11 пояснение: да\n  12 пояснение: да\n")
        << QStringList{"exercises/training.txt:1: «]» без своей «[»",
                       "exercises/control.txt:3: пояснение к пропуску 12, но в строке текста выше нет пропуска 12"};
    // Any problem in training: control goes by its own numbers until training is mended.
    QTest::newRow("a hint missing in training") << QByteArray("Река [;] текла\n  1 пояснение: да\n") << QByteArray()
                                                << QStringList{"exercises/training.txt:1: у пропуска 1 нет подсказки (строка с отступом "
                                                               "«1 подсказка: …» под его строкой текста)"};
    // The sound training set ends at blank 10. The row for blank 1 is therefore refused, which
    // leaves blank 11 without its explanation: one slip, two problems.
    QTest::newRow("sound training, control numbered wrong")
        << QByteArray() << QByteArray("Река [;] текла\n  1 пояснение: да\n")
        << QStringList{"exercises/control.txt:2: пояснение к пропуску 1: пропуски контрольного задания продолжают "
                       "номера тренировочного и начинаются с 11, так что этот пропуск — номер 11",
                       "exercises/control.txt:1: у пропуска 11 нет пояснения (строка с отступом «11 пояснение: …» "
                       "под его строкой текста)"};
}

void TestExerciseFile::oneMistakeInTrainingPutsNoneOnControl()
{
    QFETCH(QByteArray, training);
    QFETCH(QByteArray, control);
    QFETCH(QStringList, problems);
    // Only the files that differ from the sound lesson are listed.
    hostile::LessonInput input{"training", {}, {}};
    if (!training.isEmpty())
        input.files.append({"exercises/training.txt", training});
    if (!control.isEmpty())
        input.files.append({"exercises/control.txt", control});
    const hostile::LessonRoot root;
    const QByteArray folder = root.folderFor(input);
    QVERIFY(hostile::writeLesson(folder, input));
    // An empty column already stands for the sound file, so a missing one cannot be asked for
    // through the input. It is deleted after the lesson is written.
    if (training.isEmpty() && control.isEmpty())
        QVERIFY(QFile::remove(QString::fromUtf8(folder) + "/exercises/training.txt"));
    QStringList found;
    // The folder and the slash after it are cut off, which leaves paths relative to the lesson, as
    // the rows state them.
    for (const lesson::Problem& p : checkLesson(QString::fromUtf8(folder)))
        found << p.toString().mid(folder.size() + 1);
    QCOMPARE(found, problems);
}

// Beyond the exercise files: the comments as text, every picture the windows
// show, and the help file with the topics they open.
void TestExerciseFile::everyFileThePupilMeetsIsChecked_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");   // "-": removed
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("sound") << "text/k1.txt" << QByteArray("Комментарий") << QStringList{};
    // The length is given with the bytes: a mark and two whole 16-bit units. The next row stops at
    // 5 bytes, in the middle of the second unit.
    QTest::newRow("a comment in UTF-16 with its mark") << "text/k2.txt" << QByteArray("\xFF\xFE\x1a\x04\x3e\x04", 6)
                                                        << QStringList{};
    QTest::newRow("a comment in UTF-16 cut off") << "text/k2.txt" << QByteArray("\xFF\xFE\x1a\x04\x3e", 5)
                                                  << QStringList{"text/k2.txt: текст в кодировке UTF-16 испорчен "
                                                                 "(сохраните файл в UTF-8)"};
    // One problem is expected for each picture, in this order, because the lists are compared
    // whole: the named pictures first, then the numbered ones.
    QStringList pictures;
    for (const char* name : {"im0", "rno", "ro", "rp", "im2", "im3", "im4", "im5"})
        pictures << QStringLiteral("img/%1.bmp: нет картинки, которую показывает окно программы").arg(name);
    // There is one picture for each of the ten training blanks of the sound lesson. A single arg()
    // fills both places marked %1.
    for (int n = 1; n <= 10; ++n)
        pictures << QStringLiteral("img/%1.bmp: нет картинки с номером тренировочного пропуска %1 "
                                   "(рисунок BMP 57 × 57 точек с этим номером)").arg(n);
    QTest::newRow("no img folder") << "img" << QByteArray("-") << pictures;
    QTest::newRow("help missing") << "QORT.hlp" << QByteArray("-")
                                  << QStringList{"QORT.hlp: нет файла справки (его открывают клавиша F1 и кнопка «СПРАВОЧНИК»)"};
    QTest::newRow("help in Windows-1251") << "QORT.hlp" << QByteArray("[\xf2\xe5\xec\xe0 1] \xc0\n")
                                          << QStringList{"QORT.hlp:1: текст не в кодировке UTF-8 (сохраните файл в "
                                                         "кодировке UTF-8)"};
    // The file is readable and has a topic, so the one thing to report is the missing topic 5.
    QTest::newRow("help without topic 5") << "QORT.hlp" << QByteArray("[тема 1] Памятка\nТекст.\n")
                                          << QStringList{"QORT.hlp: в справке нет темы номер 5"};
}

void TestExerciseFile::everyFileThePupilMeetsIsChecked()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, problems);
    const hostile::LessonRoot root;
    const QByteArray folder = root.folderFor({"files", {}, {}});
    // The whole sound lesson is written first and then one file or folder is changed, so each
    // problem found comes from that change.
    QVERIFY(hostile::writeLesson(folder, {"files", {}, {}}));
    const QString path = QString::fromUtf8(folder) + u'/' + file;
    // QFile::remove() does not delete folders, so the "img" row needs the other way. Either must
    // succeed, or the row would go on to test an unspoiled lesson.
    if (bytes == "-")
        QVERIFY(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path));
    else
        QVERIFY(testsupport::writeFile(path, bytes));
    QStringList found;
    for (const lesson::Problem& p : checkLesson(QString::fromUtf8(folder)))
        found << p.toString().mid(folder.size() + 1);
    QCOMPARE(found, problems);
}

QTEST_APPLESS_MAIN(TestExerciseFile)
#include "tst_exercisefile.moc"
