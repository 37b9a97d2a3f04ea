// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture control (stretched): shows a bitmap scaled to its size.
#include <QImage>
#include <QWidget>

class QPainter;

namespace classic {

// The most pixels a picture may have: as many as a picture file of the largest
// size holds at one byte a pixel. Pictures are kept at four bytes a pixel, so
// one never takes more than 64 MB.
inline constexpr qint64 MaxPicturePixels = 16 * 1024 * 1024;

// Reads a whole Windows bitmap. Throws FileError when the file is missing,
// unreadable, not a BMP, shorter than its headers say, or when its pixels name
// colours its palette does not have.
QImage loadBitmap(const QString& path);
// The same for a file already read; path only names the file in messages.
// The picture is always 32 bits a pixel: nothing that draws it looks up a palette.
QImage decodeBitmap(const QByteArray& bytes, const QString& path);

// Draws a picture stretched over target, as the picture control shows it.
void drawStretched(QPainter& painter, const QRect& target, const QImage& picture);

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Replaces the picture only when the load succeeds; throws FileError otherwise.
    void loadFromFile(const QString& path);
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

} // namespace classic
