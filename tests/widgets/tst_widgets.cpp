// SPDX-License-Identifier: GPL-3.0-or-later
// The widgets layer: strict picture and text loading, the error guard, the blank
// edit box, desktop centring and the window builder.
#include "widgets/blankedit.h"
#include "files.h"
#include "widgets/colours.h"
#include "widgets/desktop.h"
#include "widgets/errorbox.h"
#include "core/errorchannel.h"
#include "widgets/fonts.h"
#include "widgets/formbuilder.h"
#include "widgets/label.h"
#include "widgets/memo.h"
#include "widgets/picturebox.h"
#include "widgets/scrollbox.h"
#include "core/textfile.h"
#include "windowtesting.h"

#include <QApplication>
#include <QBuffer>
#include <QtEndian>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStringDecoder>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>

using namespace widgets;
using namespace core;
using windowtests::control;

// A window whose table hands its controls to members.
class BoundWindow : public QWidget {
    Q_OBJECT
public:
    // buildForm fills the first button, the blanks and the pictures through the target a table row
    // names (to, toEntry, toList). Those pointers start null, so a row that is not bound shows up
    // in the comparisons.
    QPushButton* m_first = nullptr;
    std::array<BlankEdit*, 2> m_blanks{};
    ScrollBox* m_own = nullptr;         // built by the window itself
    QList<PictureBox*> m_pictures;
};

namespace {

// A plain blue picture that Qt itself encodes in memory, so the loading tests need no picture
// files of their own. The size is the caller's, which lets a test tell one picture from another.
QByteArray bitmapBytes(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

// Qt Test runs the private slots in the order declared here, with init and cleanup around each
// run. A slot with a _data partner runs once for each row that partner adds.
class TestWidgets : public QObject {
    Q_OBJECT
private slots:
    // The tests use bare relative names such as "pic.bmp"; making the temporary folder current
    // sends them all there.
    void init() { QVERIFY(m_dir.isValid()); QDir::setCurrent(m_dir.path()); }
    // Also runs after a test that failed halfway, so a window it left open cannot take the focus
    // from the next one.
    void cleanup() { QApplication::closeAllWindows(); }

    void bitmapLoading_data();
    void bitmapLoading();
    void trueColourPixelsInPlace_data();
    void trueColourPixelsInPlace();
    void failedLoadReplacesNothing();
    void cachedPictureIsReadOnce();
    void textLoading_data();
    void textLoading();
    void win1251DecodesTheLessonsCharacters();
    void win1251AgreesWithQtsCodec();
    void dataFileRefusals_data();
    void dataFileRefusals();
    void memoKeepsTextOnFailure();
    void guardEndsHandlerAtFailingStep_data();
    void guardEndsHandlerAtFailingStep();
    void connectGuardedReportsAndGoesOn();
    void blankSelectsOnFocusMove();
    void blankSwallowsEnter();
    void activeControlRefusesDisabled();
    void centring();
    void errorReportLooksTheSameWhileBuilding();
    void builder();
    void builderPlacesGivenControls();
    void wrappedLabelKeepsItsDescenders();

private:
    // One folder serves the whole run and is not emptied between tests. A test that relies on a
    // missing file therefore needs a name that no earlier test has written.
    QTemporaryDir m_dir;
};

void TestWidgets::bitmapLoading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");

    const QByteArray whole = bitmapBytes(10, 7);
    QTest::newRow("whole bitmap") << whole << true;
    QTest::newRow("truncated by one byte") << whole.left(whole.size() - 1) << false;
    // Everything before the pixels and none of them: the headers alone still promise a 10 by 7
    // picture.
    QTest::newRow("headers only") << whole.left(54) << false;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("text file") << QByteArray("Это не рисунок, а текст, длиной больше заголовка BMP.") << false;
    // A sound picture in the wrong format: it must be refused for its content, since loadBitmap is
    // given the name pic.bmp in each row.
    QImage png(4, 4, QImage::Format_RGB32);
    png.fill(Qt::red);
    QByteArray pngBytes;
    QBuffer buffer(&pngBytes);
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "PNG");
    QTest::newRow("PNG named .bmp") << pngBytes << false;
    // The copy shares its bytes with `whole` until data() is called for writing, which detaches
    // it, so the good bitmap is not changed.
    QByteArray huge = whole;
    qToLittleEndian<qint32>(100000, huge.data() + 18);   // width claims far more than the file holds
    QTest::newRow("header lies about width") << huge << false;
}

