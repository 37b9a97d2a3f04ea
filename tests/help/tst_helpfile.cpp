// SPDX-License-Identifier: GPL-3.0-or-later
// The help file format: parsing, the document it becomes on screen, finding and
// reading the file by name.
#include <QTest>

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include "help/helpfile.h"
#include "files.h"

using namespace help;

namespace {

QByteArray utf8(const char* s)
{
    return QByteArray(s);
}

QString textOf(const Line& line)
{
    QString s;
    for (const Span& sp : line)
        s += sp.text;
    return s;
}

// The invisible characters the screen form may add.
QString visible(QString s)
{
    s.remove(QChar(0x2060));
    s.remove(QChar(0x200B));
    return s;
}

// One character's look as a short tag: bold, italic, link target. Blanks have
// no look of their own.
QString styleTag(QChar c, bool bold, bool italic, int link)
{
    if (c.isSpace() || (!bold && !italic && link == 0))
        return QString();
    return QStringLiteral("{%1%2%3}")
        .arg(bold ? QStringLiteral("b") : QString(), italic ? QStringLiteral("i") : QString(),
             link ? QStringLiteral("@%1").arg(link) : QString());
}

// Text with a tag wherever the look changes.
struct Styled {
    QString out, tag;
    void add(QChar c, const QString& t)
    {
        if (t != tag)
            out += t.isEmpty() ? QStringLiteral("{}") : t;
        tag = t;
        out += c;
    }
    void endLine()
    {
        out += QLatin1Char('\n');
        tag.clear();
    }
};

// What the author wrote: one line per line of the topic, list items marked,
// blanks at the start of a line left out as everywhere in the format.
QString expectedLook(const Topic& t)
{
    Styled s;
    for (const Block& b : t.blocks) {
        for (const Line& l : b.lines) {
            if (b.kind == Block::List)
                s.out += QStringLiteral("• ");
            bool lineStart = true;
            for (const Span& sp : l) {
                for (QChar c : visible(sp.text)) {
                    if (c == QChar::ParagraphSeparator)
                        c = QChar::LineSeparator;
                    else if (c == QChar(0xFDD0) || c == QChar(0xFDD1))
                        c = QChar::ReplacementCharacter;
                    lineStart = lineStart && c.isSpace();
                    if (!lineStart)
                        s.add(c, styleTag(c, sp.bold, sp.italic, sp.link));
                }
            }
            s.endLine();
        }
    }
    return s.out;
}

// What a reader sees below the heading, in the same terms; "title" gets the heading.
QString shownLook(const QTextDocument& doc, QString* title = nullptr)
{
    Styled s;
    QTextBlock b = doc.begin();
    if (title)
        *title = visible(b.text());
    for (b = b.next(); b.isValid(); b = b.next()) {
        // A list item's bullet is its own text.
        if (b.blockFormat().boolProperty(ListItemProperty) != b.text().startsWith(QStringLiteral("• ")))
            return QStringLiteral("a list item without its bullet, or a bullet outside a list: ") + b.text();
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            int link = 0;
            if (cf.isAnchor()) {
                const QString href = cf.anchorHref();
                link = href.startsWith(QLatin1String("topic:")) ? linkTarget(href) : -1;
            }
            for (QChar c : visible(f.text()))
                s.add(c, cf.isImageFormat() ? QStringLiteral("{image}")
                                            : styleTag(c, cf.fontWeight() >= QFont::Bold, cf.fontItalic(), link));
        }
        s.endLine();
    }
    return s.out;
}

// A topic shown as the viewer shows it.
QString shownLookOf(const Topic& t, QString* title = nullptr)
{
    QTextDocument shown;
    fillDocument(&shown, t);
    return shownLook(shown, title);
}

QList<int> linkTargets(const Topic& t)
{
    QList<int> targets;
    for (const Block& b : t.blocks)
        for (const Line& l : b.lines)
            for (const Span& s : l)
                if (s.link)
                    targets.append(s.link);
    return targets;
}

} // namespace

