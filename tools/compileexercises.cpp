// SPDX-License-Identifier: GPL-3.0-or-later
// compileexercises: turns the readable exercise files into a C++ header of
// constant data that the programs are built with, so that start-up reads nothing.
//
//   compileexercises drill <out.h> <name>=<file>[:hints][:explanations][:first=N] ...
//
// "drill" reads one file per set of blanks (punctdrill's test, training and
// control texts; the format is described at the top of each file and in the
// README) and writes namespace punctdrill::exercises with one Exercise per set.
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
#include <optional>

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

QString literalOrNull(const std::optional<QString>& text)
{
    return text ? literal(*text) : QStringLiteral("nullptr");
}

// ---------------------------------------------------------------------------
// punctdrill: sentences with their blanks

struct Blank {
    int number = 0;         // as the pupil counts them in the window
    int line = 0;           // index of the text line
    int gapFrom = 0, gapTo = 0;
    QString key;
    QString wordBefore;
    std::optional<QString> hint;
    std::optional<QString> explanation;
    QString where;          // file:line of the marker
};

struct DrillSet {
    QString name;
    QString file;
    bool needsHints = false;
    bool needsExplanations = false;
    int first = 1;
    QStringList lines;
    QList<Blank> blanks;
};

const QStringList Signs = {QStringLiteral(";"), QStringLiteral(":"), QStringLiteral(","),
                           QStringLiteral("-"), QStringLiteral("_")};

// The whole word that ends just before position `end` of the running text,
// joining a word that a hyphen splits over the line break ("тем-" + "неет").
QString wordBefore(const QStringList& shown, int line, int end)
{
    auto wordEndingAt = [](const QString& s, int e) {
        int b = e;
        while (b > 0 && (s[b - 1].isLetterOrNumber() || s[b - 1] == u'-'))
            --b;
        return s.mid(b, e - b);
    };
    QString text = shown[line].left(end);
    while (text.endsWith(u' '))
        text.chop(1);
    QString word = wordEndingAt(text, int(text.size()));
    // Nothing before the gap on this line: the word ends the line above.
    if (word.isEmpty() && text.isEmpty() && line > 0) {
        QString above = shown[line - 1];
        while (above.endsWith(u' '))
            above.chop(1);
        word = wordEndingAt(above, int(above.size()));
    }
    // The start of the word may stand at the end of the line above, after a hyphen.
    if (word.size() == text.size() && line > 0 && shown[line - 1].endsWith(u'-')) {
        const QString above = shown[line - 1];
        word = wordEndingAt(above, int(above.size())).chopped(1) + word;
    }
    while (word.startsWith(u'-'))
        word.remove(0, 1);
    while (word.endsWith(u'-'))
        word.chop(1);
    return word;
}

