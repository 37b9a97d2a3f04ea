// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercisefile.h"

#include "drillrules.h"

#include "content/datafiles.h"
#include "core/errorchannel.h"
#include "core/safetext.h"
#include "core/textfile.h"
#include "help/helpfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace punctdrill {

namespace {

// A file with more problems than this stops being read: the first ones are
// what the teacher mends first anyway.
constexpr int MaxProblemsPerFile = 50;

bool isComment(const QString& line)
{
    for (QChar c : line) {
        if (c == u'#')
            return true;
        if (!c.isSpace())
            return false;
    }
    return true;
}

bool isIndented(const QString& line)
{
    return line.startsWith(u' ') || line.startsWith(u'\t');
}

// The text of a line as shown: spaces at its end are kept only before a final "|".
QString shownText(const QString& line)
{
    if (line.endsWith(u'|'))
        return line.chopped(1);
    QString text = line;
    while (text.endsWith(u' ') || text.endsWith(u'\t'))
        text.chop(1);
    return text;
}

bool isSign(const QString& key)
{
    return key == u";" || key == u":" || key == u"," || key == u"-" || key == u"_";
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'-';
}

// The word that ends at position `end` of `s`: letters, digits and hyphens.
QString wordEndingAt(const QString& s, qsizetype end)
{
    qsizetype b = end;
    while (b > 0 && isWordCharacter(s[b - 1]))
        --b;
    return s.mid(b, end - b);
}

// A no-break space is a space to the teacher who typed it (an editor may put
// one after a bracket on its own).
bool isGapSpace(QChar c)
{
    return c == u' ' || c == QChar(0x00A0);
}

QString withoutTrailingSpaces(QString s)
{
    while (!s.isEmpty() && isGapSpace(s.back()))
        s.chop(1);
    return s;
}

// The whole word that ends just before position `end` of the running text,
// joining a word that a hyphen splits over the line break ("тем-" + "неет").
QString wordBefore(const QStringList& shown, int line, int end)
{
    const QString text = withoutTrailingSpaces(shown[line].left(end));
    QString word = wordEndingAt(text, text.size());
    // Nothing before the gap on this line: the word ends the line above.
    if (word.isEmpty() && text.isEmpty() && line > 0) {
        const QString above = withoutTrailingSpaces(shown[line - 1]);
        word = wordEndingAt(above, above.size());
    }
    // The start of the word may stand at the end of the line above, after a hyphen.
    if (!text.isEmpty() && word.size() == text.size() && line > 0 && shown[line - 1].endsWith(u'-')) {
        const QString& above = shown[line - 1];
        word = wordEndingAt(above, above.size()).chopped(1) + word;
    }
    while (word.startsWith(u'-'))
        word.remove(0, 1);
    while (word.endsWith(u'-'))
        word.chop(1);
    return word;
}

class SetReader {
public:
    SetReader(const QString& file, SetKind kind, int first, QList<lesson::Problem>& problems)
        : m_file(file), m_kind(kind), m_first(first), m_problems(problems), m_before(problems.size())
    {
    }

    Exercise read(const QStringList& raw);

private:
    bool needsHints() const { return m_kind == SetKind::Training; }
    bool needsExplanations() const { return m_kind != SetKind::Test; }

    void problem(int line, const QString& message)
    {
        m_problems << lesson::Problem{m_file, line, message};
    }
    bool tooMany() const { return m_problems.size() - m_before >= MaxProblemsPerFile; }

    bool readRow(int lineNo, const QString& line);
    bool readAtLine(int lineNo, const QString& line);
    bool readTextLine(int lineNo, const QString& line);

