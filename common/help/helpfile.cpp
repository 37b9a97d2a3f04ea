// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/helpfile.h"

#include "core/errorchannel.h"
#include "core/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <dirent.h>
#include <sys/stat.h>
#endif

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
            .arg(quoted(fileName), QString::number(f.line), f.reason);   // one pass: a name may hold "%1"
    return QStringLiteral("Ошибка в файле справки %1: %2.").arg(quoted(fileName), f.reason);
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

// Why the topic is too large to show, or an empty string. Its size on screen
// is what counts: a link shows its target's title.
QString tooLargeToShow(const Topic& t)
{
    qint64 lines = 0, spans = 0, characters = t.title.size();
    for (const Block& b : t.blocks) {
        lines += b.lines.size();
        for (const Line& l : b.lines) {
            spans += l.size();
            for (const Span& s : l)
                characters += s.link > 0 ? qMin<qsizetype>(s.text.size(), LinkTitleLength) : s.text.size();
        }
    }
    const QString start = QStringLiteral("тема номер %1 слишком велика для показа: ").arg(t.context);
    if (lines > MaxTopicLines)
        return start + QStringLiteral("в ней больше %1 строк").arg(MaxTopicLines);
    if (characters > MaxTopicCharacters)
        return start + QStringLiteral("в ней больше %1 знаков (вместе с названиями тем в ссылках)")
                           .arg(MaxTopicCharacters);
    if (spans > MaxTopicSpans)
        return start + QStringLiteral("в ней больше %1 выделений, ссылок и кусков текста между ними")
                           .arg(MaxTopicSpans);
    return QString();
}

ParseResult fail(const QString& fileName, int line, const QString& reason)
{
    ParseResult r;
    r.document.fileName = fileName;
    r.error = fileMessage(fileName, Failure{line, reason});
    r.errorFile = fileName;
    r.errorLine = line;
    r.errorReason = reason;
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
    const qsizetype bad = core::firstInvalidUtf8(body);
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
            if (h.title.size() > MaxTitleLength)
                return fail(fileName, lineNo, QStringLiteral("название темы номер %1 длиннее %2 знаков")
                                                  .arg(topic.context).arg(MaxTitleLength));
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
            span.text = target->title;   // shared, not copied
    }

    for (const Topic& t : doc.topics) {
        const QString why = tooLargeToShow(t);
        if (!why.isEmpty())
            return fail(fileName, t.line, why);
    }

    ParseResult r;
    r.document = std::move(doc);
    return r;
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

