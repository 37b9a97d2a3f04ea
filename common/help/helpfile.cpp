// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/helpfile.h"

#include "classic/errorreport.h"
#include "classic/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace help {

namespace {

// Where and why parsing stopped.
struct Failure {
    int line = 0;     // 0: the file as a whole
    QString reason;
};

QString quoted(const QString& s)
{
    return QStringLiteral("«%1»").arg(s);
}

QString fileMessage(const QString& fileName, const Failure& f)
{
    if (f.line > 0)
        return QStringLiteral("Ошибка в файле справки %1, строка %2: %3.")
            .arg(quoted(fileName)).arg(f.line).arg(f.reason);
    return QStringLiteral("Ошибка в файле справки %1: %2.").arg(quoted(fileName), f.reason);
}

// Offset of the first byte that does not belong to a well-formed UTF-8 sequence
// (overlong forms, surrogates and values above U+10FFFF included), or -1.
qsizetype firstInvalidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        unsigned lo = 0x80, hi = 0xBF;   // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) lo = 0xA0;          // overlong
            if (c == 0xED) hi = 0x9F;          // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) lo = 0x90;          // overlong
            if (c == 0xF4) hi = 0x8F;          // above U+10FFFF
        } else {
            return i;
        }
        if (i + extra >= n)
            return i;
        if (p[i + 1] < lo || p[i + 1] > hi)
            return i;
        for (int k = 2; k <= extra; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return i;
        i += extra + 1;
    }
    return -1;
}

