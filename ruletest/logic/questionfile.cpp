// SPDX-License-Identifier: GPL-3.0-or-later
#include "questionfile.h"

#include "core/lessonfile.h"

#include <QRegularExpression>
#include <algorithm>

namespace ruletest {

int QuestionSet::optionCount() const
{
    int n = 0;
    for (const Question& q : questions)
        n += int(q.options.size());
    return n;
}

Ticks QuestionSet::key() const
{
    Ticks key;
    key.reserve(optionCount());
    for (const Question& q : questions)
        for (const AnswerOption& option : q.options)
            key << option.correct;
    return key;
}

int QuestionSet::correctCount() const
{
    int n = 0;
    for (const Question& q : questions)
        for (const AnswerOption& option : q.options)
            n += option.correct ? 1 : 0;
    return n;
}

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isComment(const QString& line)
{
    for (QChar c : line) {
        if (!c.isSpace())
            return c == u'#';
    }
    return true;   // empty or only blanks
}

// The text of a line as shown: blanks at its end are kept only before a final
// "|", which lets a teacher keep them on purpose.
QString shownText(const QString& line)
{
    if (line.endsWith(u'|'))
        return line.chopped(1);
    qsizetype end = line.size();
    while (end > 0 && isBlank(line[end - 1]))
        --end;
    return line.left(end);
}

class Parser {
public:
    explicit Parser(QString file) : m_file(std::move(file)) {}

    QuestionSet run(const QStringList& lines)
    {
        for (int i = 0; i < lines.size() && !full(); ++i) {
            if (m_tooManyQuestions)
                break;
            readLine(lines[i], i + 1);
        }
        if (!full()) {
            closeQuestion();
            if (m_set.questions.isEmpty() && m_problems.isEmpty())
                problem(0, QStringLiteral("в файле нет ни одного вопроса"));
        }
        if (!m_problems.isEmpty())
            throw lesson::LessonError(m_problems);
        return std::move(m_set);
    }

private:
    bool full() const { return m_problems.size() >= MaxProblems; }

    void problem(int line, const QString& message)
    {
        if (!full())
            m_problems << lesson::Problem{m_file, line, message};
    }

    void readLine(const QString& line, int lineNo)
    {
        if (isComment(line))
            return;
        if (line.size() > MaxLineLength) {
            problem(lineNo, QStringLiteral("строка длиннее %1 знаков").arg(MaxLineLength));
            return;
        }
        if (isBlank(line[0]))
            readOption(shownText(line), lineNo);
        else if (!readVariant(line, lineNo))
            readQuestion(shownText(line), lineNo);
    }

    // "@вариант: Вариант 2": the name of the variant this lesson is.
    bool readVariant(const QString& line, int lineNo)
    {
        QString variantProblem;
        if (!lesson::readVariantLine(line, m_set.variant, variantProblem))
            return false;
        if (!variantProblem.isEmpty())
            problem(lineNo, variantProblem);
        return true;
    }

    void readQuestion(const QString& text, int lineNo)
    {
        closeQuestion();
        if (m_set.questions.size() == MaxQuestions) {
            problem(lineNo, QStringLiteral("вопросов больше %1: столько тест не показывает")
                                .arg(MaxQuestions));
            m_tooManyQuestions = true;
            return;
        }
        m_set.questions << Question{text, {}, lineNo};
        m_open = true;
    }

    void readOption(const QString& line, int lineNo)
    {
        qsizetype i = 0;
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const QChar sign = i < line.size() ? line[i] : QChar();
        qsizetype text = i + 1;
        while (text < line.size() && isBlank(line[text]))
            ++text;
        if ((sign != u'+' && sign != u'-') || text == i + 1 || text == line.size()) {
            problem(lineNo, QStringLiteral("вариант ответа начинается знаком «+» (верный) или «-» "
                                           "(неверный), после него пробел и текст варианта"));
            return;
        }
        if (!m_open) {
            problem(lineNo, QStringLiteral("вариант ответа стоит до первого вопроса"));
            return;
        }
        Question& q = m_set.questions.back();
        if (q.options.size() == MaxOptionsPerQuestion) {
            problem(lineNo, QStringLiteral("у вопроса больше %1 вариантов ответа")
                                .arg(MaxOptionsPerQuestion));
            return;
        }
        q.options << AnswerOption{line.mid(text), sign == u'+'};
    }

    // A question is complete when the next one starts or the file ends.
    void closeQuestion()
    {
        if (!m_open)
            return;
        m_open = false;
        const Question& q = m_set.questions.back();
        if (q.options.size() < 2)
            problem(q.line, QStringLiteral("у вопроса вариантов ответа: %1; нужно не меньше двух "
                                           "(строки с отступом под вопросом)")
                                .arg(q.options.size()));
        else if (std::none_of(q.options.cbegin(), q.options.cend(),
                              [](const AnswerOption& o) { return o.correct; }))
            problem(q.line, QStringLiteral("у вопроса нет верного варианта (отметьте его "
                                           "знаком «+»)"));
    }

    QString m_file;
    QuestionSet m_set;
    QList<lesson::Problem> m_problems;
    bool m_open = false;
    bool m_tooManyQuestions = false;
};

} // namespace

QuestionSet parseQuestionFile(const QStringList& lines, const QString& file)
{
    return Parser(file).run(lines);
}

QuestionSet readQuestionFile(const QString& path)
{
    return parseQuestionFile(lesson::readLessonLines(path), path);
}

} // namespace ruletest
