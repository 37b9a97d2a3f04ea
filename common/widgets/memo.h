// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A multi-line text box that shows one text at a time, added line by line or
// read from a comment file.
#include <QPlainTextEdit>

namespace widgets {

// The longest line a memo lays out as one. Laying out a line takes time that
// grows faster than its length (a line of 1 MB took over a minute), so a longer
// line is shown as several: broken after its last blank within the limit, or at
// the limit when it has none. Ordinary texts have no line near this long.
inline constexpr int MaxShownLineLength = 2000;

// The text as a memo shows it: every line longer than maxLength broken as above.
// Takes time linear in the text's length.
QString breakLongLines(const QString& text, int maxLength = MaxShownLineLength);

// Each line is a block of the memo's document, and blocks cost time of their
// own: a file of half a million short lines took seconds to show. A text of
// more lines than this keeps its lines but joins runs of them, by line
// separators, into blocks of up to MaxShownLineLength characters.
inline constexpr int MaxShownBlocks = 1000;
// The text of a file as the memo holds it: long lines broken, and many lines
// joined into fewer blocks as above. Takes time linear in the text's length.
QString memoText(const QString& text);

class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr);
    // Appends one line (the first line of an empty memo replaces its emptiness).
    void addLine(const QString& line);
    // The file's text replaces the memo's, only when it can be read. The file
    // is Windows-1251 or UTF-8 text (see textFromCommentFile).
    void loadFromFile(const QString& path);
};

} // namespace widgets
