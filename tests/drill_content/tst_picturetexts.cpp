// SPDX-License-Identifier: GPL-3.0-or-later
// No picture gives an answer away: the words drawn in a picture's SVG source
// hold no fragment of an exercise sentence of any shipped lesson. A fragment is
// three consecutive words of one sentence, or the two words on either side of a
// blank (a picture showing them shows where the sign goes, and usually which).
// Every lesson file under the content folders is read, so a lesson added later
// is covered without a change here.
#include <QTest>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace {

const QString drillContentDir = QStringLiteral(DRILL_CONTENT_DIR);
const QString ruleContentDir = QStringLiteral(RULETEST_CONTENT_DIR);

// Words compared without case, punctuation or the difference of «ё» and «е».
QStringList wordsOf(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+(?:-[\\p{L}\\p{N}]+)*"));
    QStringList words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words.append(it.next().captured().toLower().replace(QChar(0x0451), QChar(0x0435)));
    return words;
}

// The fragments of running exercise text (lines already joined): for each
// sentence, every three consecutive words, and the two words around each blank.
QSet<QString> fragmentsOf(const QString& text)
{
    static const QRegularExpression token(
        QStringLiteral("(\\[[^\\]]*\\])|([\\p{L}\\p{N}]+(?:-[\\p{L}\\p{N}]+)*)|([.!?\u2026]+)"));
    QSet<QString> fragments;
    QStringList words;
    QList<int> blanksBefore;   // word indexes that follow a blank
    auto endSentence = [&] {
        for (qsizetype i = 0; i + 2 < words.size(); ++i)
            fragments.insert(words.mid(i, 3).join(' '));
        for (int i : std::as_const(blanksBefore))
            if (i > 0 && i < words.size())
                fragments.insert(words[i - 1] + ' ' + words[i]);
        words.clear();
        blanksBefore.clear();
    };
    for (auto it = token.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.hasCaptured(1))
            blanksBefore.append(int(words.size()));
        else if (m.hasCaptured(2))
            words.append(wordsOf(m.captured(2)));
        else
            endSentence();
    }
    endSentence();
    return fragments;
}

// The running text of an exercise file: its text lines (not comments, not the
// indented hint lines) joined, a word broken by a hyphen at a line end made whole.
QString exerciseText(const QString& file)
{
    QString text;
    for (QString line : file.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith('#') || line.front().isSpace())
            continue;
        if (line.endsWith('|'))
            line.chop(1);
        line = line.trimmed();
        if (text.size() > 1 && text.endsWith('-') && text[text.size() - 2].isLetter())
            text.chop(1);
        else if (!text.isEmpty())
            text += ' ';
        text += line;
    }
    return text;
}

// A questions file: each question and each option is a sentence of its own; the
// option's mark and the numbers in front are not words of it.
QString questionText(const QString& file)
{
    static const QRegularExpression lead(QStringLiteral("^\\s*[-+]?\\s*[0-9.]+\\s*"));
    QString text;
    for (const QString& line : file.split('\n')) {
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        text += QString(line).remove(lead).trimmed() + QStringLiteral(" .\n");
    }
    return text;
}

// The words a picture shows, all its texts in drawing order.
QStringList pictureWords(const QByteArray& svg, QString* error = nullptr)
{
    QXmlStreamReader xml(svg);
    QString shown;
    int depth = 0;   // inside a <text>, nested <tspan>s included
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && (depth > 0 || xml.name() == QLatin1String("text")))
            ++depth;
        else if (xml.isEndElement() && depth > 0 && --depth == 0)
            shown += ' ';
        else if (xml.isCharacters() && depth > 0)
            shown += xml.text();
    }
    if (xml.hasError() && error)
        *error = xml.errorString();
    return wordsOf(shown);
}

// The first fragment the picture shows, or an empty string. `sizes` are the
// lengths of fragment looked for: a help line may well hold two words that stand
// around a blank, but no three words of one sentence.
QString shownFragment(const QStringList& shown, const QSet<QString>& fragments,
                      std::initializer_list<int> sizes = {2, 3})
{
    for (int n : sizes)
        for (qsizetype i = 0; i + n <= shown.size(); ++i) {
            const QString f = shown.mid(i, n).join(' ');
            if (fragments.contains(f))
                return f;
        }
    return {};
}