void TestWidgets::bitmapLoading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QVERIFY(testsupport::writeFile("pic.bmp", bytes));
    // The flag is compared after the try block, so the test fails both ways: when a bad file loads
    // quietly and when a good one is refused.
    bool threw = false;
    try {
        const QImage image = loadBitmap("pic.bmp");
        QCOMPARE(image.size(), QSize(10, 7));
    } catch (const FileError& e) {
        threw = true;
        QVERIFY(e.message().contains("pic.bmp"));
    }
    QCOMPARE(threw, !valid);
}

namespace {

// A colour of its own for every pixel, so that a row or a channel out of place shows.
QRgb patternAt(int x, int y) { return qRgb(40 * x + 7, 60 * y + 11, (x * 13 + y * 29) & 0xFF); }

// 24-bit rows, bottom-up unless the height is negative, each padded to four bytes.
QByteArray trueColourBitmap(int width, int height)
{
    // The sign of the height tells just the row order; -4 still means four rows.
    const int rows = std::abs(height);
    // Rounds the three bytes per pixel up to a multiple of four: width 4 needs 12 and stays 12,
    // width 1 needs 3 and takes 4, width 2 needs 6 and takes 8.
    const int stride = (width * 3 + 3) / 4 * 4;
    QByteArray pixels;
    for (int i = 0; i < rows; ++i) {
        // Bottom-up, the first stored row is the lowest of the picture: with three rows, i = 0
        // holds y = 2 and i = 2 holds y = 0. Top-down, i is y itself.
        const int y = height < 0 ? i : rows - 1 - i;
        QByteArray row(stride, char(0xEE));   // the padding must never be read as a pixel
        for (int x = 0; x < width; ++x) {
            // The file keeps each pixel as blue, green, red. A decoder that swapped channels would
            // fail, because patternAt gives the three different values.
            row[3 * x] = char(qBlue(patternAt(x, y)));
            row[3 * x + 1] = char(qGreen(patternAt(x, y)));
            row[3 * x + 2] = char(qRed(patternAt(x, y)));
        }
        pixels += row;
    }
    // The headers take 54 bytes and start as zeros, so each field not written below stays zero.
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(quint32(54 + pixels.size()), b.data() + 2);
    // The pixels begin right after the headers. The 14 bytes before the next field and the 40
    // written there add up to this 54.
    qToLittleEndian<quint32>(54, b.data() + 10);
    qToLittleEndian<quint32>(40, b.data() + 14);
    qToLittleEndian<qint32>(width, b.data() + 18);
    // Written with its sign, as a negative height is what marks the rows as stored from the top.
    qToLittleEndian<qint32>(height, b.data() + 22);
    qToLittleEndian<quint16>(1, b.data() + 26);
    qToLittleEndian<quint16>(24, b.data() + 28);
    return b + pixels;
}

} // namespace

// patternAt keeps its red and green within a byte up to x = 6 (40 * 6 + 7 = 247) and y = 4 (60 * 4
// + 11 = 251). A larger picture here would make qRgb wrap them round, so the rows stay at five
// pixels or fewer each way.
void TestWidgets::trueColourPixelsInPlace_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("rows without padding, bottom-up") << 4 << 3;
    QTest::newRow("one byte of padding") << 1 << 2;
    QTest::newRow("two bytes of padding") << 2 << 5;
    QTest::newRow("three bytes of padding") << 5 << 4;
    QTest::newRow("stored top-down") << 5 << -4;
}

void TestWidgets::trueColourPixelsInPlace()
{
    QFETCH(int, width);
    QFETCH(int, height);
    // Decoded straight from memory; no file of that name is written for this test.
    const QImage image = decodeBitmap(trueColourBitmap(width, height), "pic.bmp");
    QCOMPARE(image.size(), QSize(width, std::abs(height)));
    // In this format pixel() reports full alpha, as qRgb does, so the values below can be compared
    // whole.
    QCOMPARE(image.format(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < width; ++x)
            QCOMPARE(image.pixel(x, y), patternAt(x, y));
    }
}

