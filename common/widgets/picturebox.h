// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture control (stretched): shows a bitmap scaled to its size.
#include <QHash>
#include <QImage>
#include <QWidget>

class QPainter;

namespace widgets {

// The most pixels a picture may have once decoded, however small its file (a
// run-length file of a kilobyte may claim millions): room for a 12-megapixel
// photo of 4000 x 3000, the largest a teacher plausibly exports, and a bound on
// the memory that decoding one picture takes (48 MB at four bytes a pixel).
inline constexpr qint64 MaxPicturePixels = 4096 * 3072;
// A picture is kept at most this large on either side: the largest picture
// control shows 201 x 289, and a picture is kept for as long as its window
// lives, in each of a dozen places of a window. A larger one is scaled down,
// its proportions kept, as soon as it is decoded.
inline constexpr int MaxKeptSide = 640;

// Reads a whole Windows bitmap. Throws FileError when the file is missing,
// unreadable, not a BMP, shorter than its headers say, or when its pixels name
// colours its palette does not have.
QImage loadBitmap(const QString& path);
// The same for a file already read; path only names the file in messages.
// The picture is always 32 bits a pixel: nothing that draws it looks up a palette.
// It is at most MaxKeptSide on either side.
QImage decodeBitmap(const QByteArray& bytes, const QString& path);

// Draws a picture stretched over target, as the picture control shows it.
void drawStretched(QPainter& painter, const QRect& target, const QImage& picture);

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Replaces the picture only when the load succeeds; throws FileError otherwise.
    void loadFromFile(const QString& path);
    // Shows a picture decoded earlier (loadBitmap) from the file at path.
    void setPicture(const QImage& picture, const QString& path);
    void clear();

    const QImage& picture() const { return m_picture; }
    // Path of the file last loaded, empty when nothing is shown.
    const QString& source() const { return m_source; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage m_picture;
    QString m_source;
};

// The pictures a window shows again and again (marks, grades), each read and
// decoded once, when it is first shown.
class PictureCache {
public:
    // Shows the picture of the file in the box. A file that cannot be read
    // throws as loadBitmap does; nothing is kept then, and the box is unchanged.
    void show(PictureBox* box, const QString& path);

private:
    QHash<QString, QImage> m_pictures;
};

} // namespace widgets