// The line (from 1) that holds byte offset pos; CR LF, lone CR and lone LF each end a line.
int lineOfOffset(const QByteArray& bytes, qsizetype pos)
{
    int line = 1;
    for (qsizetype i = 0; i < pos; ++i) {
        if (bytes[i] == '\n')
            ++line;
        else if (bytes[i] == '\r' && !(i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            ++line;
    }
    return line;
}

bool isEscapable(QChar c)
{
    return QStringLiteral("\\*[]-#").contains(c);
}

bool isControl(QChar c)
{
    return (c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F;
}

// A context number as the author wrote it: decimal digits only, 1 to MaxContext.
bool parseContext(QStringView s, int* out, QString* reason)
{
    if (s.isEmpty()) {
        *reason = QStringLiteral("не указан номер темы");
        return false;
    }
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            *reason = QStringLiteral("номер темы %1 — не целое число").arg(quoted(s.toString()));
            return false;
        }
    }
    qsizetype zeros = 0;
    while (zeros + 1 < s.size() && s[zeros] == QLatin1Char('0'))
        ++zeros;
    const QStringView digits = s.mid(zeros);
    bool ok = false;
    const long long v = digits.size() <= 10 ? digits.toLongLong(&ok) : 0;
    if (!ok || v < 1 || v > MaxContext) {
        *reason = QStringLiteral("номер темы %1 должен быть от 1 до %2").arg(quoted(s.toString())).arg(MaxContext);
        return false;
    }
    *out = int(v);
    return true;
}

// A link whose target is checked once all topics are known.
struct PendingLink {
    int line;
    qsizetype topic, block, item, span;
};

// Splits one line of topic text into styled runs and links.
bool parseInline(QStringView s, Line* out, QList<int>* linkSpans, QString* reason)
{
    // Most lines hold no markup at all: one plain run.
    if (std::none_of(s.begin(), s.end(), [](QChar c) {
            return c == QLatin1Char('\\') || c == QLatin1Char('[') || c == QLatin1Char('*');
        })) {
        out->append(Span{s.toString(), false, false, 0});
        return true;
    }

    QString buf;
    bool bold = false, italic = false;
    QList<QChar> open;   // '*' italic, 'b' bold, innermost last

    auto flush = [&] {
        if (!buf.isEmpty())
            out->append(Span{buf, bold, italic, 0});
        buf.clear();
    };

    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('\\') && i + 1 < n && isEscapable(s[i + 1])) {
            buf += s[++i];
            continue;
        }
        if (c == QLatin1Char('[') && i + 1 < n && s[i + 1] == QLatin1Char('[')) {
            const qsizetype end = s.indexOf(QLatin1String("]]"), i + 2);
            if (end < 0) {
                *reason = QStringLiteral("ссылка «[[» не закрыта знаками «]]»");
                return false;
            }
            const QStringView whole = s.mid(i, end - i + 2);
            const QStringView inner = s.mid(i + 2, end - i - 2);
            const qsizetype bar = inner.indexOf(QLatin1Char('|'));
            const QStringView number = (bar < 0 ? inner : inner.left(bar)).trimmed();
            const QString text = bar < 0 ? QString() : inner.mid(bar + 1).trimmed().toString();
            int target = 0;
            QString why;
            if (!parseContext(number, &target, &why)) {
                *reason = QStringLiteral("в ссылке %1 %2").arg(quoted(whole.toString()), why);
                return false;
            }
            if (bar >= 0 && text.isEmpty()) {
                *reason = QStringLiteral("у ссылки %1 пустой текст").arg(quoted(whole.toString()));
                return false;
            }
            flush();
            linkSpans->append(int(out->size()));
            out->append(Span{text, bold, italic, target});
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('*')) {
            // A run of stars: "*" italic, "**" bold, "***" both at once.
            qsizetype run = 1;
            while (i + run < n && s[i + run] == QLatin1Char('*'))
                ++run;
            if (run > 3) {
                *reason = QStringLiteral("слишком много звёздочек подряд (чтобы написать звёздочку, поставьте перед ней «\\»)");
                return false;
            }
            i += run - 1;
            flush();
            QList<QChar> markers;
            if (run == 3) {
                // Both open: close the inner one first. Otherwise close the open one
                // (if any) and open the other, bold outside italic.
                if (bold && italic)
                    markers = {open.back(), open.front()};
                else if (italic)
                    markers = {QLatin1Char('*'), QLatin1Char('b')};
                else
                    markers = {QLatin1Char('b'), QLatin1Char('*')};
            } else {
                markers = {run == 2 ? QLatin1Char('b') : QLatin1Char('*')};
            }
            for (QChar marker : markers) {
                bool& flag = marker == QLatin1Char('b') ? bold : italic;
                if (!flag) {
                    open.append(marker);
                    flag = true;
                } else if (open.back() == marker) {
                    open.removeLast();
                    flag = false;
                } else {
                    *reason = QStringLiteral("выделения «**» и «*» закрыты не в том порядке, в каком открыты");
                    return false;
                }
            }
            continue;
        }
        buf += c;
    }
    if (!open.isEmpty()) {
        *reason = open.back() == QLatin1Char('b')
            ? QStringLiteral("полужирное выделение «**» не закрыто в этой строке")
            : QStringLiteral("курсив «*» не закрыт в этой строке");
        return false;
    }
    flush();
    return true;
}

// The code point at s[i] (a surrogate pair counts as one), or 0 past the end.
char32_t codePointAt(QStringView s, qsizetype i)
{
    if (i >= s.size())
        return 0;
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(s[i], s[i + 1]);
    return s[i].unicode();
}

qsizetype skipSpaces(QStringView s, qsizetype i)
{
    while (i < s.size() && s[i].isSpace())
        ++i;
    return i;
}

// After "[" and blanks: the keyword "topic" or "тема" in any letter case, not
// followed by a letter. Returns the position after it, or -1.
qsizetype headerKeywordEnd(QStringView t)
{
    if (t.isEmpty() || t[0] != QLatin1Char('['))
        return -1;
    const qsizetype at = skipSpaces(t, 1);
    const QStringView rest = t.mid(at);
    for (QStringView keyword : {QStringView(u"topic"), QStringView(u"тема")}) {
        if (rest.startsWith(keyword, Qt::CaseInsensitive)) {
            const qsizetype end = at + keyword.size();
            return QChar::isLetter(codePointAt(t, end)) ? -1 : end;
        }
    }
    return -1;
}

struct Header {
    QStringView number;   // may be empty
    QStringView title;    // trimmed, may be empty
};

