// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile data files: pipes, devices, folders, over-size files, damaged bitmaps
// and over-long lines in place of punctdrill's pictures and comments. Each is
// either reported, naming the file, or shown as it should be; the windows go on
// working, and nothing hangs. Also: every failure of a handler is reported.
#include "hangbound.h"
#include "files.h"
#include "testmain.h"
#include "drillfixture.h"
#include "drillwindows.h"
#include "hostilefiles.h"
#include "hostileinputs.h"

#include "windows/program.h"

#include "widgets/blankedit.h"
#include "widgets/fonts.h"
#include "widgets/label.h"
#include "widgets/memo.h"
#include "windowtesting.h"
#include "widgets/picturebox.h"
#include "core/textfile.h"

#include <QDir>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <new>
#include <stdexcept>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

using namespace widgets;
using namespace core;
using hostile::Bitmap;
using hostile::bytesOf;

namespace {


// The things that can stand where a data file is expected. The values travel through the QtTest
// tables as int and are turned back into Kind before makeHostile puts the thing on disk. Bytes is
// the one kind that uses the row's bytes, and OverSize the one that uses the limit; the others
// need just the path.
enum class Kind { Bytes, Fifo, DeviceLink, Folder, OverSize, Loop };

// Puts the hostile thing at path.
void makeHostile(const QString& path, Kind kind, const QByteArray& bytes, qint64 limit)
{
    // The parent folder must exist first, since neither opening a file for writing nor mkfifo or a
    // link creates it.
    QDir().mkpath(QFileInfo(path).path());
    switch (kind) {
    case Kind::Bytes: {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
        break;
    }
    case Kind::Fifo:
        // Nothing ever opens the writing end, so a plain blocking open for reading would wait for
        // ever. mkfifo also fails if the path is taken, so the caller has to clear it first.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Kind::DeviceLink:
        // Reading /dev/zero never reaches an end, so a reader that waits for end of file would go
        // on filling memory.
        QVERIFY(QFile::link("/dev/zero", path));
        break;
    case Kind::Folder:
        QVERIFY(QDir().mkpath(path));
        break;
    case Kind::Loop:
        // The link's target is its own bare name, looked up in the folder that holds the link.
        // Following it leads back to itself until the system gives up with an error.
        QVERIFY(QFile::link(QFileInfo(path).fileName(), path));
        break;
    case Kind::OverSize: {   // one byte over the limit, without writing it all
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // resize sets the length without supplying the data. One byte past the limit is the
        // smallest size that must be refused; the 1 MB comment rows cover a file of exactly the
        // limit.
        QVERIFY(f.resize(limit + 1));
        break;
    }
    }
}

QWidget* window(const char* name)
{
    // Hidden top-level windows are found too, which lets comment() fetch Form3 before it is shown.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name))
            return w;
    }
    return nullptr;
}

template <typename T>
T* child(QWidget* parent, const char* name)
{
    // A missing parent gives null instead of a crash, so window() and child() can be chained. The
    // search goes through nested children, not just direct ones.
    return parent ? parent->findChild<T*>(QLatin1String(name)) : nullptr;
}

const QRgb White = qRgb(255, 255, 255);
const QRgb Green = qRgb(0, 128, 0);
const QRgb Red = qRgb(255, 0, 0);

// A picture given row by row from the top, one letter a pixel: w, g, r.
QImage picture(const QStringList& rowsFromTop)
{
    // The width comes from the first row, so the other rows must be at least as long.
    QImage image(int(rowsFromTop.first().size()), int(rowsFromTop.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QChar c = rowsFromTop.at(y).at(x);
            // Any letter other than g and r counts as white, so a typing slip in a picture shows
            // up as a white pixel.
            image.setPixel(x, y, c == 'g' ? Green : c == 'r' ? Red : White);
        }
    }
    return image;
}

// Bitmaps that once broke the loader.
QByteArray outOfRangePalette()
{
    // Two colours make 0 and 1 the valid indices, while each pixel holds 200. The header and the
    // sizes agree with each other, so the pixel values are the thing to catch.
    return Bitmap{64, 48, 8, 0, {Red, Green}, {}, {}, hostile::rows(64, 48, 8, [](int, int) { return 200; })}
        .bytes();
}

QByteArray noPalette()
{
    // A colour count of 0 in a BMP header stands for the full 256 at 8 bits, which would take 1024
    // bytes. Here the pixels start right after the 54 bytes of headers, so there is no room for
    // such a palette.
    return Bitmap{64, 48, 8, 0, {}, 0u, {}, hostile::rows(64, 48, 8, [](int, int) { return 1; })}.bytes();
}