void TestWidgets::failedLoadReplacesNothing()
{
    QVERIFY(testsupport::writeFile("a.bmp", bitmapBytes(3, 3)));
    PictureBox box;
    box.loadFromFile("a.bmp");
    QCOMPARE(box.source(), QString("a.bmp"));
    try {
        box.loadFromFile("img/missing.bmp");
        QFAIL("a missing file must fail");
    } catch (const FileError& e) {
        // Named by its full path: the report says which lesson it is in.
        QCOMPARE(e.path(), QDir::current().absoluteFilePath("img/missing.bmp"));
        // The message must keep the name as the caller gave it, within the full path.
        QVERIFY(e.message().contains("img/missing.bmp"));
    }
    // Name and picture are both checked: a load that set the name before it had decoded the file
    // would leave the two at odds.
    QCOMPARE(box.source(), QString("a.bmp"));
    QCOMPARE(box.picture().size(), QSize(3, 3));
}

// A cached picture is read and decoded when first shown; a file that fails is
// kept out of the cache, and tried again next time.
void TestWidgets::cachedPictureIsReadOnce()
{
    QVERIFY(testsupport::writeFile("mark.bmp", bitmapBytes(3, 3)));
    PictureCache cache;
    PictureBox first;
    PictureBox second;
    cache.show(&first, "mark.bmp");
    // With the file gone, the second box can get its picture from the cache alone.
    QVERIFY(QFile::remove("mark.bmp"));
    cache.show(&second, "mark.bmp");
    QCOMPARE(second.source(), QString("mark.bmp"));
    QCOMPARE(second.picture().size(), QSize(3, 3));

    QVERIFY_THROWS_EXCEPTION(FileError, cache.show(&second, "other.bmp"));
    QCOMPARE(second.source(), QString("mark.bmp"));
    QVERIFY(testsupport::writeFile("other.bmp", bitmapBytes(4, 2)));
    // Had the failure been remembered, this would fail again although the file now exists. The
    // size of 4 by 2 also shows that the box no longer holds the 3 by 3 mark.
    cache.show(&second, "other.bmp");
    QCOMPARE(second.picture().size(), QSize(4, 2));
}

void TestWidgets::textLoading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // "Тире" in Windows-1251.
    const QByteArray tire("\xD2\xE8\xF0\xE5");
    // One line end at the very end closes the last line and adds no empty one, so "a", "b" and two
    // line ends give "a\nb".
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << "a\nb";
    QTest::newRow("lone CR") << QByteArray("a\rb") << "a\nb";
    QTest::newRow("lone LF") << QByteArray("a\nb\n") << "a\nb";
    // CR LF counts as one end and the CR after it as another, which leaves an empty line between a
    // and b; the two LFs leave one between b and c.
    QTest::newRow("mixed, empty line kept") << QByteArray("a\r\n\rb\n\nc") << "a\n\nb\n\nc";
    QTest::newRow("Windows-1251") << (tire + " \x97 \xB8") << QString::fromUtf8("Тире — ё");
    QTest::newRow("empty") << QByteArray() << "";
}

void TestWidgets::textLoading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QVERIFY(testsupport::writeFile("t.txt", bytes));
    QCOMPARE(loadWin1251Text("t.txt"), text);
}

// The characters the comments use, as Windows-1251 writes them.
void TestWidgets::win1251DecodesTheLessonsCharacters()
{
    QCOMPARE(decodeWin1251("\xC0\xFF\xA8\xB8\xAB\xBB\x97\x96\xB9\x85 -;:,"),
             QString("АяЁё«»—–№… -;:,"));
}

// Our own table against ICU's, byte by byte, where this Qt has the codec
// (Linux): every platform decodes as Linux always did.
void TestWidgets::win1251AgreesWithQtsCodec()
{
    QStringDecoder icu("windows-1251");
    // A Qt built without ICU cannot judge the table, so the test is skipped there instead of
    // failing.
    if (!icu.isValid())
        QSKIP("this Qt has no Windows-1251 codec (no ICU)");
    QByteArray every;
    for (int b = 0; b < 256; ++b)
        every.append(char(b));
    const QString ours = decodeWin1251(every);
    const QString theirs = icu.decode(every);
    // One character for each byte must hold before the loop indexes by byte value;
    // testsupport::win1251 builds its reverse table on the same rule.
    QCOMPARE(ours.size(), 256);
    // A mismatch is reported by its byte in hexadecimal: 184 appears as "b8".
    for (int b = 0; b < 256; ++b)
        QVERIFY2(ours.at(b) == theirs.at(b), qPrintable(QString::number(b, 16)));
}

