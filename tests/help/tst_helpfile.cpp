// The help file format: parsing, the HTML it becomes, finding the file by name.
#include <QtTest>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include "help/helpfile.h"

using namespace help;

namespace {

QByteArray utf8(const char* s)
{
    return QByteArray(s);
}

// Every tag in the HTML must be one the renderer itself writes.
QStringList foreignTags(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression allowed(QStringLiteral(
        "^<(/?(h3|p|ul|li|b|i|a)|br/|a href=\"topic:[0-9]+\")>$"));
    QStringList bad;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QString t = it.next().captured();
        if (!allowed.match(t).hasMatch())
            bad.append(t);
    }
    return bad;
}

QString textOf(const Line& line)
{
    QString s;
    for (const Span& sp : line)
        s += sp.text;
    return s;
}

} // namespace

class TestHelpFile : public QObject {
    Q_OBJECT

private slots:
    void parsesWellFormedFile();
    void rejectsMalformedFile_data();
    void rejectsMalformedFile();
    void rendersOnlyItsOwnMarkup_data();
    void rendersOnlyItsOwnMarkup();
    void findsFileRegardlessOfCase_data();
    void findsFileRegardlessOfCase();
    void loadReportsUnreadableContent();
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
        "[topic 2] Тире в БСП\n"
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
    QTest::newRow("duplicate context")
        << utf8("[topic 1] А\nx\n[topic 2] Б\ny\n[topic 01] В\nz\n") << 5 << "уже есть (строка 1)";
    QTest::newRow("non-numeric context") << utf8("[topic пять] А\nx\n") << 1 << "не целое число";
    QTest::newRow("negative context") << utf8("[topic -1] А\nx\n") << 1 << "не целое число";
    QTest::newRow("zero context") << utf8("[topic 0] А\nx\n") << 1 << "от 1 до";
    QTest::newRow("context too large") << utf8("[topic 12345678901] А\nx\n") << 1 << "от 1 до";
    QTest::newRow("no number") << utf8("[topic] А\nx\n") << 1 << "неверный заголовок";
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

void TestHelpFile::rendersOnlyItsOwnMarkup_data()
{
    QTest::addColumn<QByteArray>("body");      // topic 1's text; topic 2 "Другая" exists
    QTest::addColumn<QString>("expected");     // must be in the HTML
    QTest::addColumn<QString>("shownText");    // the reader sees this literally

    QTest::newRow("script") << utf8("<script>alert(1)</script>")
                            << "&lt;script&gt;alert(1)&lt;/script&gt;" << "<script>alert(1)</script>";
    QTest::newRow("raw link") << utf8("<a href=\"file:///etc/passwd\">x</a>")
                              << "&lt;a href=&quot;file:///etc/passwd&quot;&gt;" << "<a href=\"file:///etc/passwd\">";
    QTest::newRow("image") << utf8("<img src=\"x.png\"/>") << "&lt;img" << "<img src=\"x.png\"/>";
    QTest::newRow("entity") << utf8("A &amp; B &lt;") << "A &amp;amp; B &amp;lt;" << "A &amp; B &lt;";
    QTest::newRow("markup inside link text")
        << utf8("[[2|<b onclick=x>жирно</b>]]")
        << "<a href=\"topic:2\">&lt;b onclick=x&gt;жирно&lt;/b&gt;</a>" << "<b onclick=x>жирно</b>";
    QTest::newRow("markup inside emphasis")
        << utf8("**<i>x</i>** и *<p>*") << "<b>&lt;i&gt;x&lt;/i&gt;</b> и <i>&lt;p&gt;</i>" << "<i>x</i> и <p>";
    QTest::newRow("bold italic") << utf8("***оба***") << "<b><i>оба</i></b>" << "оба";
    QTest::newRow("bold inside italic") << utf8("*курсив **жирный** курсив*")
                                        << "<i>курсив </i><b><i>жирный</i></b><i> курсив</i>" << "курсив жирный курсив";
    QTest::newRow("bold link") << utf8("**[[2]]**") << "<b><a href=\"topic:2\">Другая</a></b>" << "Другая";
    QTest::newRow("lines and list")
        << utf8("раз\nдва\n- а\n- б\n\nтри")
        << "<p>раз<br/>\nдва</p>\n<ul>\n<li>а</li>\n<li>б</li>\n</ul>\n<p>три</p>" << "три";
}

void TestHelpFile::rendersOnlyItsOwnMarkup()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QFETCH(QString, shownText);