// 8 x 4, bottom row first: g g . . . r r . | end of line | nothing | jump a row up | g x 8 | end
QByteArray runLength8WithJumps()
{
    // Traced from the bottom row: 2,1 draws two greens; 0,2,3,0 moves x from 2 to 5; 2,2 draws two
    // reds; 0,0 ends the row and a second 0,0 leaves the next one empty; 0,2,0,1 moves up to the
    // top row; 8,1 fills it; 0,1 ends the picture. Skipped pixels are expected in colour 0, which
    // is why White comes first in the palette.
    return Bitmap{8, 4, 8, 1, {White, Green, Red}, {}, {},
                  bytesOf({2, 1, 0, 2, 3, 0, 2, 2, 0, 0, 0, 0, 0, 2, 0, 1, 8, 1, 0, 1})}
        .bytes();
}
QImage runLength8Picture() { return picture({"gggggggg", "wwwwwwww", "wwwwwwww", "ggwwwrrw"}); }

// 8 x 2: a run of three (g r g), a jump of two, three literal (r g r), then the end.
QByteArray runLength4WithJumps()
{
    // In RLE4 a run alternates the two halves of its byte, so 3,0x12 gives 1,2,1. The jump 0,2,2,0
    // moves x from 3 to 5. The literal 0,3 then reads 2,1,2 from 0x21,0x20 and leaves the last
    // half byte unused.
    return Bitmap{8, 2, 4, 2, {White, Green, Red}, {}, {},
                  bytesOf({3, 0x12, 0, 2, 2, 0, 0, 3, 0x21, 0x20, 0, 1})}
        .bytes();
}
QImage runLength4Picture() { return picture({"wwwwwwww", "grgwwrgr"}); }

QString commentOfOneLine(qint64 length, bool withSpaces)
{
    // One byte a letter makes the length in characters equal to the file size, so MaxTextBytes
    // letters give a file exactly at the cap.
    QString line(length, QChar(0x0430));   // 'а', one byte in Windows-1251
    if (withSpaces) {
        // Blanks fall at 7, 16, 25 and so on, leaving words of eight letters after the first of
        // seven, so a break after a blank is always near at hand.
        for (qint64 i = 7; i < length; i += 9)
            line[i] = QLatin1Char(' ');
    }
    return line;
}

using testsupport::win1251;

} // namespace

// Apart from the last test, each slot is fed by its namesake ending in _data: QtTest runs it once
// per row, with a fresh fixture and program where it uses them.
class TestHostile : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after each row, failed ones included, so a row that stopped halfway leaves
    // no window open for the next.
    void cleanup() { QApplication::closeAllWindows(); }

    void bitmapVerdicts_data();
    void bitmapVerdicts();
    void longLinesBreakForDisplay_data();
    void longLinesBreakForDisplay();
    void startPicture_data();
    void startPicture();
    void comment_data();
    void comment();
    void handlerFailuresAreReported();
};