// What readDataFile refuses, in its own words, on each system.
void TestWidgets::dataFileRefusals_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    // One byte over the limit, the smallest size that must be refused. dataFileRefusals then reads
    // the same file with the limit raised by one, which shows that a file of exactly the limit
    // passes.
    QVERIFY(testsupport::writeFile("big.txt", QByteArray(int(MaxTextBytes) + 1, 'a')));
    // Named like a text file, so that the refusal has to come from what it is and not from its
    // extension.
    QVERIFY(QDir().mkpath("folder.txt"));
    QTest::newRow("missing") << "missing.txt" << "файл не найден";
    QTest::newRow("folder") << "folder.txt" << "это папка, а не файл";
    QTest::newRow("too big") << "big.txt" << "файл слишком велик (больше 1024 КБ)";
#ifdef Q_OS_WIN
    // Device names, in any folder and with any extension, are never opened.
    QTest::newRow("NUL") << "NUL" << "это не обычный файл";
    QTest::newRow("COM1 in a folder") << "folder.txt/com1.txt" << "это не обычный файл";
    QTest::newRow("device path") << "\\\\.\\CONIN$" << "это не обычный файл";
#else
    // This device opens without error and reads as empty, so without a check of its kind it would
    // pass for an empty file.
    QTest::newRow("device") << "/dev/null" << "это не обычный файл";
#endif
}

void TestWidgets::dataFileRefusals()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    try {
        readDataFile(path, MaxTextBytes);
        QFAIL("read");
    } catch (const FileError& e) {
        // The reason is compared whole, so a refusal for some other cause does not pass.
        QCOMPARE(e.reason(), reason);
    }
    // The same file under the limit is read.
    if (path == QLatin1String("big.txt"))
        QCOMPARE(readDataFile(path, MaxTextBytes + 1).size(), MaxTextBytes + 1);
}

void TestWidgets::memoKeepsTextOnFailure()
{
    Memo memo;
    memo.addLine("старый");
    QVERIFY_THROWS_EXCEPTION(FileError, memo.loadFromFile("text/none.txt"));
    QCOMPARE(memo.toPlainText(), QString("старый"));
    // After clear, the first added line must be the memo's first line, with no empty one left
    // above it.
    memo.clear();
    memo.addLine("одна");
    QCOMPARE(windowtests::memoLines(&memo), QStringList{"одна"});

    // Tab leaves the memo instead of typing into it.
    QWidget window;
    // Children join the tab order as they are created, so the button comes right after the memo.
    auto* editable = new Memo(&window);
    auto* button = new QPushButton("Закрыть", &window);
    window.show();
    // Without an active window, focusWidget() would not report the memo or the button; hence the
    // wait below.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    editable->setFocus();
    QTest::keyClick(editable, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
    QVERIFY(editable->toPlainText().isEmpty());
}

// The number picks the case in the switch of guardEndsHandlerAtFailingStep. The last two texts
// tell their rows apart: an exception with a text of its own puts a colon and that text after the
// word where the other message has its full stop.
void TestWidgets::guardEndsHandlerAtFailingStep_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("reported");   // a part of the message
    QTest::newRow("file error") << 0 << "img/none.bmp";
    QTest::newRow("out of memory") << 1 << "Не хватает памяти";
    QTest::newRow("other exception") << 2 << "Внутренняя ошибка программы: сломалось.";
    QTest::newRow("anything thrown") << 3 << "Внутренняя ошибка программы.";
}

void TestWidgets::guardEndsHandlerAtFailingStep()
{
    QFETCH(int, failure);
    QFETCH(QString, reported);
    // Set up before the guarded call, so that the report lands in the list instead of going to the
    // reporter in force before.
    windowtests::ReportRecorder recorder;
    QStringList steps;
    guarded([&] {
        steps << "first";
        switch (failure) {
        case 0: loadBitmap("img/none.bmp"); break;
        case 1: throw std::bad_alloc();
        case 2: throw std::runtime_error("сломалось");
        default: throw 42;
        }
        // Reached just when the chosen case throws nothing; the comparison below would then find
        // two steps.
        steps << "after";
    });
    // Getting here at all shows that guarded() swallowed the exception after reporting it.
    QCOMPARE(steps, QStringList{"first"});
    QCOMPARE(recorder.reports.size(), 1);
    QVERIFY2(recorder.reports.first().contains(reported), qPrintable(recorder.reports.first()));
}