void readDrillSet(DrillSet& set)
{
    static const QRegularExpression rowPattern(
        QStringLiteral("^\\s+(\\d+)\\s+(hint|explanation|подсказка|пояснение)\\s*:\\s*(.*)$"),
        QRegularExpression::UseUnicodePropertiesOption);

    const QStringList raw = readLines(set.file);
    QList<int> blanksOfLastLine;   // indices into set.blanks
    for (int i = 0; i < raw.size(); ++i) {
        const QString& line = raw[i];
        const QString where = at(set.file, i + 1);
        if (isComment(line))
            continue;

        if (isIndented(line)) {
            const auto m = rowPattern.match(line);
            if (!m.hasMatch())
                fail(where, QStringLiteral("an indented line must be \"<blank number> hint: <text>\" "
                                           "or \"<blank number> explanation: <text>\""));
            const int number = m.captured(1).toInt();
            const bool isHint = m.captured(2) == u"hint" || m.captured(2) == u"подсказка";
            const QString text = m.captured(3).trimmed();
            Blank* blank = nullptr;
            for (int index : blanksOfLastLine)
                if (set.blanks[index].number == number)
                    blank = &set.blanks[index];
            if (!blank)
                fail(where, QStringLiteral("%1 for blank %2, but the text line above has no blank %2")
                                .arg(isHint ? u"a hint" : u"an explanation").arg(number));
            if (text.isEmpty())
                fail(where, QStringLiteral("the %1 of blank %2 is empty")
                                .arg(isHint ? u"hint" : u"explanation").arg(number));
            if (isHint && !set.needsHints)
                fail(where, QStringLiteral("the blanks of this text have no hints"));
            if (!isHint && !set.needsExplanations)
                fail(where, QStringLiteral("the blanks of this text have no explanations"));
            std::optional<QString>& slot = isHint ? blank->hint : blank->explanation;
            if (slot)
                fail(where, QStringLiteral("blank %1 has a second %2")
                                .arg(number).arg(isHint ? u"hint" : u"explanation"));
            slot = text;
            continue;
        }

        // A text line: markers become spaces, one per character of the marker.
        const QString source = shownText(line);
        const int lineIndex = int(set.lines.size());
        QString shown;
        QList<std::pair<int, int>> markers;   // [from, to) in `shown`, per blank of the line
        blanksOfLastLine.clear();
        for (int c = 0; c < source.size(); ++c) {
            if (source[c] == u']')
                fail(where, QStringLiteral("a \"]\" without its \"[\""));
            if (source[c] != u'[') {
                shown += source[c];
                continue;
            }
            const int close = int(source.indexOf(u']', c + 1));
            if (close < 0)
                fail(where, QStringLiteral("a blank \"[\" without its \"]\""));
            const QString key = source.mid(c + 1, close - c - 1);
            if (key.trimmed().isEmpty())
                fail(where, QStringLiteral("a blank without its sign: write the expected sign "
                                           "in the brackets, for example [;]"));
            if (key == u"—" || key == u"–")
                fail(where, QStringLiteral("write the dash as [-]: the pupil types it with the minus key"));
            if (!Signs.contains(key))
                fail(where, QStringLiteral("[%1] is not a sign the drill knows: use [;] [:] [,] [-] or [_]")
                                .arg(key));
            Blank blank;
            blank.number = set.first + int(set.blanks.size());
            blank.line = lineIndex;
            blank.key = key;
            blank.where = where;
            const bool atEnd = close + 1 == source.size() && c > 0 && source[c - 1] != u' ';
            markers << std::pair<int, int>(int(shown.size()), atEnd ? int(shown.size()) : int(shown.size()) + close - c + 1);
            if (!atEnd)
                shown += QString(close - c + 1, u' ');
            blanksOfLastLine << int(set.blanks.size());
            set.blanks << blank;
            c = close;
        }
        // Each gap is the whole run of spaces around its marker.
        for (int k = 0; k < markers.size(); ++k) {
            Blank& blank = set.blanks[blanksOfLastLine[k]];
            auto [from, to] = markers[k];
            if (from == to && from == shown.size()) {
                blank.gapFrom = blank.gapTo = from;   // after the end of the line
                continue;
            }
            while (from > 0 && shown[from - 1] == u' ')
                --from;
            while (to < shown.size() && shown[to] == u' ')
                ++to;
            if (to - from < 4)
                fail(where, QStringLiteral("the gap of blank %1 is %2 spaces wide; it needs at least 4 "
                                           "(add a space beside the marker)")
                                .arg(blank.number).arg(to - from));
            for (int j = 0; j < k; ++j)
                if (set.blanks[blanksOfLastLine[j]].gapTo > from)
                    fail(where, QStringLiteral("blanks %1 and %2 share one gap")
                                    .arg(set.blanks[blanksOfLastLine[j]].number).arg(blank.number));
            blank.gapFrom = from;
            blank.gapTo = to;
        }
        set.lines << shown;
    }

    for (Blank& blank : set.blanks) {
        blank.wordBefore = wordBefore(set.lines, blank.line, blank.gapFrom);
        if (blank.wordBefore.isEmpty())
            fail(blank.where, QStringLiteral("blank %1 has no word before it").arg(blank.number));
        if (set.needsHints && !blank.hint)
            fail(blank.where, QStringLiteral("blank %1 has no hint (an indented line "
                                             "\"%1 hint: ...\" below its text line)").arg(blank.number));
        if (set.needsExplanations && !blank.explanation)
            fail(blank.where, QStringLiteral("blank %1 has no explanation (an indented line "
                                             "\"%1 explanation: ...\" below its text line)").arg(blank.number));
    }
    if (set.lines.isEmpty())
        fail(set.file, QStringLiteral("the file has no text lines"));
    if (set.blanks.isEmpty())
        fail(set.file, QStringLiteral("the text has no blanks"));
}

QString drillHeader(const QList<DrillSet>& sets)
{
    QString out = QStringLiteral(
        "// Generated by compileexercises from the exercise files; edit those, not this.\n"
        "#pragma once\n#include \"logic/exercise.h\"\n\nnamespace punctdrill::exercises {\n");
    for (const DrillSet& set : sets) {
        out += QStringLiteral("\n// %1\n").arg(set.file);
        out += QStringLiteral("inline constexpr const char* %1Lines[] = {\n").arg(set.name);
        for (const QString& line : set.lines)
            out += QStringLiteral("    %1,\n").arg(literal(line));
        out += QStringLiteral("};\ninline constexpr ExerciseBlank %1Blanks[] = {\n").arg(set.name);
        for (const Blank& b : set.blanks)
            out += QStringLiteral("    {%1, %2, %3, %4, %5, %6, %7, %8},\n")
                       .arg(b.number).arg(b.line).arg(b.gapFrom).arg(b.gapTo)
                       .arg(literal(b.key), literal(b.wordBefore), literalOrNull(b.hint),
                            literalOrNull(b.explanation));
        out += QStringLiteral("};\ninline constexpr Exercise %1{%1Lines, %1Blanks};\n").arg(set.name);
    }
    return out + QStringLiteral("\n} // namespace punctdrill::exercises\n");
}

DrillSet parseSetArgument(const QString& arg)
{
    const qsizetype eq = arg.indexOf(u'=');
    if (eq <= 0)
        fail(arg, QStringLiteral("expected <name>=<file>[:options]"));
    DrillSet set;
    set.name = arg.left(eq);
    QStringList parts = arg.mid(eq + 1).split(u':');
    set.file = parts.takeFirst();
    for (const QString& option : parts) {
        if (option == u"hints")
            set.needsHints = true;
        else if (option == u"explanations")
            set.needsExplanations = true;
        else if (option.startsWith(u"first="))
            set.first = option.mid(6).toInt();
        else
            fail(arg, QStringLiteral("unknown option %1").arg(option));
    }
    return set;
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
                 "usage: compileexercises drill <out.h> <name>=<file>[:hints][:explanations][:first=N] ...\n");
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
        if (args[0] == u"drill") {
            QList<DrillSet> sets;
            for (const QString& arg : args.mid(2)) {
                sets << parseSetArgument(arg);
                readDrillSet(sets.back());
            }
            write(args[1], drillHeader(sets));
        } else {
            return usage();
        }
    } catch (const Failure& f) {
        std::fprintf(stderr, "%s: error: %s\n", qPrintable(f.where), qPrintable(f.what));
        return 1;
    }
    return 0;
}
