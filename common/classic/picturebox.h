#pragma once
// A picture control (stretched): shows a bitmap scaled to its size.
#include <QImage>
#include <QWidget>

namespace classic {

// Reads a whole Windows bitmap. Throws FileError when the file is missing,
// unreadable, not a BMP or shorter than its headers say.
QImage loadBitmap(const QString& path);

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