class TestHelpFile : public QObject {
    Q_OBJECT

private slots:
    void parsesWellFormedFile();
    void rejectsMalformedFile_data();
    void rejectsMalformedFile();
    void showsOnlyItsOwnMarkup_data();
    void showsOnlyItsOwnMarkup();
    void keepsTheSpacingOfTheFile();
    void emphasisKeepsItsBoundsNextToAnything();
    void breaksOnlyOverlongRuns();
    void findsFileRegardlessOfCase_data();
    void findsFileRegardlessOfCase();
    void loadNamesTheFileAsSpelledOnDisk();
    void findsTheFileAgainAfterTheFolderChanges();
    void lessonHelpFileIsValid();
};

void TestHelpFile::parsesWellFormedFile()
{
    // A byte order mark, CR LF and a lone CR, comments, indentation, both header keywords.
    const QByteArray bytes =
        "\xEF\xBB\xBF# Справка к уроку\r\n"
        "\r\n"
        "[topic 5]   Справочник  \r\n"
        "Первая строка абзаца,\r\n"
        "   вторая строка абзаца.\r"
        "# комментарий внутри темы не рвёт абзац\n"
        "Третья строка.\n"
        "\n"
        "- **Запятая**: перечисление\n"
        "  - *Тире*: [[2]]\n"
        "После списка — новый абзац: [[1|коротко]].\n"
        "[ТЕМА 1] Коротко\n"
        "Знаки \\*звёздочки\\*, \\[[не ссылка]] и \\\\.\n"
        "\\- не пункт списка\n"
        "[ topic\t002 ]Тире в БСП\n"
        "Текст.\n";
    const ParseResult r = parseHelpFile(bytes, QStringLiteral("test.hlp"));
    QVERIFY2(r.ok(), qPrintable(r.error));

    const HelpDocument& doc = r.document;
    QCOMPARE(doc.topics.size(), 3);
    QCOMPARE(doc.topics[0].context, 5);
    QCOMPARE(doc.topics[0].title, QStringLiteral("Справочник"));
    QCOMPARE(doc.topics[0].line, 3);
    QCOMPARE(doc.topics[1].context, 1);
    QCOMPARE(doc.topics[1].line, 12);
    QCOMPARE(doc.topics[2].context, 2);
    QCOMPARE(doc.topics[2].title, QStringLiteral("Тире в БСП"));
    QCOMPARE(doc.topic(2), &doc.topics[2]);
    QVERIFY(!doc.topic(3));

    const Topic& ref = *doc.topic(5);
    QCOMPARE(ref.blocks.size(), 3);
    QCOMPARE(ref.blocks[0].kind, Block::Paragraph);
    QCOMPARE(ref.blocks[0].lines.size(), 3);
    QCOMPARE(textOf(ref.blocks[0].lines[1]), QStringLiteral("вторая строка абзаца."));
    QCOMPARE(ref.blocks[1].kind, Block::List);
    QCOMPARE(ref.blocks[1].lines.size(), 2);
    QCOMPARE(ref.blocks[2].kind, Block::Paragraph);

    const Line& first = ref.blocks[1].lines[0];
    QCOMPARE(first.size(), 2);
    QVERIFY(first[0].bold && !first[0].italic);
    QCOMPARE(first[0].text, QStringLiteral("Запятая"));
    QVERIFY(!first[1].bold);

    // A link without text shows the title of its topic.
    const Line& second = ref.blocks[1].lines[1];
    QCOMPARE(second.last().link, 2);
    QCOMPARE(second.last().text, QStringLiteral("Тире в БСП"));
    QCOMPARE(ref.blocks[2].lines[0][1].link, 1);
    QCOMPARE(ref.blocks[2].lines[0][1].text, QStringLiteral("коротко"));

    QCOMPARE(topicPlainText(*doc.topic(1)),
             QStringLiteral("Коротко\nЗнаки *звёздочки*, [[не ссылка]] и \\.\n- не пункт списка"));
}