// Damaged bitmaps are refused whole; nothing of them reaches the screen.
void TestHostile::bitmapVerdicts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");   // empty: accepted

    // Just the part of the message that tells the reason; the tests look for it inside the whole
    // text.
    const QString damaged = "это не рисунок BMP или он повреждён";
    // Makes a filler that gives each pixel the same index. The inner lambda copies index, because
    // it is used after the outer call has returned.
    auto all = [](int index) { return [index](int, int) { return index; }; };

    QTest::newRow("8-bit, every index in the palette")
        << Bitmap{5, 3, 8, 0, {Red, Green}, {}, {}, hostile::rows(5, 3, 8, [](int x, int) { return x % 2; })}.bytes()
        << "";
    QTest::newRow("8-bit, index past a palette of 2") << outOfRangePalette() << damaged;
    QTest::newRow("8-bit, no palette") << noPalette() << damaged;
    // The header claims 256 colours, so its palette would end at 54 + 1024 = 1078, but the pixels
    // start at 54 + 8 = 62. Index 1 is within the two real colours, so the fault lies in the
    // palette's extent alone.
    QTest::newRow("8-bit, palette runs into the pixels")
        << Bitmap{5, 3, 8, 0, {Red, Green}, 256u, {}, hostile::rows(5, 3, 8, all(1))}.bytes() << damaged;
    QTest::newRow("4-bit, index past a palette of 4")
        << Bitmap{5, 3, 4, 0, {Red, Green, White, Red}, {}, {}, hostile::rows(5, 3, 4, all(15))}.bytes() << damaged;
    QTest::newRow("1-bit, one colour, every bit clear")
        << Bitmap{9, 2, 1, 0, {Green}, {}, {}, hostile::rows(9, 2, 1, all(0))}.bytes() << "";
    // With two rows, y == 1 is the bottom one, and x == 8 is the first bit of its second byte. One
    // pixel out of 18 is wrong, so checking only the first byte or the first pixels of a row would
    // miss it.
    QTest::newRow("1-bit, one colour, a bit set")
        << Bitmap{9, 2, 1, 0, {Green}, {}, {}, hostile::rows(9, 2, 1, [](int x, int y) { return x == 8 && y == 1; })}
               .bytes()
        << damaged;

    QByteArray shortHeader = Bitmap{2, 2, 24, 0, {}, {}, {}, hostile::rows(2, 2, 24, all(0))}.bytes();
    // Offset 14 holds the size of the info header, which bytes() sets to 40. The rest of the file
    // stays as it was.
    qToLittleEndian<quint32>(52, shortHeader.data() + 14);   // a header size Qt would misread
    QTest::newRow("unknown header size") << shortHeader << damaged;
    // Compression 3 puts three colour masks, 12 bytes, after the 40-byte header, at offset 54. The
    // pixels are set to start at 54 as well, so the two overlap.
    QTest::newRow("bit fields, masks over the pixels")
        << Bitmap{2, 2, 32, 3, {}, {}, 54u, hostile::rows(2, 2, 32, all(0))}.bytes() << damaged;

    // With two colours, index 1 is the last valid one and index 2 the first that must be refused.
    const QList<QRgb> two{White, Green};
    QTest::newRow("RLE8 with jumps") << runLength8WithJumps() << "";
    QTest::newRow("RLE8 run past the end of the row")
        << Bitmap{4, 1, 8, 1, two, {}, {}, bytesOf({5, 1, 0, 1})}.bytes() << damaged;
    // A literal of three bytes is padded to an even length, hence the 0 before the end mark 0,1.
    QTest::newRow("RLE8 literal past the end of the row")
        << Bitmap{2, 1, 8, 1, two, {}, {}, bytesOf({0, 3, 1, 1, 1, 0, 0, 1})}.bytes() << damaged;
    // The jump goes one pixel right and three rows up from the bottom row, in a picture of two
    // rows.
    QTest::newRow("RLE8 jump out of the picture")
        << Bitmap{4, 2, 8, 1, two, {}, {}, bytesOf({0, 2, 1, 3, 1, 1, 0, 1})}.bytes() << damaged;
    // The first 0,0 ends the only row, so the run after it would land on a row that does not
    // exist.
    QTest::newRow("RLE8 writes above the top row")
        << Bitmap{4, 1, 8, 1, two, {}, {}, bytesOf({0, 0, 1, 1, 0, 1})}.bytes() << damaged;
    QTest::newRow("RLE8 without an end mark")
        << Bitmap{4, 1, 8, 1, two, {}, {}, bytesOf({4, 1, 0, 0})}.bytes() << damaged;
    QTest::newRow("RLE8 index past the palette")
        << Bitmap{4, 1, 8, 1, two, {}, {}, bytesOf({4, 2, 0, 1})}.bytes() << damaged;
    // The literal's half bytes are 0, 1, 1 and 5; just the last is past the palette of two.
    QTest::newRow("RLE4 literal index past the palette")
        << Bitmap{4, 1, 4, 2, two, {}, {}, bytesOf({0, 4, 0x01, 0x15, 0, 1})}.bytes() << damaged;
    // The stream itself fits the row; what is refused is a negative height together with
    // compression, which the BMP format does not allow.
    QTest::newRow("RLE8 stored top-down")
        << Bitmap{4, -1, 8, 1, two, {}, {}, bytesOf({4, 1, 0, 1})}.bytes() << damaged;
    QByteArray longStream = Bitmap{4, 1, 8, 1, two, {}, {}, bytesOf({4, 1, 0, 1})}.bytes();
    // Offset 34 holds the size of the pixel data; the stream really has four bytes.
    qToLittleEndian<quint32>(4096, longStream.data() + 34);   // the stream's size claims more than is there
    QTest::newRow("RLE8 stream longer than the file") << longStream << damaged;
    // The stream is a bare end mark, so the file's length says nothing about the memory the
    // picture needs; that has to be judged from width and height. 4096 x 4096 is 16,777,216 pixels
    // and 4097 x 3072 is 12,585,984, both refused, while 4000 x 3000, or 12,000,000, must still be
    // accepted.
    QTest::newRow("RLE8 of 4096 x 4096 in a kilobyte")
        << Bitmap{4096, 4096, 8, 1, two, {}, {}, bytesOf({0, 1})}.bytes() << "рисунок слишком велик";
    QTest::newRow("RLE4 of 4097 x 3072 in a kilobyte")
        << Bitmap{4097, 3072, 4, 2, two, {}, {}, bytesOf({0, 1})}.bytes() << "рисунок слишком велик";
    QTest::newRow("RLE8 photo of 4000 x 3000")
        << Bitmap{4000, 3000, 8, 1, two, {}, {}, bytesOf({0, 1})}.bytes() << "";
}

