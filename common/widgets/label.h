// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label: text from the top-left corner, opaque in its parent's colour, sizing
// itself to its caption unless told to keep its size. A wrapped label of a fixed
// size whose lines would run past its bottom at the font's own line spacing
// closes them up just enough to fit, so that no descender is cut off.
#include <QLabel>
#include <QPointer>
#include <QTextLayout>

#include <memory>

namespace widgets {

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    void setFitsCaption(bool on) { m_fitsCaption = on; }
    bool fitsCaption() const { return m_fitsCaption; }
    void setCaption(const QString& caption);
    // The same, with the caption's advance in the label's font measured by the
    // caller (who may have shaped its text already).
    void setCaption(const QString& caption, int advance);
    QString caption() const { return text(); }
    // Ties a value to the heading it stands beside: assistive tools read the two
    // together, heading first ("Всего ошибок: 3"), whatever the caption becomes.
    void setHeading(const Label* heading);
    const Label* heading() const { return m_heading; }

    // The distance between the tops of wrapped lines as painted.
    int linePitch() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // The wrapped lines as painted, laid out once for a given text, width,
    // height and font rather than on every paint.
    struct Lines {
        QString text;
        QSize size;
        QFont font;
        int pitch = 0;
        std::unique_ptr<QTextLayout> layout;   // only where the lines are closed up
    };
    const Lines& wrappedLines() const;
    void nameAfterHeading();

    bool m_fitsCaption = true;
    QPointer<const Label> m_heading;
    mutable std::unique_ptr<Lines> m_lines;
};

} // namespace widgets