// "[topic N] Title": the keyword, at least one blank, the number (no blanks, no
// "]"), optional blanks, "]", the title. false: not of that shape.
bool splitHeader(QStringView t, qsizetype keywordEnd, Header* h)
{
    qsizetype i = keywordEnd;
    const qsizetype numberStart = skipSpaces(t, i);
    if (numberStart == i)
        return false;
    i = numberStart;
    while (i < t.size() && !t[i].isSpace() && t[i] != QLatin1Char(']'))
        ++i;
    h->number = t.mid(numberStart, i - numberStart);
    i = skipSpaces(t, i);
    if (i >= t.size() || t[i] != QLatin1Char(']'))
        return false;
    h->title = t.mid(i + 1).trimmed();
    return true;
}

ParseResult fail(const QString& fileName, int line, const QString& reason)
{
    ParseResult r;
    r.document.fileName = fileName;
    r.error = fileMessage(fileName, Failure{line, reason});
    return r;
}

} // namespace

const Topic* HelpDocument::topic(int context) const
{
    const auto it = index.constFind(context);
    if (it != index.cend() && *it < topics.size() && topics[*it].context == context)
        return &topics[*it];
    if (index.size() != topics.size()) {
        // Put together by hand, without the parser's index.
        for (const Topic& t : topics)
            if (t.context == context)
                return &t;
    }
    return nullptr;
}

ParseResult parseHelpFile(const QByteArray& rawBytes, const QString& fileName)
{
    // Without the byte order mark some editors write.
    const QByteArray body = rawBytes.startsWith("\xEF\xBB\xBF") ? rawBytes.mid(3) : rawBytes;
    const qsizetype bad = firstInvalidUtf8(body);
    if (bad >= 0)
        return fail(fileName, lineOfOffset(body, bad),
                    QStringLiteral("текст не в кодировке UTF-8 (сохраните файл в кодировке UTF-8)"));

    const QString text = QString::fromUtf8(body);
    const QStringView all(text);

    HelpDocument doc;
    doc.fileName = fileName;
    // Room for every line that may be a header, so that the list and its index
    // are not rebuilt again and again as a big file is read.
    qsizetype headers = 0;
    bool lineStart = true;
    for (QChar c : all) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            lineStart = true;
        } else if (lineStart && !c.isSpace()) {
            headers += c == QLatin1Char('[');
            lineStart = false;
        }
    }
    doc.topics.reserve(headers);
    doc.index.reserve(headers);
    QList<PendingLink> links;
    bool blockOpen = false;   // false after a blank line or a header

    qsizetype pos = 0;
    int lineNo = 0;
    while (pos <= all.size()) {
        // CR LF, a lone CR and a lone LF each end a line.
        qsizetype end = pos;
        while (end < all.size() && all[end] != QLatin1Char('\n') && all[end] != QLatin1Char('\r'))
            ++end;
        const QStringView raw = all.mid(pos, end - pos);
        pos = end + 1;
        if (end + 1 < all.size() && all[end] == QLatin1Char('\r') && all[end + 1] == QLatin1Char('\n'))
            ++pos;
        ++lineNo;

        for (QChar c : raw)
            if (isControl(c))
                return fail(fileName, lineNo, QStringLiteral("в строке есть недопустимый управляющий символ"));

        const QStringView t = raw.trimmed();
        if (t.isEmpty()) {
            blockOpen = false;
            continue;
        }
        if (t.startsWith(QLatin1Char('#')))
            continue;

        if (const qsizetype keywordEnd = headerKeywordEnd(t); keywordEnd >= 0) {
            Header h;
            if (!splitHeader(t, keywordEnd, &h))
                return fail(fileName, lineNo,
                            QStringLiteral("неверный заголовок темы, нужно так: «[topic 5] Название темы»"));
            Topic topic;
            QString why;
            if (!parseContext(h.number, &topic.context, &why))
                return fail(fileName, lineNo, why);
            if (const Topic* other = doc.topic(topic.context))
                return fail(fileName, lineNo, QStringLiteral("тема номер %1 уже есть (строка %2)")
                                                  .arg(topic.context).arg(other->line));
            if (h.title.isEmpty())
                return fail(fileName, lineNo, QStringLiteral("у темы номер %1 нет названия").arg(topic.context));
            topic.title = h.title.toString();
            topic.line = lineNo;
            doc.index.insert(topic.context, doc.topics.size());
            doc.topics.append(std::move(topic));
            blockOpen = false;
            continue;
        }

        if (doc.topics.isEmpty())
            return fail(fileName, lineNo,
                        QStringLiteral("текст стоит до первой темы; файл должен начинаться "
                                       "с заголовка темы, например «[topic 1] Название»"));

        const bool item = t.startsWith(QLatin1String("- "));
        const QStringView content = item ? t.mid(2).trimmed() : t;   // never empty: t is trimmed

        Line parsed;
        QList<int> linkSpans;
        QString why;
        if (!parseInline(content, &parsed, &linkSpans, &why))
            return fail(fileName, lineNo, why);

        Topic& topic = doc.topics.back();
        const Block::Kind kind = item ? Block::List : Block::Paragraph;
        if (!blockOpen || topic.blocks.isEmpty() || topic.blocks.back().kind != kind)
            topic.blocks.append(Block{kind, {}});
        Block& block = topic.blocks.back();
        block.lines.append(std::move(parsed));
        blockOpen = true;
        for (int s : linkSpans)
            links.append(PendingLink{lineNo, doc.topics.size() - 1, topic.blocks.size() - 1,
                                     block.lines.size() - 1, s});
    }

    if (doc.topics.isEmpty())
        return fail(fileName, 0, QStringLiteral("в файле нет ни одной темы"));
    for (const Topic& t : doc.topics)
        if (t.blocks.isEmpty())
            return fail(fileName, t.line, QStringLiteral("тема номер %1 пуста").arg(t.context));

    for (const PendingLink& l : links) {
        Span& span = doc.topics[l.topic].blocks[l.block].lines[l.item][l.span];
        const Topic* target = doc.topic(span.link);
        if (!target)
            return fail(fileName, l.line,
                        QStringLiteral("ссылка ведёт на тему номер %1, которой нет в файле").arg(span.link));
        if (span.text.isEmpty())
            span.text = target->title;
    }

    ParseResult r;
    r.document = std::move(doc);
    return r;
}