void TestHelpFile::rejectsMalformedFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");        // 0: the message names no line
    QTest::addColumn<QString>("reason");  // a part of the message

    QTest::newRow("empty file") << QByteArray() << 0 << "нет ни одной темы";
    QTest::newRow("comments only") << utf8("# тема\n\n# ещё\n") << 0 << "нет ни одной темы";
    QTest::newRow("text before first topic")
        << utf8("# справка\nТекст без темы\n[topic 1] А\nx\n") << 2 << "до первой темы";
    QTest::newRow("keyword glued to a word is text")
        << utf8("[topics 1] А\nx\n") << 1 << "до первой темы";
    QTest::newRow("duplicate context")
        << utf8("[topic 1] А\nx\n[topic 2] Б\ny\n[topic 01] В\nz\n") << 5 << "уже есть (строка 1)";
    QTest::newRow("non-numeric context") << utf8("[topic пять] А\nx\n") << 1 << "не целое число";
    QTest::newRow("negative context") << utf8("[topic -1] А\nx\n") << 1 << "не целое число";
    QTest::newRow("zero context") << utf8("[topic 0] А\nx\n") << 1 << "от 1 до";
    QTest::newRow("context too large") << utf8("[topic 12345678901] А\nx\n") << 1 << "от 1 до";
    QTest::newRow("no number") << utf8("[topic] А\nx\n") << 1 << "неверный заголовок";
    QTest::newRow("blank number") << utf8("[тема  ] А\nx\n") << 1 << "не указан номер";
    QTest::newRow("two numbers") << utf8("[topic 1 2] А\nx\n") << 1 << "неверный заголовок";
    QTest::newRow("number glued to keyword") << utf8("[topic5] А\nx\n") << 1 << "неверный заголовок";
    QTest::newRow("unclosed header") << utf8("[topic 1 А\nx\n") << 1 << "неверный заголовок";
    QTest::newRow("no title") << utf8("[topic 1]\nx\n") << 1 << "нет названия";
    QTest::newRow("empty topic") << utf8("[topic 1] А\n\n[topic 2] Б\ny\n") << 1 << "пуста";
    QTest::newRow("empty last topic") << utf8("[topic 1] А\nx\n[topic 2] Б\n# только комментарий\n")
                                      << 3 << "пуста";
    QTest::newRow("link to missing topic")
        << utf8("[topic 1] А\nсм. [[5|справочник]]\n[topic 2] Б\ny\n") << 2 << "на тему номер 5";
    QTest::newRow("non-numeric link") << utf8("[topic 1] А\nсм. [[пять|x]]\n") << 2 << "не целое число";
    QTest::newRow("unclosed link") << utf8("[topic 1] А\nсм. [[1|x\n") << 2 << "не закрыта";
    QTest::newRow("empty link text") << utf8("[topic 1] А\nсм. [[1| ]]\n") << 2 << "пустой текст";
    QTest::newRow("unclosed bold") << utf8("[topic 1] А\nx\n**жирно\nдальше**\n") << 3 << "не закрыто";
    QTest::newRow("unclosed italic") << utf8("[topic 1] А\n- *курсив\n") << 2 << "не закрыт";
    QTest::newRow("crossed emphasis") << utf8("[topic 1] А\n**a *b** c*\n") << 2 << "не в том порядке";
    QTest::newRow("four stars") << utf8("[topic 1] А\nзвёзды ****\n") << 2 << "звёздочек";
    QTest::newRow("Windows-1251 text")
        << QByteArray("[topic 1] A\nx\n\xD2\xE8\xF0\xE5\n") << 3 << "UTF-8";
    QTest::newRow("overlong UTF-8") << QByteArray("[topic 1] A\n\xC0\xAF\n") << 2 << "UTF-8";
    QTest::newRow("UTF-8 surrogate") << QByteArray("[topic 1] A\n\xED\xA0\x80\n") << 2 << "UTF-8";
    QTest::newRow("truncated UTF-8 at end") << QByteArray("[topic 1] A\nx\xD0") << 2 << "UTF-8";
    QTest::newRow("line count with lone CR")
        << QByteArray("[topic 1] A\rx\r\xFF\n") << 3 << "UTF-8";
    QTest::newRow("control character") << QByteArray("[topic 1] A\nx\x01y\n") << 2 << "управляющий";
    QTest::newRow("NUL byte") << QByteArray("[topic 1] A\nx\0y\n", 16) << 2 << "управляющий";

    // Topics too large to show quickly, named by the line of their header.
    QTest::newRow("title too long")
        << "[topic 1] А\nx\n[topic 2] " + QByteArray(MaxTitleLength + 1, 'T') + "\ny\n" << 3 << "длиннее 300 знаков";
    QTest::newRow("too many lines")
        << "[topic 1] А\nx\n[topic 2] Б\n" + QByteArray("- a\n").repeated(MaxTopicLines + 1) << 3
        << "тема номер 2 слишком велика для показа: в ней больше 2000 строк";
    QTest::newRow("too many characters")
        << "[topic 1] А\n" + QByteArray(MaxTopicCharacters, 'x') + "\n" << 1 << "больше 100000 знаков";
    QTest::newRow("too many characters by link titles")
        << "[topic 1] А\n" + QByteArray("[[2]]").repeated(MaxTopicCharacters / LinkTitleLength + 1)
               + "\n[topic 2] " + QByteArray(MaxTitleLength, 'T') + "\ny\n" << 1 << "названиями тем в ссылках";
    QTest::newRow("too many emphases")
        << "[topic 1] А\n" + QByteArray("*a* ").repeated(MaxTopicSpans / 2 + 1) + "\n" << 1
        << "больше 10000 выделений";
}