// A connected handler runs guarded, gets the signal's arguments when it wants
// them, and a reporter that fails itself ends nothing.
void TestWidgets::connectGuardedReportsAndGoesOn()
{
    windowtests::ReportRecorder recorder;
    QPushButton button;
    // A checkable button sends toggled before clicked on one click. The first handler thus records
    // its value, and then the second one throws.
    button.setCheckable(true);
    QList<bool> seen;
    connectGuarded(&button, &QPushButton::toggled, &button, [&](bool on) { seen << on; });
    // The handler takes no argument although clicked carries one; connectGuarded has to accept
    // both forms.
    connectGuarded(&button, &QPushButton::clicked, &button, [] { throw FileError("text/k1.txt", "ошибка"); });
    button.click();
    QCOMPARE(seen, QList<bool>{true});
    QCOMPARE(recorder.reports.size(), 1);
    QVERIFY(recorder.reports.first().contains("text/k1.txt"));

    // The value kept in `old` is the recorder's own reporter. The recorder's destructor later puts
    // back the one that was there before it.
    const ErrorReporter old = setErrorReporter([](const QString&) { throw std::runtime_error("no box"); });
    // This click unchecks the button: toggled adds false to `seen`, then the clicked handler
    // throws and the reporter throws on top of it.
    button.click();   // nothing escapes into the event code
    setErrorReporter(old);
    QCOMPARE(seen, (QList<bool>{true, false}));
}

void TestWidgets::blankSelectsOnFocusMove()
{
    QWidget window;
    auto* first = new BlankEdit(&window);
    auto* second = new BlankEdit(&window);
    // Moved below the first blank, since both would otherwise lie at the same place.
    second->move(0, 30);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // A new blank holds "_". Focus moved by code selects it, just as focus moved by the keyboard
    // does below, so that the next sign replaces it.
    QVERIFY(moveFocusTo(second));
    QCOMPARE(second->selectedText(), QString("_"));
    QTest::keyClick(second, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), first);
    QCOMPARE(first->selectedText(), QString("_"));

    // A mouse click places the caret and selects nothing. A sign typed then
    // replaces a lone placeholder, and goes beside anything else; a shortcut
    // leaves the placeholder alone.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(2, 5));
    QCOMPARE(QApplication::focusWidget(), second);
    QVERIFY(second->selectedText().isEmpty());
    // The event carries the text "x" as well as Ctrl, so a blank that looked at the text alone
    // would take it for a typed sign.
    QTest::sendKeyEvent(QTest::Click, second, Qt::Key_X, QStringLiteral("x"), Qt::ControlModifier);
    QCOMPARE(second->text(), QString("_"));
    // The caret stands beside "_" with nothing selected, so the blank itself must drop the
    // placeholder; a plain line edit would keep both characters.
    QTest::sendKeyEvent(QTest::Click, second, Qt::Key_unknown, QStringLiteral("ж"), Qt::NoModifier);
    QCOMPARE(second->text(), QString("ж"));
    // Shift is part of typing a colon and must not count as a shortcut. The blank now holds a real
    // sign, so the colon is added to it.
    QTest::sendKeyEvent(QTest::Click, second, Qt::Key_Colon, QStringLiteral(":"), Qt::ShiftModifier);
    QCOMPARE(second->text(), QString("ж:"));
    second->setText("_");
    // With the caret in front of the placeholder, a plain insertion would give ";_".
    second->setCursorPosition(0);
    // Composed text arrives as an input method event and not as a key press, so the placeholder
    // has to be replaced on that path too.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral(";"));
    QApplication::sendEvent(second, &composed);
    QCOMPARE(second->text(), QString(";"));

    // No length limit.
    const QString longText(40000, QLatin1Char(';'));
    // QLineEdit cuts text at 32767 characters by default, so 40000 show that the blank has raised
    // this bound.
    second->setText(longText);
    QCOMPARE(second->text().size(), longText.size());
    QVERIFY(!second->hasFrame());
}

void TestWidgets::blankSwallowsEnter()
{
    QWidget window;
    auto* edit = new BlankEdit(&window);
    auto* button = new QPushButton("OK", &window);
    button->setDefault(true);
    QSignalSpy clicked(button, &QPushButton::clicked);
    QSignalSpy enter(edit, &BlankEdit::enterPressed);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    // The main Enter, the keypad's and Shift+Enter each give one signal; none of them reaches the
    // button or alters the placeholder.
    QCOMPARE(enter.size(), 3);
    QCOMPARE(clicked.size(), 0);
    QCOMPARE(edit->text(), QString("_"));
}