// ---------------------------------------------------------------------------
// Markdown for the screen.
//
// Every ASCII punctuation character of the author's text is escaped with a
// backslash, which in Markdown makes it plain text; nothing else in Markdown
// needs escaping once raw HTML is off. So the only emphasis and links are the
// ones written here.
//
// Emphasis follows the author's spans exactly, wherever they start and end. In
// Markdown a "*" run opens or closes only next to suitable characters (in
// "солнце**,** поют" it would stay as stars), so where the neighbours are
// unsuitable a word joiner (U+2060, invisible, no break point) is put inside
// the stars; blanks at the edges of an emphasised span are moved outside it.

namespace {

constexpr QChar WordJoiner(0x2060);
constexpr QChar BreakPoint(0x200B);   // zero-width space

bool isAsciiPunctuation(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x21 && u <= 0x2F) || (u >= 0x3A && u <= 0x40) || (u >= 0x5B && u <= 0x60)
        || (u >= 0x7B && u <= 0x7E);
}

// A break point may go before c: not inside a surrogate pair, and never
// between a letter and its combining marks (stress marks in a word).
bool mayBreakBefore(QChar c)
{
    return !c.isLowSurrogate() && !c.isMark() && c.unicode() != 0x200D;
}

// A character the text document would take for the end of a block (a paragraph
// separator, its frame markers) stays within its line: a line of the file is
// one line on screen, whatever it holds.
QChar shownAs(QChar c)
{
    switch (c.unicode()) {
    case QChar::ParagraphSeparator:
        return QChar(QChar::LineSeparator);
    case 0xFDD0:   // the document's own frame markers; never text
    case 0xFDD1:
        return QChar(QChar::ReplacementCharacter);
    default:
        return c;
    }
}