void TestHelpFile::rejectsMalformedFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, reason);

    const ParseResult r = parseHelpFile(bytes, QStringLiteral("test.hlp"));
    QVERIFY(!r.ok());
    QVERIFY(r.document.topics.isEmpty());
    QVERIFY2(r.error.contains(QStringLiteral("«test.hlp»")), qPrintable(r.error));
    QVERIFY2(r.error.contains(reason), qPrintable(r.error));
    if (line > 0)
        QVERIFY2(r.error.contains(QStringLiteral("строка %1:").arg(line)), qPrintable(r.error));
    else
        QVERIFY2(!r.error.contains(QStringLiteral("строка")), qPrintable(r.error));
}

void TestHelpFile::showsOnlyItsOwnMarkup_data()
{
    QTest::addColumn<QByteArray>("body");      // topic 1's text; topic 2 "Другая" exists
    QTest::addColumn<QString>("look");         // what the reader sees, as shownLook puts it

    // HTML of any kind is text.
    QTest::newRow("script") << utf8("<script>alert(1)</script>") << "<script>alert(1)</script>\n";
    QTest::newRow("raw link") << utf8("<a href=\"file:///etc/passwd\">x</a>")
                              << "<a href=\"file:///etc/passwd\">x</a>\n";
    QTest::newRow("image") << utf8("<img src=\"x.png\"/>") << "<img src=\"x.png\"/>\n";
    QTest::newRow("entities") << utf8("A &amp; B &lt; &#65; &copy") << "A &amp; B &lt; &#65; &copy\n";
    QTest::newRow("markup inside link text")
        << utf8("[[2|<b onclick=x>жирно</b>]]") << "{@2}<b{} {@2}onclick=x>жирно</b>\n";
    // So is Markdown the author types.
    QTest::newRow("Markdown links and images")
        << utf8("[x](file:///etc/passwd) ![i](x.png) <http://x.ru> [[2|a](http://b)]]")
        << "[x](file:///etc/passwd) ![i](x.png) <http://x.ru> {@2}a](http://b)\n";
    QTest::newRow("bare addresses") << utf8("http://example.com www.example.com user@example.com")
                                    << "http://example.com www.example.com user@example.com\n";
    QTest::newRow("Markdown blocks")
        << utf8("\\# не заголовок\n1. не список\n> не цитата\n\\---\n===\n```\n| a | b |\n[x]: http://y\n+ x\n    отступ")
        << "# не заголовок\n1. не список\n> не цитата\n---\n===\n```\n| a | b |\n[x]: http://y\n+ x\nотступ\n";
    QTest::newRow("Markdown inline")
        << utf8("~~зачёркнуто~~ _подчёркнуто_ __жирно__ `код` $x$ <!-- -->")
        << "~~зачёркнуто~~ _подчёркнуто_ __жирно__ `код` $x$ <!-- -->\n";
    QTest::newRow("backslashes") << utf8("в конце \\\\\n\\\\\\* и \\\\\\\\")
                                 << "в конце \\\n\\* и \\\\\n";

    // The author's own markup, exactly where it stands.
    QTest::newRow("bold italic") << utf8("***оба***") << "{bi}оба\n";
    QTest::newRow("bold inside italic")
        << utf8("*курсив **жирный** курсив*") << "{i}курсив{} {bi}жирный{} {i}курсив\n";
    QTest::newRow("italic inside bold")
        << utf8("**a *b* c**") << "{b}a{} {bi}b{} {b}c\n";
    QTest::newRow("sign in bold inside a word") << utf8("солнце**,** поют") << "солнце{b},{} поют\n";
    QTest::newRow("quotes in italic glued to words")
        << utf8("слово*«цитата»*слово") << "слово{i}«цитата»{}слово\n";
    QTest::newRow("touching emphasis") << utf8("*a***b**c") << "{i}a{b}b{}c\n";
    QTest::newRow("escaped star before bold") << utf8("\\***b**") << "*{b}b\n";
    QTest::newRow("bold link glued to words") << utf8("x**[[2]]**y") << "x{b@2}Другая{}y\n";
    QTest::newRow("blanks at emphasis edges") << utf8("a** b **c") << "a {b}b{} c\n";
    QTest::newRow("blanks at emphasis edges at line start")
        << utf8("**     x**\n- *     y*\n\n***    z***") << "{b}x\n• {i}y\n{bi}z\n";
    QTest::newRow("lines and list")
        << utf8("раз\nдва\n- а\n- б\n\nтри") << "раз\nдва\n• а\n• б\nтри\n";
    QTest::newRow("list after list") << utf8("- а\n\n- б") << "• а\n• б\n";
    QTest::newRow("tab") << utf8("a\tb") << "a\tb\n";
    QTest::newRow("paragraph separator inside a line")
        << utf8("a\u2029b\uFDD0c") << "a\u2028b\uFFFDc\n";
}