namespace {

// What listing a folder found for a name, kept while the folder stays as it
// was: adding, removing or renaming an entry changes its modification time.
struct Lookup {
    qint64 seconds = -1, nanoseconds = -1;
    QString found;   // empty: nothing of that name
};

QHash<QString, Lookup>& lookups()
{
    static QHash<QString, Lookup> cache;
    return cache;
}

// The folder's modification time, or false when it cannot be read.
#ifdef Q_OS_WIN
bool modified(const QString& folder, Lookup* when)
{
    // The write time, in units of 100 ns.
    WIN32_FILE_ATTRIBUTE_DATA info {};
    const QString native = QDir::toNativeSeparators(folder);
    if (!GetFileAttributesExW(reinterpret_cast<const wchar_t*>(native.utf16()), GetFileExInfoStandard, &info))
        return false;
    const quint64 ticks = (quint64(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
    when->seconds = qint64(ticks / 10000000);
    when->nanoseconds = qint64(ticks % 10000000) * 100;
    return true;
}

// The file's name as the folder spells it, which a case-insensitive look-up
// does not give back; empty when it cannot be read.
QString nameOnDisk(const QString& path)
{
    const QString native = QDir::toNativeSeparators(path);
    WIN32_FIND_DATAW found {};
    const HANDLE h = FindFirstFileW(reinterpret_cast<const wchar_t*>(native.utf16()), &found);
    if (h == INVALID_HANDLE_VALUE)
        return {};
    FindClose(h);
    return QString::fromWCharArray(found.cFileName);
}

// Every entry's name in the folder, or false when it cannot be listed.
bool entryNames(const QDir& folder, QStringList* names)
{
    if (!folder.exists())
        return false;
    *names = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    return true;
}
#else
bool modified(const QString& folder, Lookup* when)
{
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    when->seconds = info.st_mtim.tv_sec;
    when->nanoseconds = info.st_mtim.tv_nsec;
    return true;
}

// Every entry's name in the folder, or false when it cannot be listed. Read
// directly: QDir would look at every entry's type on the way.
bool entryNames(const QDir& folder, QStringList* names)
{
    DIR* listing = ::opendir(QFile::encodeName(folder.absolutePath()).constData());
    if (!listing)
        return false;
    while (const dirent* e = ::readdir(listing))
        names->append(QFile::decodeName(e->d_name));
    ::closedir(listing);
    return true;
}
#endif

// Lists the folder for entries named name in any letter case: a file wins over
// an entry of another kind (a folder, a pipe), then the exact spelling.
QString listFor(const QString& name, const QDir& folder)
{
    QStringList names;
    if (!entryNames(folder, &names))
        return QString();
    int bestRank = 0;
    QString found;
    for (const QString& entry : std::as_const(names)) {
        if (entry.size() != name.size() || entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const int rank = (QFileInfo(folder.filePath(entry)).isFile() ? 2 : 0) + (entry == name ? 1 : 0) + 1;
        if (rank > bestRank || (rank == bestRank && entry < found)) {
            bestRank = rank;
            found = entry;
        }
    }
    return found;
}

} // namespace

Located locateHelpFile(const QString& name, const QString& dir)
{
    Located r;
    r.error = checkFileName(name);
    if (!r.error.isEmpty())
        return r;
    const QDir folder(dir.isEmpty() ? QDir::currentPath() : dir);
    const auto at = [&](const QString& entry) {
        r.path = dir.isEmpty() ? entry : folder.filePath(entry);
        return r;
    };
    // The exact name first: a file spelled so wins without listing the folder.
    // Windows finds it in any letter case: the name then is the one on disk,
    // as the listing below gives it elsewhere.
    const QFileInfo exact(folder.filePath(name));
    if (exact.isFile()) {
#ifdef Q_OS_WIN
        const QString onDisk = nameOnDisk(exact.absoluteFilePath());
        if (!onDisk.isEmpty())
            return at(onDisk);
#endif
        return at(name);
    }

    // Else the folder is listed, once for as long as it stays unchanged: a
    // folder of many thousands of entries takes a while to list.
    const QString key = folder.absolutePath() + QChar(0) + name;
    Lookup now;
    const bool known = modified(folder.absolutePath(), &now);
    auto cached = lookups().constFind(key);
    QString found;
    if (known && cached != lookups().cend() && cached->seconds == now.seconds
        && cached->nanoseconds == now.nanoseconds) {
        found = cached->found;
    } else {
        found = listFor(name, folder);
        // A change within the same tick of the file system's clock leaves the
        // time as it was: only an answer about a folder that has been still
        // for a while is kept.
        const qint64 stillFor = QDateTime::currentSecsSinceEpoch() - now.seconds;
        if (known && stillFor >= 2) {
            now.found = found;
            lookups().insert(key, now);
        } else {
            lookups().remove(key);
        }
    }
    // Every kind of entry: a folder or a pipe of that name is then refused by
    // name when it is read, rather than reported as missing.
    if (!found.isEmpty())
        return at(found);
    r.error = QStringLiteral("Файл справки %1 не найден в папке %2.")
                  .arg(quoted(name), quoted(QDir::toNativeSeparators(folder.absolutePath())));
    return r;
}

ParseResult loadHelpFile(const QString& name, const QString& dir)
{
    const Located where = locateHelpFile(name, dir);
    ParseResult r;
    if (!where.error.isEmpty()) {
        r.document.fileName = name;
        r.error = where.error;
        r.errorFile = QDir(dir.isEmpty() ? QDir::currentPath() : dir).absoluteFilePath(name);
        r.errorReason = checkFileName(name).isEmpty() ? QStringLiteral("файл не найден") : where.error;
        return r;
    }
    const QString realName = QFileInfo(where.path).fileName();
    const QString fullPath = QFileInfo(where.path).absoluteFilePath();
    QByteArray bytes;
    try {
        bytes = core::readDataFile(where.path, MaxHelpFileSize);
    } catch (const core::FileError& e) {
        r.document.fileName = realName;
        r.error = core::FileError(fullPath, e.reason()).message();
        r.errorFile = fullPath;
        r.errorReason = e.reason();
        return r;
    }
    r = parseHelpFile(bytes, realName);
    // Named by its whole path, as every other message of the lesson's files:
    // the pupil's report tells the teacher which lesson to mend.
    if (!r.ok()) {
        r.errorFile = fullPath;
        r.error = fileMessage(fullPath, Failure{r.errorLine, r.errorReason});
    }
    return r;
}

} // namespace help
