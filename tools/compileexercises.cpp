// SPDX-License-Identifier: GPL-3.0-or-later
// compileexercises: turns ruletest's readable questions file into a C++ header
// of constant data that the program is built with.
//
//   compileexercises questions <out.h> <file>
//
// It reads ruletest's questions and writes namespace ruletest::content.
// (punctdrill reads its exercise files at run time: punctdrill/logic/exercisefile.h.)
//
// Any mistake stops the build: the message on stderr names the file and the
// line, nothing is written, and the exit code is 1.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QSaveFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <cstdio>

namespace {

struct Failure {
    QString where;   // file:line
    QString what;
};

[[noreturn]] void fail(const QString& where, const QString& what)
{
    throw Failure{where, what};
}

QString at(const QString& file, int line)
{
    return QStringLiteral("%1:%2").arg(file).arg(line);
}

// The file's lines, decoded strictly as UTF-8 (a byte order mark is dropped).
QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, QStringLiteral("cannot read the file"));
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringList lines;
    int lineNo = 1;
    for (const QByteArray& raw : bytes.split('\n')) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString line = utf8.decode(raw);
        if (utf8.hasError())
            fail(at(path, lineNo), QStringLiteral("not valid UTF-8 (save the file as UTF-8)"));
        if (line.endsWith(u'\r'))
            line.chop(1);
        for (QChar c : line)
            if (c.unicode() < 0x20 && c != u'\t')
                fail(at(path, lineNo), QStringLiteral("a control character in the line"));
        lines << line;
        ++lineNo;
    }
    return lines;
}

bool isComment(const QString& line)
{
    const QString t = line.trimmed();
    return t.isEmpty() || t.startsWith(u'#');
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

// A C++ string literal of the text, in UTF-8 like the rest of our sources.
QString literal(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out + u'"';
}

// ---------------------------------------------------------------------------
// ruletest: questions with four options, correct ones marked "+"

struct Question {
    QString text;
    QStringList options;
    QList<bool> correct;
    QString where;
};

constexpr int OptionsPerQuestion = 4;

QList<Question> readQuestions(const QString& file)
{
    static const QRegularExpression optionPattern(QStringLiteral("^\\s+([+-])\\s+(.*)$"));
    const QStringList raw = readLines(file);
    QList<Question> questions;
    for (int i = 0; i < raw.size(); ++i) {
        const QString& line = raw[i];
        const QString where = at(file, i + 1);
        if (isComment(line))
            continue;
        if (!isIndented(line)) {
            if (!questions.isEmpty() && questions.back().options.size() != OptionsPerQuestion)
                fail(questions.back().where, QStringLiteral("the question has %1 options; it needs %2")
                                                 .arg(questions.back().options.size()).arg(OptionsPerQuestion));
            questions << Question{shownText(line), {}, {}, where};
            continue;
        }
        const auto m = optionPattern.match(shownText(line));
        if (!m.hasMatch())
            fail(where, QStringLiteral("an option starts with \"+\" (correct) or \"-\" (wrong), then its text"));
        if (questions.isEmpty())
            fail(where, QStringLiteral("an option before the first question"));
        Question& q = questions.back();
        if (q.options.size() == OptionsPerQuestion)
            fail(where, QStringLiteral("a fifth option; a question has %1").arg(OptionsPerQuestion));
        q.options << m.captured(2);
        q.correct << (m.captured(1) == u"+");
    }
    if (questions.isEmpty())
        fail(file, QStringLiteral("the file has no questions"));
    if (questions.back().options.size() != OptionsPerQuestion)
        fail(questions.back().where, QStringLiteral("the question has %1 options; it needs %2")
                                         .arg(questions.back().options.size()).arg(OptionsPerQuestion));
    for (const Question& q : questions)
        if (!q.correct.contains(true))
            fail(q.where, QStringLiteral("the question has no correct option (mark it with \"+\")"));
    return questions;
}

QString questionsHeader(const QString& file, const QList<Question>& questions)
{
    QString out = QStringLiteral(
        "// Generated by compileexercises from %1; edit that file, not this.\n"
        "#pragma once\n#include <array>\n\nnamespace ruletest::content {\n\n"
        "struct Question {\n    const char* text;\n    std::array<const char*, %2> options;\n};\n\n"
        "inline constexpr std::array<Question, %3> Questions = {{\n")
                      .arg(file).arg(OptionsPerQuestion).arg(questions.size());
    QStringList correct;
    int n = 0;
    for (const Question& q : questions) {
        QStringList options;
        for (int k = 0; k < q.options.size(); ++k) {
            options << literal(q.options[k]);
            ++n;
            if (q.correct[k])
                correct << QString::number(n);
        }
        out += QStringLiteral("    {%1,\n     {%2}},\n").arg(literal(q.text), options.join(QStringLiteral(",\n      ")));
    }
    out += QStringLiteral("}};\n\n// The correct options, numbered 1.. across all questions, and how many.\n"
                          "inline constexpr std::array<int, %1> CorrectOptions = {%2};\n"
                          "inline constexpr const char* CorrectOptionCountText = \"%1\";\n")
               .arg(correct.size()).arg(correct.join(QStringLiteral(", ")));
    return out + QStringLiteral("\n} // namespace ruletest::content\n");
}

void write(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        fail(path, QStringLiteral("cannot write the file"));
}

int usage()
{
    std::fprintf(stderr,
                 "usage: compileexercises questions <out.h> <file>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.size() < 3)
        return usage();
    try {
        if (args[0] == u"questions" && args.size() == 3) {
            write(args[1], questionsHeader(args[2], readQuestions(args[2])));
        } else {
            return usage();
        }
    } catch (const Failure& f) {
        std::fprintf(stderr, "%s: error: %s\n", qPrintable(f.where), qPrintable(f.what));
        return 1;
    }
    return 0;
}