void TestHelpFile::showsOnlyItsOwnMarkup()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, look);

    const QString title = QStringLiteral("<Заголовок & \"кавычки\"> *не курсив* [*] # _x_");
    const QByteArray bytes = "[topic 1] " + title.toUtf8() + "\n" + body + "\n[topic 2] Другая\nx\n";
    const ParseResult r = parseHelpFile(bytes, QStringLiteral("test.hlp"));
    QVERIFY2(r.ok(), qPrintable(r.error));
    const Topic& t = *r.document.topic(1);

    QString shownTitle;
    const QString shown = shownLookOf(t, &shownTitle);
    QCOMPARE(shownTitle, title);
    // Each character as the author wrote it, with the author's emphasis and links.
    QCOMPARE(shown, expectedLook(t));
    QCOMPARE(shown, look);
}

void TestHelpFile::keepsTheSpacingOfTheFile()
{
    // Lines of a paragraph and items of a list close together, a gap around each
    // paragraph and list, one block per line.
    const ParseResult r = parseHelpFile("[topic 1] Т\nраз\nдва\n- а\n- б\n\nтри\n- в\n", QStringLiteral("t.hlp"));
    QVERIFY2(r.ok(), qPrintable(r.error));
    QTextDocument doc;
    fillDocument(&doc, *r.document.topic(1));
    QStringList shown;
    for (QTextBlock b = doc.begin().next(); b.isValid(); b = b.next())
        shown.append(QStringLiteral("%1 %2 %3%4").arg(b.text()).arg(b.blockFormat().topMargin())
                         .arg(b.blockFormat().bottomMargin())
                         .arg(b.blockFormat().boolProperty(ListItemProperty) ? " list" : ""));
    QCOMPARE(shown, (QStringList{"раз 12 0", "два 0 12", "• а 12 0 list", "• б 0 12 list", "три 12 12",
                                 "• в 12 12 list"}));

    // Links are underlined, not told by colour alone; nothing else is.
    const ParseResult linked = parseHelpFile("[topic 1] Т\nсм. [[1|тему]] и *это*\n", QStringLiteral("t.hlp"));
    QVERIFY2(linked.ok(), qPrintable(linked.error));
    fillDocument(&doc, *linked.document.topic(1));
    QStringList underlined;
    for (auto it = doc.lastBlock().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().fontUnderline())
            underlined.append(it.fragment().text());
    QCOMPARE(underlined, QStringList{"тему"});
}