// Appends text, escaped, with break points in over-long runs. run counts the
// characters since the last blank or break point, across calls within a line.
void appendText(QString& out, QStringView text, int& run, bool escape)
{
    for (QChar c : text) {
        if (c.isSpace()) {
            run = 0;
        } else {
            if (run >= LongRun && mayBreakBefore(c)) {
                out += BreakPoint;
                run = 0;
            }
            ++run;
        }
        if (escape && isAsciiPunctuation(c))
            out += QLatin1Char('\\');
        out += shownAs(c);
    }
}

// One span as Markdown: its blank edges apart, the rest with its stars or link.
struct Piece {
    QString lead, core, trail;
    QString stars;   // "", "*", "**" or "***"
};

Piece pieceOf(const Span& s, int& run)
{
    Piece p;
    const QStringView text(s.text);
    qsizetype a = 0, b = text.size();
    if (s.bold || s.italic) {
        p.stars = s.bold && s.italic ? QStringLiteral("***") : s.bold ? QStringLiteral("**") : QStringLiteral("*");
        while (a < b && text[a].isSpace())
            ++a;
        while (b > a && text[b - 1].isSpace())
            --b;
    }
    appendText(p.lead, text.left(a), run, true);
    if (s.link > 0)
        p.core += QLatin1Char('[');
    appendText(p.core, text.mid(a, b - a), run, true);
    if (s.link > 0)
        p.core += QStringLiteral("](topic:%1)").arg(s.link);
    appendText(p.trail, text.mid(b), run, true);
    return p;
}

// The last character a reader of Markdown sees in out as text (for an escaped
// character, the character itself).
QChar lastOf(const QString& s)
{
    return s.isEmpty() ? QChar() : s.back();
}

void appendLine(QString& out, const Line& line)
{
    int run = 0;
    QList<Piece> pieces;
    pieces.reserve(line.size());
    for (const Span& s : line)
        pieces.append(pieceOf(s, run));

    QString md;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        md += p.lead;
        if (p.stars.isEmpty() || p.core.isEmpty()) {
            md += p.core;
            md += p.trail;
            continue;
        }
        // Opening stars need, after them, a letter or digit, or else a blank or
        // punctuation (or the line start) before them.
        const QChar before = lastOf(md);
        md += p.stars;
        if (!before.isNull() && !before.isSpace() && !p.core.front().isLetterOrNumber())
            md += WordJoiner;
        md += p.core;

        // Closing stars need, before them, a letter or digit, or else a blank,
        // punctuation or the line end after them. Two runs of stars must never
        // touch: they would be read as one.
        const Piece* next = i + 1 < pieces.size() ? &pieces[i + 1] : nullptr;
        QChar after;   // null: the line ends
        if (!p.trail.isEmpty())
            after = p.trail.front();
        else if (next)
            after = !next->lead.isEmpty() ? next->lead.front()
                  : !next->stars.isEmpty() ? QLatin1Char('*') : next->core.front();
        const bool starsAfter = after == QLatin1Char('*');
        if (!after.isNull() && !after.isSpace() && !p.core.back().isLetterOrNumber())
            md += WordJoiner;
        md += p.stars;
        if (starsAfter)
            md += WordJoiner;
        md += p.trail;
    }
    // Blanks at the start of a line never show, and in Markdown four of them
    // would make the line code.
    qsizetype start = 0;
    while (start < md.size() && md[start].isSpace())
        ++start;
    out += QStringView(md).mid(start);
}

} // namespace

QString withBreaks(const QString& text)
{
    QString out;
    int run = 0;
    appendText(out, text, run, false);
    return out;
}

QString topicMarkdown(const Topic& topic)
{
    QString md = QStringLiteral("### ");
    int run = 0;
    appendText(md, topic.title, run, true);
    md += QLatin1String("\n\n");
    for (const Block& b : topic.blocks) {
        for (qsizetype i = 0; i < b.lines.size(); ++i) {
            if (b.kind == Block::List)
                md += QLatin1String("- ");
            appendLine(md, b.lines[i]);
            // A paragraph's lines stay lines: a backslash at the end breaks the line.
            if (b.kind == Block::Paragraph && i + 1 < b.lines.size())
                md += QLatin1Char('\\');
            md += QLatin1Char('\n');
        }
        md += QLatin1Char('\n');
    }
    return md;
}