    QString m_file;
    SetKind m_kind;
    int m_first;
    QList<lesson::Problem>& m_problems;
    qsizetype m_before;
    Exercise m_set;
    QList<int> m_blankLines;          // file line of each blank's text line
    qsizetype m_firstOfLastLine = 0;  // the blanks of the last text line: [this, end)
    std::optional<int> m_bandsLine;
};

// An indented row, "<number> hint: <text>" (or explanation, подсказка,
// пояснение) after at least one space: its parts, or nothing when the row has
// another form. Read by hand: a pattern compiled at start costs more than the
// reading of the whole lesson.
struct Row {
    int number;
    bool isHint;
    QStringView text;
};

std::optional<Row> splitRow(QStringView line)
{
    qsizetype i = 0;
    const auto skipSpaces = [&] {
        const qsizetype from = i;
        while (i < line.size() && line[i].isSpace())
            ++i;
        return i > from;
    };
    if (!skipSpaces())
        return std::nullopt;
    const qsizetype digits = i;
    while (i < line.size() && i - digits <= 6 && line[i] >= u'0' && line[i] <= u'9')
        ++i;
    if (i == digits || i - digits > 6)
        return std::nullopt;
    const int number = line.mid(digits, i - digits).toInt();
    if (!skipSpaces())
        return std::nullopt;
    const qsizetype wordStart = i;
    while (i < line.size() && line[i].isLetter())
        ++i;
    const QStringView word = line.mid(wordStart, i - wordStart);
    const bool isHint = word == u"hint" || word == u"подсказка";
    if (!isHint && word != u"explanation" && word != u"пояснение")
        return std::nullopt;
    skipSpaces();
    if (i == line.size() || line[i] != u':')
        return std::nullopt;
    return Row{number, isHint, line.mid(i + 1)};
}

// An indented row: the hint or the explanation of a blank of the text line above.
bool SetReader::readRow(int lineNo, const QString& line)
{
    const std::optional<Row> row = splitRow(line);
    if (!row && m_kind == SetKind::Test) {
        problem(lineNo, QStringLiteral("строка начинается с пробела или табуляции: строки теста пишутся без "
                                       "отступа (у пропусков теста нет подсказок и пояснений)"));
        return true;
    }
    if (!row) {
        problem(lineNo, QStringLiteral("строка с отступом должна быть такой: «<номер пропуска> подсказка: <текст>» "
                                       "или «<номер пропуска> пояснение: <текст>»"));
        return true;
    }
    const int number = row->number;
    const bool isHint = row->isHint;
    const QString what = isHint ? QStringLiteral("подсказка") : QStringLiteral("пояснение");
    const QString text = row->text.trimmed().toString();
    const qsizetype index = qsizetype(number) - m_first;
    const qsizetype fromOne = qsizetype(number) - 1;   // as if the set were numbered from 1
    if (m_kind == SetKind::Control && m_first > 1 && number >= 1 && number < m_first
        && fromOne >= m_firstOfLastLine && fromOne < m_set.blanks.size()) {
        problem(lineNo, QStringLiteral("%1 к пропуску %2: пропуски контрольного задания продолжают номера "
                                       "тренировочного и начинаются с %3, так что этот пропуск — номер %4")
                            .arg(what).arg(number).arg(m_first).arg(m_first + fromOne));
        return true;
    }
    if (index < m_firstOfLastLine || index >= m_set.blanks.size()) {
        problem(lineNo, QStringLiteral("%1 к пропуску %2, но в строке текста выше нет пропуска %2")
                            .arg(what).arg(number));
        return true;
    }
    if (isHint && !needsHints()) {
        problem(lineNo, QStringLiteral("у пропусков этого текста не бывает подсказок"));
        return true;
    }
    if (!isHint && !needsExplanations()) {
        problem(lineNo, QStringLiteral("у пропусков этого текста не бывает пояснений"));
        return true;
    }
    if (text.isEmpty()) {
        problem(lineNo, QStringLiteral("%1 к пропуску %2 пуст%3").arg(what).arg(number)
                            .arg(isHint ? u"а" : u"о"));
        return true;
    }
    ExerciseBlank& blank = m_set.blanks[index];
    QString& slot = isHint ? blank.hint : blank.explanation;
    if (!slot.isEmpty()) {
        problem(lineNo, QStringLiteral("у пропуска %1 %2").arg(number)
                            .arg(isHint ? u"вторая подсказка" : u"второе пояснение"));
        return true;
    }
    slot = text;
    return true;
}

// A line that starts with "@": "@оценки: A B C", the most errors for a "5",
// a "4" and a "3"; in the test, "@вариант: …", the lesson's variant.
bool SetReader::readAtLine(int lineNo, const QString& line)
{
    QString variant = m_set.variant, variantProblem;
    if (lesson::readVariantLine(line, variant, variantProblem)) {
        if (m_kind != SetKind::Test)
            problem(lineNo, QStringLiteral("вариант урока называют в exercises/test.txt: здесь строка «@вариант» не нужна"));
        else if (!variantProblem.isEmpty())
            problem(lineNo, variantProblem);
        else
            m_set.variant = variant;
        return true;
    }
    static const QRegularExpression bandsPattern(
        QStringLiteral("^@\\s*оценки\\s*:\\s*([0-9]{1,4})\\s+([0-9]{1,4})\\s+([0-9]{1,4})\\s*$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const auto m = bandsPattern.match(line);
    if (!m.hasMatch()) {
        problem(lineNo, QStringLiteral("строка с «@» задаёт оценки так: «@оценки: 0 2 4» — наибольшее число "
                                       "ошибок для «5», для «4» и для «3»"));
        return true;
    }
    if (m_kind == SetKind::Training) {
        problem(lineNo, QStringLiteral("тренировочные задания не оцениваются: строка «@оценки» здесь не нужна"));
        return true;
    }
    if (m_bandsLine) {
        problem(lineNo, QStringLiteral("оценки уже заданы в строке %1").arg(*m_bandsLine));
        return true;
    }
    const GradeBands bands{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
    if (bands.five > bands.four || bands.four > bands.three) {
        problem(lineNo, QStringLiteral("числа ошибок для «5», «4» и «3» не должны убывать"));
        return true;
    }
    m_bandsLine = lineNo;
    m_set.bands = bands;
    return true;
}

// A text line: each marker becomes as many spaces as it has characters. A
// problem here ends the reading of the file (returns false): the numbers of
// the blanks after it would be wrong.
bool SetReader::readTextLine(int lineNo, const QString& line)
{
    if (m_set.lines.size() == MaxTextLinesPerSet) {
        problem(lineNo, QStringLiteral("больше %1 строк текста: столько окно не покажет").arg(MaxTextLinesPerSet));
        return false;
    }
    const QString source = shownText(line);
    const int lineIndex = int(m_set.lines.size());
    QString shown;
    shown.reserve(source.size());
    struct Marker { qsizetype from, to; };
    QList<Marker> markers;
    m_firstOfLastLine = m_set.blanks.size();
    for (qsizetype c = 0; c < source.size(); ++c) {
        if (source[c] == u']') {
            problem(lineNo, QStringLiteral("«]» без своей «[»"));
            return false;
        }
        if (source[c] != u'[') {
            shown += source[c];
            continue;
        }
        const qsizetype close = source.indexOf(u']', c + 1);
        if (close < 0) {
            problem(lineNo, QStringLiteral("пропуск «[» без своей «]»"));
            return false;
        }
        const QString key = source.mid(c + 1, close - c - 1);
        if (key.trimmed().isEmpty()) {
            problem(lineNo, QStringLiteral("пропуск без знака: впишите в скобки нужный знак, например [;]"));
            return false;
        }
        if (key == u"—" || key == u"–") {
            problem(lineNo, QStringLiteral("тире пишется как [-]: ученик набирает его клавишей «минус»"));
            return false;
        }
        if (!isSign(key)) {
            // Quoted in part: the report lays out what it quotes.
            problem(lineNo, u'[' + core::quoted(key, 12)
                                + QStringLiteral("] — такого знака упражнение не знает: пишите [;] [:] [,] [-] или [_]"));
            return false;
        }
        if (m_set.blanks.size() == MaxBlanksPerSet) {
            problem(lineNo, QStringLiteral("больше %1 пропусков: столько окно не покажет").arg(MaxBlanksPerSet));
            return false;
        }
        ExerciseBlank blank;
        blank.number = m_first + int(m_set.blanks.size());
        blank.line = lineIndex;
        blank.key = key;
        const bool atEnd = close + 1 == source.size() && c > 0 && !isGapSpace(source[c - 1]);
        const qsizetype from = shown.size();
        markers << Marker{from, atEnd ? from : from + close - c + 1};
        if (!atEnd)
            shown += QString(close - c + 1, u' ');
        m_set.blanks << blank;
        m_blankLines << lineNo;
        c = close;
    }
    // Each gap is the whole run of spaces around its marker; the gaps of one
    // line follow each other, so each needs comparing with the one before only.
    qsizetype previousEnd = -1;
    for (qsizetype k = 0; k < markers.size(); ++k) {
        ExerciseBlank& blank = m_set.blanks[m_firstOfLastLine + k];
        auto [from, to] = markers[k];
        if (from == to && from == shown.size()) {
            blank.gapFrom = blank.gapTo = int(from);   // after the end of the line
            continue;
        }
        while (from > 0 && isGapSpace(shown[from - 1]))
            --from;
        while (to < shown.size() && isGapSpace(shown[to]))
            ++to;
        if (to - from < 4) {
            problem(lineNo, QStringLiteral("промежуток под пропуск %1 шириной %2 пробела, а нужно не меньше "
                                           "четырёх (добавьте пробел у скобок)")
                                .arg(blank.number).arg(to - from));
            return false;
        }
        if (k > 0 && previousEnd > from) {
            problem(lineNo, QStringLiteral("пропуски %1 и %2 стоят в одном промежутке")
                                .arg(blank.number - 1).arg(blank.number));
            return false;
        }
        blank.gapFrom = int(from);
        blank.gapTo = int(to);
        previousEnd = to;
        for (qsizetype i = from; i < to; ++i)
            shown[i] = u' ';   // the gap is laid out as plain spaces
    }
    m_set.lines << shown;
    m_set.lineNumbers << lineNo;
    return true;
}

Exercise SetReader::read(const QStringList& raw)
{
    bool whole = true;
    for (qsizetype i = 0; i < raw.size() && whole && !tooMany(); ++i) {
        const QString& line = raw[i];
        const int lineNo = int(i) + 1;
        if (isComment(line))
            continue;
        if (line.size() > MaxLineLength) {
            problem(lineNo, QStringLiteral("строка длиннее %1 знаков").arg(MaxLineLength));
            whole = false;
        } else if (isIndented(line)) {
            whole = readRow(lineNo, line);
        } else if (line.startsWith(u'@')) {
            whole = readAtLine(lineNo, line);
        } else {
            whole = readTextLine(lineNo, line);
        }
    }
    if (!whole || tooMany())
        return m_set;

    for (qsizetype i = 0; i < m_set.blanks.size() && !tooMany(); ++i) {
        ExerciseBlank& blank = m_set.blanks[i];
        const int lineNo = m_blankLines[i];
        blank.wordBefore = wordBefore(m_set.lines, blank.line, blank.gapFrom);
        if (blank.wordBefore.isEmpty())
            problem(lineNo, QStringLiteral("перед пропуском %1 нет слова").arg(blank.number));
        if (needsHints() && blank.hint.isEmpty())
            problem(lineNo, QStringLiteral("у пропуска %1 нет подсказки (строка с отступом "
                                           "«%1 подсказка: …» под его строкой текста)").arg(blank.number));
        if (needsExplanations() && blank.explanation.isEmpty())
            problem(lineNo, QStringLiteral("у пропуска %1 нет пояснения (строка с отступом "
                                           "«%1 пояснение: …» под его строкой текста)").arg(blank.number));
    }
    // Within the set: a band beyond its size is a number no count reaches,
    // and a pupil who got every blank wrong would earn the grade above.
    if (m_bandsLine && !m_set.blanks.isEmpty() && m_set.bands.three > m_set.blanks.size())
        problem(*m_bandsLine, QStringLiteral("пропусков в тексте: %1; числа ошибок для «5», «4» и «3» не могут "
                                             "быть больше")
                                  .arg(m_set.blanks.size()));
    if (m_set.lines.isEmpty())
        problem(0, QStringLiteral("в файле нет ни одной строки текста"));
    else if (m_set.blanks.isEmpty())
        problem(0, QStringLiteral("в тексте нет ни одного пропуска"));
    if (!m_bandsLine)
        m_set.bands = bandsForShare(int(m_set.blanks.size()));
    return m_set;
}

QString inFolder(const QString& folder, const QString& file)
{
    return folder.isEmpty() ? file : folder + u'/' + file;
}

// The least blank number that the rows of `lines` name, or 1 when none does.
int leastRowNumber(const QStringList& lines)
{
    int least = 0;
    for (const QString& line : lines) {
        if (!isIndented(line) || isComment(line) || line.size() > MaxLineLength)
            continue;
        if (const std::optional<Row> row = splitRow(line); row && row->number > 0)
            least = least == 0 ? row->number : std::min(least, row->number);
    }
    return least == 0 ? 1 : least;
}

// First number 0: numbered as the file's own rows number its blanks.
constexpr int NumberedByRows = 0;

Exercise readSet(const QString& path, SetKind kind, int first, QList<lesson::Problem>& problems)
{
    QStringList lines;
    try {
        lines = lesson::readLessonLines(path);
    } catch (const lesson::LessonError& e) {
        problems << e.problems();
        return {};
    }
    if (first == NumberedByRows)
        first = leastRowNumber(lines);
    return parseExercise(path, lines, kind, first, problems);
}

} // namespace

Exercise parseExercise(const QString& file, const QStringList& lines, SetKind kind, int firstNumber,
                       QList<lesson::Problem>& problems)
{
    return SetReader(file, kind, firstNumber, problems).read(lines);
}

Lesson readLesson(const QString& folder)
{
    QList<lesson::Problem> problems;
    Lesson lesson;
    lesson.test = readSet(inFolder(folder, QLatin1String(TestFile)), SetKind::Test, 1, problems);
    const qsizetype beforeTraining = problems.size();
    lesson.training = readSet(inFolder(folder, QLatin1String(TrainingFile)), SetKind::Training, 1, problems);
    // The control blanks go on from the training blanks. When training could
    // not be read whole its count says nothing, and the control file is checked
    // by its own numbers: one mistake in training puts none on a sound control file.
    const bool trainingRead = problems.size() == beforeTraining;
    lesson.control = readSet(inFolder(folder, QLatin1String(ControlFile)), SetKind::Control,
                             trainingRead ? int(lesson.training.blanks.size()) + 1 : NumberedByRows, problems);
    if (!problems.isEmpty())
        throw lesson::LessonError(problems);
    return lesson;
}

QString commentFile(int blankNumber)
{
    return QStringLiteral("text/k%1.txt").arg(blankNumber);
}

QString slotPicture(int blankNumber)
{
    return QStringLiteral("img/%1.bmp").arg(blankNumber);
}

QString helpFile()
{
    return QString::fromLatin1(datafiles::Help);
}

namespace {

// The pictures every lesson shows, whatever its sets hold.
QStringList fixedPictures()
{
    QStringList names;
    for (const char* name : {datafiles::BeforeCheck, datafiles::Header, datafiles::WrongMark, datafiles::RightMark})
        names << QString::fromLatin1(name);
    for (const char* name : datafiles::Grade)
        if (name)
            names << QString::fromLatin1(name);
    return names;
}

QList<lesson::Problem> fileProblems(const QString& folder, const Lesson& sets)
{
    QList<lesson::Problem> problems;
    for (const ExerciseBlank& blank : sets.test.blanks) {
        const QString comment = inFolder(folder, commentFile(blank.number));
        if (!core::isDataFile(comment)) {
            problems << lesson::Problem{comment, 0, QStringLiteral("нет комментария к пропуску %1 теста")
                                                        .arg(blank.number)};
            continue;
        }
        try {
            core::loadCommentText(comment);
        } catch (const core::FileError& e) {
            problems << lesson::Problem{comment, 0, e.reason()};
        }
    }
    for (const QString& name : fixedPictures()) {
        const QString picture = inFolder(folder, name);
        if (!core::isDataFile(picture))
            problems << lesson::Problem{picture, 0, QStringLiteral("нет картинки, которую показывает окно программы")};
    }
    for (const ExerciseBlank& blank : sets.training.blanks) {
        const QString picture = inFolder(folder, slotPicture(blank.number));
        if (!core::isDataFile(picture))
            problems << lesson::Problem{picture, 0,
                                        QStringLiteral("нет картинки с номером тренировочного пропуска %1 "
                                                       "(рисунок BMP 57 × 57 точек с этим номером)")
                                            .arg(blank.number)};
    }
    const help::ParseResult help = help::loadHelpFile(helpFile(), folder.isEmpty() ? QStringLiteral(".") : folder);
    const QString helpPath = inFolder(folder, help.errorFile.isEmpty() ? helpFile()
                                                                      : QFileInfo(help.errorFile).fileName());
    if (!help.ok()) {
        // The help is looked for by any spelling of its name; none found is a
        // missing file (the second test serves a path too long for one call).
        const bool missing = !QFileInfo::exists(helpPath) && !core::isDataFile(helpPath);
        problems << lesson::Problem{helpPath, help.errorLine,
                                    missing ? QStringLiteral("нет файла справки (его открывают клавиша F1 и "
                                                             "кнопка «СПРАВОЧНИК»)")
                                            : help.errorReason};
    } else {
        for (const int topic : HelpTopics)
            if (!help.document.topic(topic))
                problems << lesson::Problem{helpPath, 0,
                                            QStringLiteral("в справке нет темы номер %1").arg(topic)};
    }
    return problems;
}

} // namespace

CheckedLesson checkLessonFolder(const QString& folder)
{
    CheckedLesson checked;
    try {
        checked.lesson = readLesson(folder);
    } catch (const lesson::LessonError& e) {
        checked.problems = e.problems();
        return checked;
    }
    checked.problems = fileProblems(folder, checked.lesson);
    return checked;
}

QList<lesson::Problem> checkLesson(const QString& folder)
{
    return checkLessonFolder(folder).problems;
}

std::optional<Lesson> openLesson(const QString& folder)
{
    // The same list as --check-lesson, in its words. Broken exercises leave
    // nothing to show.
    try {
        return readLesson(QDir::cleanPath(folder));
    } catch (const lesson::LessonError& e) {
        core::reportError(QStringLiteral("В файлах урока ошибка, программа не может начать работу.\n")
                          + lesson::reportText(e.problems()));
        return std::nullopt;
    }
}

void reportFileProblems(const QString& folder, const Lesson& lesson)
{
    // A missing picture, comment or help file is reported once, and the drill
    // goes on without it, as it always has.
    const QList<lesson::Problem> problems = fileProblems(QDir::cleanPath(folder), lesson);
    if (!problems.isEmpty())
        core::reportError(QStringLiteral("Некоторые файлы урока не читаются, программа работает без них.\n")
                          + lesson::reportText(problems));
}

} // namespace punctdrill
