// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A multi-line text box that shows one text at a time, added line by line or
// read from a comment file.
#include <QPlainTextEdit>

namespace classic {

// The longest line a memo lays out as one. Laying out a line takes time that
// grows faster than its length (a line of 1 MB took over a minute), so a longer
// line is shown as several: broken after its last blank within the limit, or at
// the limit when it has none. Ordinary texts have no line near this long.
inline constexpr int MaxShownLineLength = 2000;

// The text as a memo shows it: every line longer than maxLength broken as above.
// Takes time linear in the text's length.
QString breakLongLines(const QString& text, int maxLength = MaxShownLineLength);

class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr);
    // Appends one line (the first line of an empty memo replaces its emptiness).
    void addLine(const QString& line);
    // The file's text replaces the memo's, only when it can be read.
    void loadFromFile(const QString& path);
};

} // namespace classic