void TestWidgets::activeControlRefusesDisabled()
{
    QWidget window;
    auto* edit = new BlankEdit(&window);
    auto* button = new QPushButton("Проверить", &window);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    button->setEnabled(false);
    // The refusal must leave the focus where it was, which the next line checks on the blank.
    QVERIFY(!moveFocusTo(button));
    QCOMPARE(QApplication::focusWidget(), edit);
    // Hidden first and then enabled, so that being hidden is the sole reason left for the second
    // refusal.
    button->setVisible(false);
    button->setEnabled(true);
    QVERIFY(!moveFocusTo(button));
}

namespace {

// The font of the report's text, read while it is shown; the report is closed.
std::optional<QFont> reportFont()
{
    // Stays empty when no report with a text label was seen; the caller checks for that before it
    // uses the font.
    std::optional<QFont> seen;
    QTimer poll;
    // The report holds up reportError until it is closed, so this timer, run by the report's own
    // event loop, has to read and close it. A tick that comes before the box is up does nothing,
    // and a later one tries again.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // The object name that Qt gives the text label inside its message box.
            if (auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                seen = text->font();
            // Accepted even when the label was not found; otherwise the call below would not
            // return.
            box->accept();
        }
    });
    // Started before the report is raised, because the next line returns after the box has closed.
    poll.start(10);
    reportError(QStringLiteral("Не удаётся прочитать файл \"img/im0.bmp\": нет такого файла."));
    return seen;
}

} // namespace

// A report raised while a window is built (when the program's default font is
// that window's) looks like one raised later.
void TestWidgets::errorReportLooksTheSameWhileBuilding()
{
    // The box must be the installed reporter by now, since reportFont waits for a QMessageBox.
    installErrorBox(QStringLiteral("Проверка"));
    const std::optional<QFont> later = reportFont();
    std::optional<QFont> whileBuilding;
    {
        // Makes a 19-pixel font the program's default, as while a window is being built; a report
        // that took over this default would differ from the one above.
        DefaultFontWhileBuilding building(pixelFont(TimesNewRoman, 19));
        whileBuilding = reportFont();
        building.restore();
    }
    QVERIFY(later && whileBuilding);
    QCOMPARE(whileBuilding->family(), later->family());
    // A font sized in pixels has a point size of -1 and one sized in points a pixel size of -1, so
    // comparing both also catches a change of unit.
    QCOMPARE(whileBuilding->pixelSize(), later->pixelSize());
    QCOMPARE(whileBuilding->pointSizeF(), later->pointSizeF());
}