    const QByteArray bytes = "[topic 1] <Заголовок & \"кавычки\">\n" + body + "\n[topic 2] Другая\nx\n";
    const ParseResult r = parseHelpFile(bytes, QStringLiteral("test.hlp"));
    QVERIFY2(r.ok(), qPrintable(r.error));
    const QString html = topicHtml(*r.document.topic(1));

    QVERIFY2(html.contains(expected), qPrintable(html));
    QVERIFY2(html.startsWith(QStringLiteral("<h3>&lt;Заголовок &amp; &quot;кавычки&quot;&gt;</h3>")),
             qPrintable(html));
    const QStringList bad = foreignTags(html);
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char(' '))));

    // What a text browser shows is the author's text, character for character.
    QTextDocument shown;
    shown.setHtml(html);
    QVERIFY2(shown.toPlainText().contains(shownText), qPrintable(shown.toPlainText()));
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
    QTest::newRow("both exist, upper asked") << both << "QORT.hlp" << "QORT.hlp" << "";
    QTest::newRow("both exist, lower asked") << both << "qort.hlp" << "qort.hlp" << "";
    QTest::newRow("missing") << QStringList{QStringLiteral("other.hlp")} << "QORT.hlp" << ""
                             << "«QORT.hlp» не найден";
    QTest::newRow("folder of that name") << QStringList{QStringLiteral("qort.hlp/x")} << "QORT.hlp" << ""
                                         << "не найден";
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
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[topic 1] " + f.toUtf8() + "\nx\n");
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

void TestHelpFile::loadReportsUnreadableContent()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };

    // Parse errors name the file as it is spelled on disk.
    write(QStringLiteral("Bad.hlp"), "Текст без темы\n");
    ParseResult r = loadHelpFile(QStringLiteral("bad.hlp"), dir.path());
    QVERIFY(!r.ok());
    QVERIFY2(r.error.contains(QStringLiteral("«Bad.hlp», строка 1")), qPrintable(r.error));

    // A huge file is refused before it is parsed.
    write(QStringLiteral("big.hlp"), "[topic 1] A\n" + QByteArray(MaxHelpFileSize, 'x'));
    r = loadHelpFile(QStringLiteral("big.hlp"), dir.path());
    QVERIFY(!r.ok());
    QVERIFY2(r.error.contains(QStringLiteral("«big.hlp»")) && r.error.contains(QStringLiteral("велик")),
             qPrintable(r.error));

    // Without a folder, the current one is searched.
    write(QStringLiteral("cur.hlp"), "[topic 3] Здесь\nx\n");
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    r = loadHelpFile(QStringLiteral("CUR.HLP"));
    QDir::setCurrent(before);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QVERIFY(r.document.topic(3));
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
    QVERIFY(topicHtml(*brief).contains(QStringLiteral("href=\"topic:5\"")));

    // Every other topic is reached from the reference.
    const QString refHtml = topicHtml(*reference);
    for (const Topic& t : r.document.topics) {
        if (t.context != 1 && t.context != 5)
            QVERIFY2(refHtml.contains(QStringLiteral("href=\"topic:%1\"").arg(t.context)), qPrintable(t.title));
        // Examples use the real dash, never a spaced hyphen.
        QVERIFY2(!topicPlainText(t).contains(QStringLiteral(" - ")), qPrintable(t.title));
    }
}

QTEST_MAIN(TestHelpFile)
#include "tst_helpfile.moc"
