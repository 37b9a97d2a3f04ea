#include "help/helpfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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

QStringList splitLines(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

bool isEscapable(QChar c)
{
    return QStringLiteral("\\*[]-#").contains(c);
}

// A context number as the author wrote it: decimal digits only, 1 to MaxContext.
bool parseContext(const QString& s, int* out, QString* reason)
{
    if (s.isEmpty()) {
        *reason = QStringLiteral("не указан номер темы");
        return false;
    }
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            *reason = QStringLiteral("номер темы %1 — не целое число").arg(quoted(s));
            return false;
        }
    }
    QString digits = s;
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits.remove(0, 1);
    bool ok = false;
    const long long v = digits.size() <= 10 ? digits.toLongLong(&ok) : 0;
    if (!ok || v < 1 || v > MaxContext) {
        *reason = QStringLiteral("номер темы %1 должен быть от 1 до %2").arg(quoted(s)).arg(MaxContext);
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
bool parseInline(const QString& s, Line* out, QList<int>* linkSpans, QString* reason)
{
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
            const QString inner = s.mid(i + 2, end - i - 2);
            const qsizetype bar = inner.indexOf(QLatin1Char('|'));
            const QString number = (bar < 0 ? inner : inner.left(bar)).trimmed();
            const QString text = bar < 0 ? QString() : inner.mid(bar + 1).trimmed();
            int target = 0;
            QString why;
            if (!parseContext(number, &target, &why)) {
                *reason = QStringLiteral("в ссылке %1 %2").arg(quoted(s.mid(i, end - i + 2)), why);
                return false;
            }
            if (bar >= 0 && text.isEmpty()) {
                *reason = QStringLiteral("у ссылки %1 пустой текст").arg(quoted(s.mid(i, end - i + 2)));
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

bool isControl(QChar c)
{
    return (c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F;
}

// "[topic" or "[тема" followed by anything but a letter: the author meant a header.
bool looksLikeHeader(const QString& t)
{
    static const QRegularExpression start(
        QStringLiteral("^\\[\\s*(topic|тема)(?!\\p{L})"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return start.match(t).hasMatch();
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
    for (const Topic& t : topics)
        if (t.context == context)
            return &t;
    return nullptr;
}

ParseResult parseHelpFile(const QByteArray& rawBytes, const QString& fileName)
{
    QByteArray bytes = rawBytes;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);   // the byte order mark some editors write

    const qsizetype bad = firstInvalidUtf8(bytes);
    if (bad >= 0)
        return fail(fileName, lineOfOffset(bytes, bad),
                    QStringLiteral("текст не в кодировке UTF-8 (сохраните файл в кодировке UTF-8)"));

    const QStringList lines = splitLines(QString::fromUtf8(bytes));

    HelpDocument doc;
    doc.fileName = fileName;
    QList<PendingLink> links;
    bool blockOpen = false;   // false after a blank line or a header

    static const QRegularExpression header(
        QStringLiteral("^\\[\\s*(?:topic|тема)\\s+([^\\]\\s]*)\\s*\\]\\s*(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i) + 1;
        const QString& raw = lines[i];
        for (QChar c : raw)
            if (isControl(c))
                return fail(fileName, lineNo, QStringLiteral("в строке есть недопустимый управляющий символ"));

        const QString t = raw.trimmed();
        if (t.isEmpty()) {
            blockOpen = false;
            continue;
        }
        if (t.startsWith(QLatin1Char('#')))
            continue;

        if (looksLikeHeader(t)) {
            const auto m = header.match(t);
            if (!m.hasMatch())
                return fail(fileName, lineNo,
                            QStringLiteral("неверный заголовок темы, нужно так: «[topic 5] Название темы»"));
            Topic topic;
            QString why;
            if (!parseContext(m.captured(1), &topic.context, &why))
                return fail(fileName, lineNo, why);
            if (const Topic* other = doc.topic(topic.context))
                return fail(fileName, lineNo, QStringLiteral("тема номер %1 уже есть (строка %2)")
                                                  .arg(topic.context).arg(other->line));
            topic.title = m.captured(2).trimmed();
            if (topic.title.isEmpty())
                return fail(fileName, lineNo, QStringLiteral("у темы номер %1 нет названия").arg(topic.context));
            topic.line = lineNo;
            doc.topics.append(topic);
            blockOpen = false;
            continue;
        }

        if (doc.topics.isEmpty())
            return fail(fileName, lineNo,
                        QStringLiteral("текст стоит до первой темы; файл должен начинаться "
                                       "с заголовка темы, например «[topic 1] Название»"));

        const bool item = t.startsWith(QLatin1String("- "));
        const QString content = item ? t.mid(2).trimmed() : t;   // never empty: t is trimmed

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
        block.lines.append(parsed);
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

namespace {

QString lineHtml(const Line& line)
{
    QString html;
    for (const Span& s : line) {
        QString piece = s.text.toHtmlEscaped();
        if (s.link > 0)
            piece = QStringLiteral("<a href=\"topic:%1\">%2</a>").arg(s.link).arg(piece);
        if (s.italic)
            piece = QStringLiteral("<i>%1</i>").arg(piece);
        if (s.bold)
            piece = QStringLiteral("<b>%1</b>").arg(piece);
        html += piece;
    }
    return html;
}

QString linePlain(const Line& line)
{
    QString text;
    for (const Span& s : line)
        text += s.text;
    return text;
}

} // namespace

QString topicHtml(const Topic& topic)
{
    QString html = QStringLiteral("<h3>%1</h3>\n").arg(topic.title.toHtmlEscaped());
    for (const Block& b : topic.blocks) {
        QStringList parts;
        for (const Line& l : b.lines)
            parts.append(lineHtml(l));
        if (b.kind == Block::List)
            html += QStringLiteral("<ul>\n<li>%1</li>\n</ul>\n").arg(parts.join(QLatin1String("</li>\n<li>")));
        else
            html += QStringLiteral("<p>%1</p>\n").arg(parts.join(QLatin1String("<br/>\n")));
    }
    return html;
}

QString topicPlainText(const Topic& topic)
{
    QStringList out{topic.title};
    for (const Block& b : topic.blocks)
        for (const Line& l : b.lines)
            out.append((b.kind == Block::List ? QStringLiteral("• ") : QString()) + linePlain(l));
    return out.join(QLatin1Char('\n'));
}

int linkTarget(const QString& href)
{
    if (!href.startsWith(QLatin1String("topic:")))
        return 0;
    int context = 0;
    QString why;
    return parseContext(href.mid(6), &context, &why) ? context : 0;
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
    const QStringList entries =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QString found;
    for (const QString& e : entries) {
        if (e == name) {
            found = e;
            break;
        }
        if (found.isEmpty() && e.compare(name, Qt::CaseInsensitive) == 0)
            found = e;
    }
    if (found.isEmpty()) {
        r.error = QStringLiteral("Файл справки %1 не найден в папке %2.")
                      .arg(quoted(name), quoted(QDir::toNativeSeparators(folder.absolutePath())));
        return r;
    }
    r.path = folder.filePath(found);
    return r;
}

ParseResult loadHelpFile(const QString& name, const QString& dir)
{
    const Located where = locateHelpFile(name, dir);
    if (!where.error.isEmpty()) {
        ParseResult r;
        r.document.fileName = name;
        r.error = where.error;
        return r;
    }
    const QString realName = QFileInfo(where.path).fileName();
    QFile file(where.path);
    if (!file.open(QIODevice::ReadOnly)) {
        ParseResult r;
        r.document.fileName = realName;
        r.error = QStringLiteral("Не удалось открыть файл справки %1.").arg(quoted(realName));
        return r;
    }
    const QByteArray bytes = file.read(MaxHelpFileSize + 1);
    if (bytes.size() > MaxHelpFileSize)
        return fail(realName, 0, QStringLiteral("файл слишком велик (больше %1 КБ)").arg(MaxHelpFileSize / 1024));
    return parseHelpFile(bytes, realName);
}

} // namespace help