// A scroll box the window built with its own blanks is placed like a row,
// its blanks take their place in the tab order and lie above a label the table
// puts among them; pictures go to a list in the order of their rows.
void TestWidgets::builderPlacesGivenControls()
{
    BoundWindow window;
    // The table gives the outer size, so the frame is added to the 300 by 200 wanted inside.
    setupWindow(&window, {"FormY", "Окно", 10, 20, 300 + FrameWidth, 200 + FrameHeight,
                          Border::Sizeable, Colour::Window, {TimesNewRoman, 19}});
    // Made without a parent; buildForm puts it into the window, which owns it from then on. Its
    // blanks keep the places set here, as the table has no rows for them.
    window.m_own = new ScrollBox;
    auto* first = new BlankEdit(window.m_own->content());
    auto* second = new BlankEdit(window.m_own->content());
    first->setGeometry(5, 5, 17, 25);
    second->setGeometry(5, 40, 17, 25);
    // The tab places are 0 for Button1, 1 for the box and 2 for Button2. Image2 stands before
    // Image1 so that the list can be seen to follow the rows and not the names.
    const Control rows[] = {
        {Kind::Button, "Button1", nullptr, 10, 150, 80, 25, {}, 0, "Первая"},
        {Kind::Given, "ScrollBox1", nullptr, 0, 20, 100, 100, {}, 1, nullptr, NoFlags, Colour::Inherit, nullptr,
         "Текст", given<&BoundWindow::m_own>},
        {Kind::Label, "Label1", "ScrollBox1", 0, 40, 50, 20, {}, NoTabStop, "под пропуском"},
        {Kind::Picture, "Image2", nullptr, 200, 0, 20, 20, {}, NoTabStop, nullptr, NoFlags, Colour::Inherit,
         toList<&BoundWindow::m_pictures>},
        {Kind::Picture, "Image1", nullptr, 200, 30, 20, 20, {}, NoTabStop, nullptr, NoFlags, Colour::Inherit,
         toList<&BoundWindow::m_pictures>},
        {Kind::Button, "Button2", nullptr, 100, 150, 80, 25, {}, 2, "Вторая"},
    };
    buildForm(&window, rows);

    QCOMPARE(window.m_own->objectName(), QString("ScrollBox1"));
    QCOMPARE(window.m_own->window(), &window);
    QCOMPARE(window.m_own->geometry(), QRect(0, 20, 100, 100));
    QCOMPARE(window.m_own->accessibleName(), QString("Текст"));
    auto* label = control<Label>(&window, "Label1");
    // A row that names the scroll box as its parent lands in the box's content, the part that
    // scrolls, and not in the box itself.
    QCOMPARE(label->parentWidget(), window.m_own->content());
    // Later children are painted above earlier ones. The label was created after the blanks and
    // overlaps the second, so the blank must have been raised over it.
    const QObjectList& inside = window.m_own->content()->children();
    QVERIFY(inside.indexOf(second) > inside.indexOf(label));
    QCOMPARE(window.m_pictures, (QList<PictureBox*>{control<PictureBox>(&window, "Image2"),
                                                    control<PictureBox>(&window, "Image1")}));

    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The first button closes the list to check that Tab wraps round. The scroll box is missing
    // from it because it must not be a stop of its own.
    const QList<QWidget*> expected{control<QPushButton>(&window, "Button1"), first, second,
                                   control<QPushButton>(&window, "Button2"), control<QPushButton>(&window, "Button1")};
    // No focus was set here: the window has to open on the control with tab place 0.
    QCOMPARE(QApplication::focusWidget(), expected.first());
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected.at(i));
    }
}

void TestWidgets::centring()
{
    QWidget window;
    window.resize(400, 300);
    centreOnDesktop(&window);
    const QRect desk = window.screen()->virtualGeometry();
    // The window's size is its inside, so the frame is added before halving what is left of the
    // desk.
    QCOMPARE(window.x(), (desk.width() - 400 - FrameWidth) / 2);
    QCOMPARE(window.y(), (desk.height() - 300 - FrameHeight) / 2);

    QWidget huge;
    // Plain halving would go negative here: on a desk 1000 wide the window takes 2000, which puts
    // its left edge at -500 or less. Such a place has to become 0.
    huge.resize(desk.width() * 2, desk.height() * 2);
    centreOnDesktop(&huge);
    QCOMPARE(huge.pos(), QPoint(0, 0));   // never off the top-left
}