QStringList filesUnder(const QString& dir, const QString& pattern, const QString& folder = {})
{
    QStringList found;
    for (QDirIterator it(dir, {pattern}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (folder.isEmpty() || it.fileInfo().dir().dirName() == folder)
            found.append(path);
    }
    found.sort();
    return found;
}

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestPictureTexts : public QObject {
    Q_OBJECT
    QSet<QString> m_fragments;
    QSet<QString> m_exerciseFragments;   // of the drill's exercises only
    QStringList m_lessonFiles;
private slots:
    void initTestCase();
    void everyLessonFileIsRead();
    void fragmentIsFound_data();
    void fragmentIsFound();
    void pictureShowsNoExerciseText_data();
    void pictureShowsNoExerciseText();
    void helpShowsNoExerciseText();
};

void TestPictureTexts::initTestCase()
{
    for (const QString& path : filesUnder(drillContentDir, QStringLiteral("*.txt"), QStringLiteral("exercises"))) {
        m_lessonFiles.append(path);
        m_exerciseFragments.unite(fragmentsOf(exerciseText(readAll(path))));
    }
    m_fragments = m_exerciseFragments;
    for (const QString& path : filesUnder(ruleContentDir, QStringLiteral("questions.txt"))) {
        m_lessonFiles.append(path);
        m_fragments.unite(fragmentsOf(questionText(readAll(path))));
    }
}

void TestPictureTexts::everyLessonFileIsRead()
{
    // The search finds the shipped files where they are, with text in them.
    for (const char* file : {"/exercises/test.txt", "/exercises/training.txt", "/exercises/control.txt"})
        QVERIFY2(m_lessonFiles.contains(drillContentDir + QString::fromUtf8(file)), file);
    QVERIFY(m_lessonFiles.contains(ruleContentDir + QStringLiteral("/questions.txt")));
    for (const QString& path : std::as_const(m_lessonFiles))
        QVERIFY2(!fragmentsOf(path.endsWith(QLatin1String("questions.txt")) ? questionText(readAll(path))
                                                                             : exerciseText(readAll(path)))
                      .isEmpty(),
                 qPrintable(path));
}

void TestPictureTexts::fragmentIsFound_data()
{
    // An exercise file of a made-up lesson, and the texts of a picture.
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<QString>("svgTexts");
    QTest::addColumn<bool>("found");
    const QString lesson = QStringLiteral(
        "# a comment: Ветер выл всю ночь\n"
        "Утром гроза прошла стороной[,] в саду запели птицы, зашумели клёны.\n"
        "  1 пояснение: Сад был мокрым и тихим.\n"
        "Мы шли по лесу [-]  тропа терялась в тра-\n"
        "ве. Кот спал у печки.\n");
    QTest::newRow("three words in one text") << lesson << "<text>в саду запели</text>" << true;
    QTest::newRow("across texts and spans, any case, punctuation, ё as е")
        << lesson << "<text>птицы,</text><text>Зашумели <tspan>КЛЕНЫ</tspan>!</text>" << true;
    QTest::newRow("the words around a blank, a sign between them")
        << lesson << "<text>лесу</text><text>,</text><text>тропа</text>" << true;
    QTest::newRow("a word broken at the end of a line") << lesson << "<text>терялась в траве</text>" << true;
    QTest::newRow("two words, no blank between them") << lesson << "<text>запели птицы</text>" << false;
    QTest::newRow("three words over a sentence end") << lesson << "<text>в траве кот</text>" << false;
    QTest::newRow("a comment line") << lesson << "<text>ветер выл всю</text>" << false;
    QTest::newRow("a hint line") << lesson << "<text>был мокрым и</text>" << false;
    QTest::newRow("other words") << lesson << "<text>Работа над ошибками</text>" << false;
}

void TestPictureTexts::fragmentIsFound()
{
    QFETCH(QString, exercise);
    QFETCH(QString, svgTexts);
    QFETCH(bool, found);
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"><g>" + svgTexts.toUtf8() + "</g></svg>";
    QString error;
    const QStringList shown = pictureWords(svg, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(!shownFragment(shown, fragmentsOf(exerciseText(exercise))).isEmpty(), found);
}

void TestPictureTexts::pictureShowsNoExerciseText_data()
{
    QTest::addColumn<QString>("path");
    const QStringList pictures = filesUnder(drillContentDir, QStringLiteral("*.svg"), QStringLiteral("pictures"));
    for (const QString& path : pictures)
        QTest::newRow(qPrintable(QDir(drillContentDir).relativeFilePath(path))) << path;
    if (pictures.isEmpty())
        QTest::newRow("no pictures found") << QString();
}

void TestPictureTexts::pictureShowsNoExerciseText()
{
    QFETCH(QString, path);
    QFile f(path);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
    QString error;
    const QStringList shown = pictureWords(f.readAll(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString fragment = shownFragment(shown, m_fragments);
    QVERIFY2(fragment.isEmpty(), qPrintable(QStringLiteral("shows «%1» of an exercise").arg(fragment)));
}

void TestPictureTexts::helpShowsNoExerciseText()
{
    // The help can be opened during the drill, and its examples are its own:
    // no line of it holds three consecutive words of an exercise sentence. (The
    // rule test's questions share its terms, and it has no help to open.)
    const QString help = readAll(drillContentDir + QStringLiteral("/help/QORT.hlp"));
    QVERIFY(!help.isEmpty());
    int lineNo = 0;
    for (const QString& line : help.split('\n')) {
        ++lineNo;
        if (line.startsWith('#'))
            continue;
        const QString fragment = shownFragment(wordsOf(line), m_exerciseFragments, {3});
        QVERIFY2(fragment.isEmpty(), qPrintable(QStringLiteral("QORT.hlp:%1 shows «%2» of an exercise")
                                                    .arg(lineNo).arg(fragment)));
    }
}

QTEST_GUILESS_MAIN(TestPictureTexts)
#include "tst_picturetexts.moc"