void TestHostile::bitmapVerdicts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    try {
        // The bytes are passed directly and nothing is read from disk; the name is there to be
        // found in the error message.
        const QImage image = decodeBitmap(bytes, "img/x.bmp");
        QVERIFY2(reason.isEmpty(), "a damaged bitmap was accepted");
        // Nothing drawn ever looks up a palette, and no picture is kept large.
        QVERIFY(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32);
        QVERIFY(image.width() <= MaxKeptSide && image.height() <= MaxKeptSide);
    } catch (const FileError& e) {
        // A refusal is right only for a row that gives a reason, and it must carry that reason and
        // the file's name. Other exceptions are not caught here, so they do not pass for a
        // refusal.
        QVERIFY2(!reason.isEmpty(), qPrintable(e.message()));
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        QVERIFY(e.message().contains("img/x.bmp"));
    }
}

void TestHostile::longLinesBreakForDisplay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("shown");

    const QString ordinary = "Первая строка, довольно длинная, но обычная.\n\nТретья, после пустой.\n";
    QTest::newRow("ordinary text unchanged") << ordinary << MaxShownLineLength << ordinary;
    QTest::newRow("a line of the limit's length unchanged") << QString(10, 'x') << 10 << QString(10, 'x');
    // 23 characters at a limit of 10 give lines of 10, 10 and 3.
    QTest::newRow("a run without blanks, cut at the limit")
        << QString(23, 'x') << 10 << QString(10, 'x') + "\n" + QString(10, 'x') + "\n" + QString(3, 'x');
    // The first ten characters are "aaaa bbb c", so the break comes after the blank at index 8.
    // That blank stays at the end of its line, so joining the lines gives back the text.
    QTest::newRow("words, broken after the last blank") << "aaaa bbb cccc dd\nee" << 10
                                                        << "aaaa bbb \ncccc dd\nee";
    // The sole blank is at index 2, and breaking there would leave a very short line, so the cut
    // is made at 10 characters instead.
    QTest::newRow("a blank in the first half is not used") << "ab cdefghijkl" << 10 << "ab cdefghi\njkl";
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");   // one character, two UTF-16 units
    // The clef takes units 9 and 10, so a cut at 10 would split it. The line ends at 9 instead and
    // the whole pair moves down.
    QTest::newRow("a surrogate pair stays whole")
        << QString(9, 'x') + clef + "y" << 10 << QString(9, 'x') + "\n" + clef + "y";
}

void TestHostile::longLinesBreakForDisplay()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, shown);
    QCOMPARE(breakLongLines(text, limit), shown);
}

// A hostile file as the start picture of the test window (img/im0.bmp).
void TestHostile::startPicture_data()
{
    // Passed as int, a type QtTest can already store in a column, so Kind needs no registration as
    // a metatype.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");   // empty: shown
    QTest::addColumn<QImage>("expected");

    const QString damaged = "это не рисунок BMP или он повреждён";
    QTest::newRow("FIFO") << int(Kind::Fifo) << QByteArray() << "это не обычный файл" << QImage();
    QTest::newRow("link to /dev/zero") << int(Kind::DeviceLink) << QByteArray() << "это не обычный файл" << QImage();
    QTest::newRow("folder") << int(Kind::Folder) << QByteArray() << "это папка, а не файл" << QImage();
    QTest::newRow("over-size picture") << int(Kind::OverSize) << QByteArray()
                                       << "файл слишком велик (больше 16384 КБ)" << QImage();
    QTest::newRow("index past the palette") << int(Kind::Bytes) << outOfRangePalette() << damaged << QImage();
    QTest::newRow("no palette") << int(Kind::Bytes) << noPalette() << damaged << QImage();
    QTest::newRow("RLE8 with jumps") << int(Kind::Bytes) << runLength8WithJumps() << QString() << runLength8Picture();
    QTest::newRow("RLE4 with jumps") << int(Kind::Bytes) << runLength4WithJumps() << QString() << runLength4Picture();
}