void fillDocument(QTextDocument* doc, const Topic& topic)
{
    // The gap around a paragraph or a list, as rich text puts around its own.
    constexpr qreal Gap = 12;

    // One edit for everything: put in piece by piece outside an edit, a long line
    // with many pieces (escaped signs, emphasis) takes time growing with the
    // square of its length.
    QTextCursor edit(doc);
    edit.beginEditBlock();
    doc->setMarkdown(topicMarkdown(topic), QTextDocument::MarkdownNoHTML);
    QList<QPair<int, int>> links;   // start and end of each link
    QTextBlock line = doc->begin().next();   // after the heading
    for (const Block& b : topic.blocks) {
        for (qsizetype i = 0; i < b.lines.size() && line.isValid(); ++i, line = line.next()) {
            QTextBlockFormat f = line.blockFormat();
            f.setTopMargin(i == 0 ? Gap : 0);
            f.setBottomMargin(i + 1 == b.lines.size() ? Gap : 0);
            QTextCursor(line).setBlockFormat(f);
            for (auto it = line.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor())
                    links.append({it.fragment().position(), it.fragment().position() + it.fragment().length()});
        }
    }
    // Links are underlined, not only coloured, so that they show in any colours.
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    for (const auto& [start, end] : std::as_const(links)) {
        QTextCursor c(doc);
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        c.mergeCharFormat(underline);
    }
    edit.endEditBlock();
}

QString topicPlainText(const Topic& topic)
{
    QStringList out{topic.title};
    for (const Block& b : topic.blocks) {
        for (const Line& l : b.lines) {
            QString text = b.kind == Block::List ? QStringLiteral("• ") : QString();
            for (const Span& s : l)
                text += s.text;
            out.append(text);
        }
    }
    return out.join(QLatin1Char('\n'));
}

int linkTarget(const QString& href)
{
    if (!href.startsWith(QLatin1String("topic:")))
        return 0;
    int context = 0;
    QString why;
    return parseContext(QStringView(href).mid(6), &context, &why) ? context : 0;
}

QString checkFileName(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("Не указано имя файла справки.");
    bool plain = name != QLatin1String(".") && name != QLatin1String("..");
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || isControl(c))
            plain = false;
    if (!plain)
        return QStringLiteral("Имя файла справки %1 недопустимо: нужно одно имя файла, без папок.")
            .arg(quoted(name));
    return QString();
}

Located locateHelpFile(const QString& name, const QString& dir)
{
    Located r;
    r.error = checkFileName(name);
    if (!r.error.isEmpty())
        return r;
    const QDir folder(dir.isEmpty() ? QDir::currentPath() : dir);
    // Every kind of entry: a folder or a pipe of that name is then refused by
    // name when it is read, rather than reported as missing.
    const QFileInfoList entries = folder.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    int bestRank = 0;
    QString found;
    for (const QFileInfo& e : entries) {
        const QString entry = e.fileName();
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const int rank = (e.isFile() ? 2 : 0) + (entry == name ? 1 : 0) + 1;
        if (rank > bestRank) {
            bestRank = rank;
            found = entry;
        }
    }
    if (found.isEmpty()) {
        r.error = QStringLiteral("Файл справки %1 не найден в папке %2.")
                      .arg(quoted(name), quoted(QDir::toNativeSeparators(folder.absolutePath())));
        return r;
    }
    r.path = dir.isEmpty() ? found : folder.filePath(found);
    return r;
}

ParseResult loadHelpFile(const QString& name, const QString& dir)
{
    const Located where = locateHelpFile(name, dir);
    ParseResult r;
    if (!where.error.isEmpty()) {
        r.document.fileName = name;
        r.error = where.error;
        return r;
    }
    const QString realName = QFileInfo(where.path).fileName();
    QByteArray bytes;
    try {
        bytes = classic::readDataFile(where.path, MaxHelpFileSize);
    } catch (const classic::FileError& e) {
        r.document.fileName = realName;
        r.error = e.message();
        return r;
    }
    return parseHelpFile(bytes, realName);
}

} // namespace help