void TestHelpFile::emphasisKeepsItsBoundsNextToAnything()
{
    // Every kind of neighbour on each side of every kind of emphasis, starting and
    // ending with every kind of character: Markdown's own rules for stars must
    // never move, drop or show them.
    const QStringList outside{"", " ", "a", "7", ",", "«", "—", "(", ")", "\\*", "[[2]]", "*y*", "**y**", "***y***"};
    const QStringList edges{"a", ",", "»", "(", "\\*", "[[2]]"};
    const QStringList stars{"*", "**", "***"};
    int checked = 0;
    for (const QString& star : stars) {
        for (const QString& first : edges) {
            for (const QString& last : edges) {
                for (const QString& before : outside) {
                    for (const QString& after : outside) {
                        const QString line = before + star + first + QStringLiteral("x") + last + star + after;
                        // Two touching runs of stars read as one in the help format too.
                        if ((before.endsWith('*') && !before.endsWith("\\*")) || after.startsWith('*'))
                            continue;
                        const ParseResult r = parseHelpFile(
                            "[topic 1] T\n" + line.toUtf8() + "\n[topic 2] Другая\nx\n", QStringLiteral("t.hlp"));
                        QVERIFY2(r.ok(), qPrintable(line + ": " + r.error));
                        const Topic& t = *r.document.topic(1);
                        const QString shown = shownLookOf(t), expected = expectedLook(t);
                        if (shown != expected)
                            QFAIL(qPrintable(line + "\nshown:    " + shown + "expected: " + expected));
                        ++checked;
                    }
                }
            }
        }
    }
    QVERIFY(checked > 1000);
}

void TestHelpFile::breaksOnlyOverlongRuns()
{
    const QString word = QStringLiteral("достопримечательностями");   // a long real word
    QCOMPARE(withBreaks(word), word);
    QCOMPARE(withBreaks(QString(LongRun, QLatin1Char('a'))), QString(LongRun, QLatin1Char('a')));

    // A long run gets a break point after every LongRun characters, never inside a
    // surrogate pair or before a combining mark.
    const QString run = QString(LongRun - 1, QLatin1Char('a')) + QStringLiteral("е\u0301") + QString(100, QLatin1Char('b'))
        + QStringLiteral("\U0001F600") + QString(200, QLatin1Char('c'));
    const QString broken = withBreaks(run);
    QCOMPARE(visible(broken), run);
    const QStringList pieces = broken.split(QChar(0x200B));
    QVERIFY(pieces.size() >= run.size() / LongRun);
    for (const QString& piece : pieces) {
        QVERIFY2(piece.size() <= LongRun + 1, qPrintable(piece));
        QVERIFY(!piece.front().isMark() && !piece.front().isLowSurrogate());
    }
    // Blanks end a run.
    const QString spaced = (QString(LongRun, QLatin1Char('a')) + QLatin1Char(' ')).repeated(3);
    QCOMPARE(withBreaks(spaced), spaced);

    // A cluster keeps its few marks; a heap of marks on one letter, or a long
    // chain of joined emoji, goes on over dotted circles, at most LongCluster
    // characters over each base, with break points between the bases.
    const QString stressed = QStringLiteral("а\u0301\u0308 е\u0301");
    QCOMPARE(withBreaks(stressed), stressed);
    const QChar circle(0x25CC);
    for (const QString& heap : {QStringLiteral("а") + QString(1000, QChar(0x0301)),
                                QStringLiteral("\U0001F468\u200D").repeated(300)}) {
        QString brokenHeap = withBreaks(heap);
        QVERIFY(brokenHeap.contains(QChar(0x200B)));
        brokenHeap = visible(brokenHeap);
        const QStringList clusters = brokenHeap.split(circle);
        QVERIFY(clusters.size() >= heap.size() / (LongCluster + 1));
        for (const QString& piece : clusters) {
            QVERIFY2(piece.size() <= LongCluster + 1, qPrintable(QString::number(piece.size())));
            QVERIFY(piece.isEmpty() || !piece.front().isLowSurrogate());
        }
        QCOMPARE(brokenHeap.remove(circle), heap);
    }
}