void TestWidgets::builder()
{
    BoundWindow window;
    setupWindow(&window, {"FormX", "Окно", 10, 20, 300 + FrameWidth, 200 + FrameHeight,
                          Border::Sizeable, Colour::Window, {TimesNewRoman, 19}});
    // The rows stand out of tab order on purpose, and places count within a parent: Button0 is 0,
    // the box 1 and Button1 2, while inside the box Edit1 comes before Edit2.
    const Control rows[] = {
        {Kind::Label, "Label1", nullptr, 0, 0, 10, 10, {}, NoTabStop, "Подпись"},
        {Kind::Button, "Button1", nullptr, 10, 100, 80, 25, {}, 2, "&Готово", HandCursor},
        {Kind::ScrollBox, "ScrollBox1", nullptr, 0, 20, 100, 50, {}, 1, nullptr},
        {Kind::Blank, "Edit2", "ScrollBox1", 5, 300, 17, 25, {}, 1, nullptr, NoFlags, Colour::Window,
         toEntry<&BoundWindow::m_blanks, 1>, "Пропуск 2"},
        {Kind::Blank, "Edit1", "ScrollBox1", 5, 5, 17, 25, {}, 0, nullptr, NoFlags, Colour::Inherit,
         toEntry<&BoundWindow::m_blanks, 0>},
        {Kind::Label, "Label2", "ScrollBox1", 0, 300, 50, 20, {}, NoTabStop, "под пропуском"},
        {Kind::Button, "Button0", nullptr, 100, 100, 80, 25, {}, 0, "Первая", NoFlags, Colour::Inherit,
         to<&BoundWindow::m_first>},
    };
    buildForm(&window, rows);
    QCOMPARE(window.objectName(), QString("FormX"));
    QCOMPARE(window.size(), QSize(300, 200));
    // Each row's control went to the member it names.
    QCOMPARE(window.m_first, control<QPushButton>(&window, "Button0"));
    // The index in toEntry decides the entry, not the order of the rows, which has Edit2 first.
    QCOMPARE(window.m_blanks[0], control<BlankEdit>(&window, "Edit1"));
    QCOMPARE(window.m_blanks[1], control<BlankEdit>(&window, "Edit2"));
    // The ampersand marks the shortcut letter and must not be part of the name read aloud.
    QCOMPARE(control<QPushButton>(&window, "Button1")->accessibleName(), QString("Готово"));
    QCOMPARE(control<BlankEdit>(&window, "Edit2")->accessibleName(), QString("Пропуск 2"));

    // Auto-size labels take their caption's size.
    auto* label = control<Label>(&window, "Label1");
    // The table asks for a width of 10; a label that fits its caption ignores it, and follows each
    // later caption too.
    QCOMPARE(label->width(), label->fontMetrics().horizontalAdvance("Подпись"));
    label->setCaption("Подпись длиннее");
    QCOMPARE(label->width(), label->fontMetrics().horizontalAdvance("Подпись длиннее"));

    // Edits lie above labels created after them.
    auto* edit2 = control<BlankEdit>(&window, "Edit2");
    // Label2 covers the place of Edit2 and comes later in the table, so without being raised the
    // blank would lie under it.
    QWidget* content = edit2->parentWidget();
    QVERIFY(content->children().indexOf(edit2) > content->children().indexOf(control<Label>(&window, "Label2")));

    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QList<QWidget*> expected{control<QPushButton>(&window, "Button0"), control<BlankEdit>(&window, "Edit1"),
                             edit2, control<QPushButton>(&window, "Button1"),
                             control<QPushButton>(&window, "Button0")};
    expected.first()->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected.at(i));
    }

    // Focus on a control below the visible part scrolls it into view.
    auto* box = control<ScrollBox>(&window, "ScrollBox1");
    // The focus leaves Edit2 and the box goes back to its top first, so that the scrolling seen
    // below comes from moveFocusTo. The blank lies at 300 in a box 50 high, well out of view.
    expected.first()->setFocus();
    box->verticalScrollBar()->setValue(0);
    moveFocusTo(edit2);
    QVERIFY(box->verticalScrollBar()->value() > 0);
    QVERIFY(box->viewport()->rect().contains(edit2->mapTo(box->viewport(), QPoint(0, 0))));
}

// Two lines of 19-px text in a 41-px label: closed up so that nothing is cut
// off, where a taller label keeps the font's own spacing.
void TestWidgets::wrappedLabelKeepsItsDescenders()
{
    // QTEST_MAIN does not map the designed typefaces, so that is done here, before the text is
    // measured.
    installFontSubstitutes();
    const QString text = "Если вы забыли правила постановки знаков препинания в БСП, нажмите "
                         "клавишу F1 или кнопку \"СПРАВОЧНИК\"  ";
    // Draws the same text in a label of the given height and returns the count of its dark pixels;
    // the line pitch the label chose goes out through `pitch`.
    auto render = [&](int height, int* pitch) {
        Label label;
        // A label that fits its caption would take a size of its own, and the height under test
        // would be lost.
        label.setFitsCaption(false);
        label.setWordWrap(true);
        label.setFont(pixelFont(TimesNewRoman, 19));
        label.setCaption(text);
        label.resize(737, height);
        *pitch = label.linePitch();
        const QImage image = label.grab().toImage();
        int ink = 0;   // dark pixels of the text
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        return ink;
    };
    int designedPitch = 0;
    int roomyPitch = 0;
    const int designed = render(41, &designedPitch);
    // The roomy label is the yardstick: with 100 pixels of height nothing is squeezed or cut.
    const int roomy = render(100, &roomyPitch);
    const QFontMetrics metrics(pixelFont(TimesNewRoman, 19));
    QCOMPARE(roomyPitch, metrics.lineSpacing());
    QVERIFY(designedPitch < metrics.lineSpacing());
    // The second line starts one pitch down and needs a full font height below that. If the height
    // were 22, the pitch could be 19 at most.
    QVERIFY(designedPitch + metrics.height() <= 41);
    QCOMPARE(designed, roomy);   // every pixel of both lines is painted
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