void TestHostile::startPicture()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QFETCH(QImage, expected);

    DrillFixture data;
    data.allPictures();
    // The sound picture has to go first: mkfifo, a link and a new folder all fail on a taken name.
    // The check also proves that the picture was there under this name.
    QVERIFY(QFile::remove("img/im0.bmp"));
    makeHostile("img/im0.bmp", Kind(kind), bytes, MaxPictureBytes);

    // Created before the program starts and alive to the end of the function, so it spans loading,
    // painting and the click on the button.
    Watchdog watchdog(QByteArray("starting with a hostile img/im0.bmp: ") + QTest::currentDataTag());
    punctdrill::Program program(data.model);
    program.start();
    QWidget* form1 = window("Form1");
    QVERIFY(form1);
    QVERIFY(QTest::qWaitForWindowExposed(form1));
    WAIT_UNTIL(program.startFinished());   // its report, if any, has come
    auto* image1 = child<PictureBox>(form1, "Image1");
    QVERIFY(image1);
    // grab() runs the painting code, so a picture that loads but cannot be drawn is caught as
    // well.
    image1->grab();   // painted as on screen

    if (reason.isEmpty()) {
        QVERIFY2(data.reports.isEmpty(), qPrintable(data.reports.join('\n')));
        // A decoded picture may be RGB32 or ARGB32, and QImage's comparison takes the format into
        // account, so both sides are brought to RGB32.
        QCOMPARE(image1->picture().convertToFormat(QImage::Format_RGB32), expected);
    } else {
        // Exactly one report, with the full path in quotes and the reason, and the box is left
        // without a picture.
        QCOMPARE(data.reports.size(), 1);
        QVERIFY2(data.reports.first().contains("\"" + QDir::current().absoluteFilePath("img/im0.bmp") + "\""), qPrintable(data.reports.first()));
        QVERIFY2(data.reports.first().contains(reason), qPrintable(data.reports.first()));
        QVERIFY(image1->picture().isNull());
    }

    // The window goes on: the check counts the empty blanks and shows the grade picture.
    child<QPushButton>(form1, "Button1")->click();
    QCOMPARE(child<Label>(form1, "Label1")->caption(), QString("10"));
    QCOMPARE(image1->source(), QString("img/im2.bmp"));
    image1->grab();
    // The count is the same as before the click, so the check and the grade picture added no
    // report of their own.
    QCOMPARE(data.reports.size(), reason.isEmpty() ? 0 : 1);
}

// A hostile file as the comment of blank 1 (text/k1.txt), shown after the check.
void TestHostile::comment_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");   // empty: shown

    QTest::newRow("FIFO") << int(Kind::Fifo) << QByteArray() << "это не обычный файл";
    QTest::newRow("link to /dev/zero") << int(Kind::DeviceLink) << QByteArray() << "это не обычный файл";
    QTest::newRow("folder") << int(Kind::Folder) << QByteArray() << "это папка, а не файл";
    QTest::newRow("over-size comment") << int(Kind::OverSize) << QByteArray() << "файл слишком велик (больше 1024 КБ)";
    // Exactly MaxTextBytes bytes, so the cap itself is still accepted; the over-size row is one
    // byte more.
    QTest::newRow("1 MB line without blanks") << int(Kind::Bytes) << win1251(commentOfOneLine(MaxTextBytes, false)) << "";
    QTest::newRow("1 MB line of words") << int(Kind::Bytes) << win1251(commentOfOneLine(MaxTextBytes, true)) << "";
    QTest::newRow("symbolic link to itself") << int(Kind::Loop) << QByteArray() << "замкнуты в круг";
    // Files of a megabyte of short lines, lone CRs and heaps of marks.
    for (const hostile::Input& input : hostile::commentInputs())
        QTest::newRow(qPrintable(input.name)) << int(Kind::Bytes) << input.bytes << "";
}