void TestHelpFile::findsFileRegardlessOfCase_data()
{
    QTest::addColumn<QStringList>("files");   // created in an empty folder; "sub/" makes a folder
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");       // empty: an error is expected
    QTest::addColumn<QString>("error");

    const QStringList upper{QStringLiteral("QORT.hlp")};
    const QStringList lower{QStringLiteral("qort.hlp")};
    const QStringList both{QStringLiteral("QORT.hlp"), QStringLiteral("qort.hlp")};
    const QStringList nested{QStringLiteral("sub/QORT.hlp"), QStringLiteral("QORT.hlp")};

    QTest::newRow("exact") << upper << "QORT.hlp" << "QORT.hlp" << "";
    QTest::newRow("lower name, upper file") << upper << "qort.hlp" << "QORT.hlp" << "";
    QTest::newRow("upper name, lower file") << lower << "QORT.hlp" << "qort.hlp" << "";
    QTest::newRow("mixed case") << upper << "Qort.HLP" << "QORT.hlp" << "";
#ifndef Q_OS_WIN   // one file there, whatever the letter case
    QTest::newRow("both exist, upper asked") << both << "QORT.hlp" << "QORT.hlp" << "";
    QTest::newRow("both exist, lower asked") << both << "qort.hlp" << "qort.hlp" << "";
    QTest::newRow("a file wins over a folder of the exact name")
        << QStringList{QStringLiteral("QORT.hlp/x"), QStringLiteral("qort.hlp")} << "QORT.hlp" << "qort.hlp" << "";
#endif
    QTest::newRow("missing") << QStringList{QStringLiteral("other.hlp")} << "QORT.hlp" << ""
                             << "«QORT.hlp» не найден";
    QTest::newRow("empty name") << upper << "" << "" << "Не указано имя";
    QTest::newRow("subfolder") << nested << "sub/QORT.hlp" << "" << "недопустимо";
    QTest::newRow("backslash") << nested << "sub\\QORT.hlp" << "" << "недопустимо";
    QTest::newRow("parent folder") << upper << "../QORT.hlp" << "" << "недопустимо";
    QTest::newRow("dot dot") << upper << ".." << "" << "недопустимо";
    QTest::newRow("dot") << upper << "." << "" << "недопустимо";
    QTest::newRow("absolute") << upper << "/etc/passwd" << "" << "недопустимо";
    QTest::newRow("drive") << upper << "C:QORT.hlp" << "" << "недопустимо";
    QTest::newRow("control character") << upper << "QORT\n.hlp" << "" << "недопустимо";
}

void TestHelpFile::findsFileRegardlessOfCase()
{
    QFETCH(QStringList, files);
    QFETCH(QString, name);
    QFETCH(QString, found);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString& f : files) {
        const QString path = dir.filePath(f);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(testsupport::writeFile(path, "[topic 1] " + f.toUtf8() + "\nx\n"));
    }

    const Located where = locateHelpFile(name, dir.path());
    if (found.isEmpty()) {
        QVERIFY(where.path.isEmpty());
        QVERIFY2(where.error.contains(error), qPrintable(where.error));
        QVERIFY(!loadHelpFile(name, dir.path()).ok());
        return;
    }
    QVERIFY2(where.error.isEmpty(), qPrintable(where.error));
    QCOMPARE(QFileInfo(where.path).fileName(), found);
    QCOMPARE(QFileInfo(where.path).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());

    // Loading reads that very file and names it as it is spelled on disk.
    const ParseResult r = loadHelpFile(name, dir.path());
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.document.fileName, found);
    QCOMPARE(r.document.topic(1)->title, found);
}

