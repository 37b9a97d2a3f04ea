#pragma once
// The help file: a human-editable UTF-8 text file split into topics, each found
// by its context number. Everything here is plain data and functions, no widgets,
// so the format can be checked without a screen.
//
// The format, in short (the teachers' description is content/help/FORMAT.md):
//
//   # a comment line: the first non-blank character is '#'
//   [topic 1] Title of topic 1            ("[тема 1]" is the same)
//   A paragraph. Its lines stay separate lines on screen.
//   A blank line starts a new paragraph.
//   - a list item ("- " at the start of the line)
//   **bold**, *italic*, [[5|link text]] or [[5]] (the link shows topic 5's title).
//   \* \[ \] \- \# \\ stand for the character itself.
//
// Leading and trailing blanks of a line do not matter. Parsing is strict: any
// mistake is an error whose Russian message names the file and, where there is
// one, the line. The author's text is always escaped when it becomes HTML; only
// the markup above turns into tags.
#include <QByteArray>
#include <QList>
#include <QString>

namespace help {

// A run of text with one style, or a link to another topic.
struct Span {
    QString text;
    bool bold = false;
    bool italic = false;
    int link = 0;   // the context number of the linked topic; 0: plain text
};

using Line = QList<Span>;

struct Block {
    enum Kind { Paragraph, List };
    Kind kind = Paragraph;
    QList<Line> lines;   // a paragraph's lines, or a list's items
};

struct Topic {
    int context = 0;
    QString title;
    QList<Block> blocks;
    int line = 0;        // the line of its header in the file
};

struct HelpDocument {
    QString fileName;    // as it is named in messages
    QList<Topic> topics; // in file order
    const Topic* topic(int context) const;
};

struct ParseResult {
    HelpDocument document;
    QString error;       // empty on success; otherwise a Russian message for the pupil
    bool ok() const { return error.isEmpty(); }
};

// The largest help file we read; anything bigger is not a help file.
inline constexpr qint64 MaxHelpFileSize = 1024 * 1024;
// The largest context number (nine digits).
inline constexpr int MaxContext = 999999999;

// Parses the bytes of a help file. fileName only names the file in messages.
ParseResult parseHelpFile(const QByteArray& bytes, const QString& fileName);

// The topic as HTML for QTextBrowser and rich-text labels: the title as a heading,
// then its paragraphs and lists. Links have the form "topic:N".
QString topicHtml(const Topic& topic);
// The topic's text without markup (titles, lines and items one per line).
QString topicPlainText(const Topic& topic);

// The link target of a URL made by topicHtml, or 0 if it is not one.
int linkTarget(const QString& href);

// Checks that name is a plain file name (no folders, not "." or ".."); returns
// an error message, or an empty string when the name is acceptable.
QString checkFileName(const QString& name);

struct Located {
    QString path;        // the file found; empty on error
    QString error;
};

// Finds the file named name in the folder dir regardless of letter case. When
// several names differ only in case, the exact spelling wins, else the first in
// sorted order.
Located locateHelpFile(const QString& name, const QString& dir);

// Locates, reads and parses a help file in dir (the current folder by default).
ParseResult loadHelpFile(const QString& name, const QString& dir = QString());

} // namespace help