void TestHostile::comment()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    DrillFixture data;
    data.allPictures();
    // A sound comment for blank 2, used at the end to show that the window still works after the
    // hostile one.
    data.text("text/k2.txt", "Второй комментарий.\r\n");
    makeHostile("text/k1.txt", Kind(kind), bytes, MaxTextBytes);

    punctdrill::Program program(data.model);
    program.start();
    QWidget* form1 = window("Form1");
    QVERIFY(form1);
    QVERIFY(QTest::qWaitForWindowExposed(form1));
    // Without this click the double click below would open no comment.
    child<QPushButton>(form1, "Button1")->click();   // comments open after the check

    QWidget* form3 = window("Form3");
    {
        // Kept in its own block so that it covers just the opening and painting of the comment,
        // not the comparison of a megabyte of lines after it.
        Watchdog watchdog(QByteArray("showing a hostile text/k1.txt: ") + QTest::currentDataTag());
        QTest::mouseDClick(drilltests::testBlank(program.testWindow(), 1), Qt::LeftButton);
        form3->grab();   // laid out and painted as on screen
    }
    // Has to come after the double click, because the memo does not exist until the window is
    // first shown.
    auto* memo1 = child<Memo>(form3, "Memo1");   // built when first shown
    QVERIFY(memo1);

    if (reason.isEmpty()) {
        QVERIFY2(data.reports.isEmpty(), qPrintable(data.reports.join('\n')));
        // Breaking may add line ends but must not drop or change a character. So the shown lines,
        // joined without separators, are compared with the decoded file stripped of its own line
        // ends.
        const QStringList lines = windowtests::memoLines(memo1);
        QVERIFY(lines.size() > 1);
        for (const QString& line : lines)
            QVERIFY(line.size() <= MaxShownLineLength);
        // Broken for display, nothing lost.
        QCOMPARE(lines.join(QString()), textFromCommentFile(bytes).remove(QLatin1Char('\n')));
    } else {
        QCOMPARE(data.reports.size(), 1);
        QVERIFY2(data.reports.first().contains("\"" + QDir::current().absoluteFilePath("text/k1.txt") + "\""), qPrintable(data.reports.first()));
        QVERIFY2(data.reports.first().contains(reason), qPrintable(data.reports.first()));
    }

    // The windows go on: the next comment shows, and the comment window closes.
    QTest::mouseDClick(drilltests::testBlank(program.testWindow(), 2), Qt::LeftButton);
    QVERIFY(form3->isVisible());
    // The same memo is used again, and its one line shows that nothing of the first comment is
    // left in it.
    QCOMPARE(windowtests::memoLines(memo1), QStringList{"Второй комментарий."});
    child<QPushButton>(form3, "Button1")->click();
    QVERIFY(!form3->isVisible());
    QCOMPARE(data.reports.size(), reason.isEmpty() ? 0 : 1);
}

// Whatever a handler throws, out of memory included, is reported and ends only
// that handler: the same button works again afterwards.
void TestHostile::handlerFailuresAreReported()
{
    // No program is started here; the fixture is needed for its list of reports.
    DrillFixture data;
    QPushButton button;
    int runs = 0;
    std::function<void()> failure;
    // The handler takes failure by reference, so each assignment below changes what the next click
    // does without connecting again.
    connectGuarded(&button, &QPushButton::clicked, &button, [&](bool) {
        // Counted before the throw, so that runs which fail are counted too.
        ++runs;
        if (failure)
            failure();
    });

    failure = [] { throw std::bad_alloc(); };
    button.click();
    failure = [] { throw FileError("text/k1.txt", "ошибка чтения"); };
    button.click();
    failure = [] { throw std::runtime_error("broken invariant"); };
    button.click();
    // An int has no what() to quote, so the expected report is the general sentence without a
    // detail.
    failure = [] { throw 42; };
    button.click();
    // An empty std::function tests as false, so the fifth click runs the handler to its end.
    failure = nullptr;
    button.click();

    // Five runs but four reports: the connection outlived each exception, and the clean run
    // reported nothing.
    QCOMPARE(runs, 5);
    QCOMPARE(data.reports, (QStringList{outOfMemoryMessage(),
                                        "Не удаётся прочитать файл \"" + QDir::current().absoluteFilePath("text/k1.txt")
                                            + "\": ошибка чтения.",
                                        "Внутренняя ошибка программы: broken invariant.",
                                        "Внутренняя ошибка программы."}));
    // The list above compares this message with itself, so its wording is checked separately; an
    // empty text would otherwise pass.
    QVERIFY(outOfMemoryMessage().contains("памяти"));
}

WINDOW_TEST_MAIN(TestHostile)
#include "tst_hostile.moc"