void TestHelpFile::loadNamesTheFileAsSpelledOnDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    // Parse errors name the file as it is spelled on disk.
    QVERIFY(testsupport::writeFile(dir.filePath(QStringLiteral("Bad.hlp")), "Текст без темы\n"));
    ParseResult r = loadHelpFile(QStringLiteral("bad.hlp"), dir.path());
    QVERIFY(!r.ok());
    QVERIFY2(r.error.contains(QStringLiteral("«Bad.hlp», строка 1")), qPrintable(r.error));

    // So do reading errors; a file at the limit is still read.
    QVERIFY(testsupport::writeFile(dir.filePath(QStringLiteral("Big.hlp")), "[topic 1] A\n" + QByteArray(MaxHelpFileSize, 'x')));
    r = loadHelpFile(QStringLiteral("big.hlp"), dir.path());
    QVERIFY(!r.ok());
    QVERIFY2(r.error.contains(QStringLiteral("Big.hlp")) && r.error.contains(QStringLiteral("велик")),
             qPrintable(r.error));
    QByteArray atLimit;
    for (int i = 1; atLimit.size() < MaxHelpFileSize - 100; ++i)
        atLimit += "[topic " + QByteArray::number(i) + "] A\nx\n";
    atLimit += "#" + QByteArray(MaxHelpFileSize - atLimit.size() - 1, '#');
    QCOMPARE(atLimit.size(), MaxHelpFileSize);
    QVERIFY(testsupport::writeFile(dir.filePath(QStringLiteral("Big.hlp")), atLimit));
    r = loadHelpFile(QStringLiteral("big.hlp"), dir.path());
    QVERIFY2(r.ok(), qPrintable(r.error));

    // Without a folder, the current one is searched, and the file is named
    // without the folder.
    QVERIFY(testsupport::writeFile(dir.filePath(QStringLiteral("cur.hlp")), "[topic 3] Здесь\nx\n"));
    QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("Folder.hlp"))));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    r = loadHelpFile(QStringLiteral("CUR.HLP"));
    const ParseResult folder = loadHelpFile(QStringLiteral("folder.hlp"));
    QDir::setCurrent(before);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QVERIFY(r.document.topic(3));
    QVERIFY2(folder.error.contains(QStringLiteral("\"Folder.hlp\"")) && folder.error.contains(QStringLiteral("папка")),
             qPrintable(folder.error));
}

void TestHelpFile::findsTheFileAgainAfterTheFolderChanges()
{
    // The answer of a listing is kept while the folder stays as it was; every
    // change of its entries shows at the next look, even a quick one.
#ifdef Q_OS_WIN
    QSKIP("Windows finds any spelling without listing the folder");
#endif
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(testsupport::writeFile(dir.filePath(QStringLiteral("qort.hlp")), "[topic 1] A\nx\n"));
    QCOMPARE(QFileInfo(locateHelpFile(QStringLiteral("QORT.hlp"), dir.path()).path).fileName(),
             QStringLiteral("qort.hlp"));
    QVERIFY(QFile::rename(dir.filePath(QStringLiteral("qort.hlp")), dir.filePath(QStringLiteral("Qort.Hlp"))));
    QCOMPARE(QFileInfo(locateHelpFile(QStringLiteral("QORT.hlp"), dir.path()).path).fileName(),
             QStringLiteral("Qort.Hlp"));
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("Qort.Hlp"))));
    QVERIFY(locateHelpFile(QStringLiteral("QORT.hlp"), dir.path()).error.contains(QStringLiteral("не найден")));
    QVERIFY(testsupport::writeFile(dir.filePath(QStringLiteral("QORT.HLP")), "[topic 1] A\nx\n"));
    QCOMPARE(QFileInfo(locateHelpFile(QStringLiteral("QORT.hlp"), dir.path()).path).fileName(),
             QStringLiteral("QORT.HLP"));
}

void TestHelpFile::lessonHelpFileIsValid()
{
    QFile file(QStringLiteral(QORT_HLP_SOURCE));
    QVERIFY2(file.open(QIODevice::ReadOnly), QORT_HLP_SOURCE);
    const ParseResult r = parseHelpFile(file.readAll(), QStringLiteral("QORT.hlp"));
    QVERIFY2(r.ok(), qPrintable(r.error));

    const Topic* brief = r.document.topic(1);
    const Topic* reference = r.document.topic(5);
    QVERIFY(brief);
    QVERIFY(reference);

    // The pop-up names all four signs and leads to the reference.
    const QString briefText = topicPlainText(*brief).toLower();
    for (const char* sign : {"запятая", "точка с запятой", "двоеточие", "тире"})
        QVERIFY2(briefText.contains(QString::fromUtf8(sign)), sign);
    QVERIFY(linkTargets(*brief).contains(5));

    // Every other topic is reached from the reference, and each shows as written.
    const QList<int> fromReference = linkTargets(*reference);
    for (const Topic& t : r.document.topics) {
        if (t.context != 1 && t.context != 5)
            QVERIFY2(fromReference.contains(t.context), qPrintable(t.title));
        // Examples use the real dash, never a spaced hyphen.
        QVERIFY2(!topicPlainText(t).contains(QStringLiteral(" - ")), qPrintable(t.title));
        QCOMPARE(shownLookOf(t), expectedLook(t));
    }
}

QTEST_MAIN(TestHelpFile)
#include "tst_helpfile.moc"
