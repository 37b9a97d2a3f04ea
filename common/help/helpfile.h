// SPDX-License-Identifier: GPL-3.0-or-later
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
// one, the line. Parsing takes time linear in the size of the file.
//
// On screen a topic is built run by run from what the parser made of it: only
// the markup above turns into emphasis and links, never anything the author
// typed (HTML, images, addresses, Markdown). What one topic may expand to is
// bounded (MaxTopicLines and the rest), so that showing any topic is quick.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class QTextDocument;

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
    // Context number -> position in topics. The parser fills it, so that finding
    // a topic for each header and link does not scan the list.
    QHash<int, qsizetype> index;

    // The topic numbered context, or nullptr.
    const Topic* topic(int context) const;
};

struct ParseResult {
    HelpDocument document;
    QString error;       // empty on success; otherwise a Russian message for the pupil
    // The same error as a lesson check lists it: the file (its full path when
    // loadHelpFile found or looked for it), the line (0: the file as a whole)
    // and what is wrong, without the file's name.
    QString errorFile;
    int errorLine = 0;
    QString errorReason;
    bool ok() const { return error.isEmpty(); }
};

// The largest help file we read; anything bigger is not a help file.
inline constexpr qint64 MaxHelpFileSize = 1024 * 1024;
// The largest context number (nine digits).
inline constexpr int MaxContext = 999999999;

// Parses the bytes of a help file. fileName only names the file in messages.
ParseResult parseHelpFile(const QByteArray& bytes, const QString& fileName);

// Puts the topic into doc as the help windows show it: the title as a heading,
// then each line of the file as one block of the document, with the spacing of
// the file (lines of a paragraph and items of a list close together, a gap
// around each paragraph and list), list items indented behind a bullet and
// marked with ListItemProperty, links as anchors "topic:N", underlined. Nothing
// in the text is read as markup. Over-long runs and clusters get invisible
// break points (see withBreaks). Takes time linear in the topic's size.
void fillDocument(QTextDocument* doc, const Topic& topic);
// The block property that marks a list item.
inline constexpr int ListItemProperty = 0x100000 + 1;   // QTextFormat::UserProperty + 1
// The topic's text without markup (titles, lines and items one per line).
QString topicPlainText(const Topic& topic);

// What one topic may expand to on screen. A topic beyond any of these is an
// error of the file that names the topic: laying out text takes time and memory
// that grow with all three, and some of it faster than linearly.
inline constexpr int MaxTopicLines = 2000;            // lines and list items
inline constexpr int MaxTopicCharacters = 100000;     // link titles counted where they show
inline constexpr int MaxTopicSpans = 10000;           // runs of one look: emphasis, links, plain text
inline constexpr int MaxTitleLength = 300;
// A link to a topic shows at most this much of its title.
inline constexpr int LinkTitleLength = 120;

// Text laid out on screen must give the line breaker somewhere to break: a run
// without blanks longer than this gets an invisible break point after every
// LongRun characters. Real words are far shorter, so they are never split.
inline constexpr int LongRun = 40;
// Nor may one character cluster be long: a heap of combining marks on one
// letter has no width, so it never wraps and costs time on every line it is
// laid out in. A letter keeps its few marks (a stress, a diaeresis); after
// LongCluster characters of one cluster the rest goes on over a dotted circle
// (U+25CC, the usual stand-in base of a mark), again and again.
inline constexpr int LongCluster = 16;
QString withBreaks(const QString& text);

// The link target of a URL "topic:N", or 0 if it is not one.
int linkTarget(const QString& href);

// Checks that name is a plain file name (no folders, not "." or ".."); returns
// an error message, or an empty string when the name is acceptable.
QString checkFileName(const QString& name);

struct Located {
    QString path;        // the file found; empty on error
    QString error;
};

// Finds the entry named name in the folder dir regardless of letter case. A file
// wins over an entry of another kind (a folder, a pipe); among them the exact
// spelling wins, else the first in sorted order. dir empty: the current folder,
// and the path found is then relative to it.
Located locateHelpFile(const QString& name, const QString& dir);

// Locates, reads and parses a help file in dir (the current folder by default).
// Only a regular file of at most MaxHelpFileSize bytes is read; anything else
// (a folder, a pipe, a device) is an error naming the file by its full path,
// never a wait.
ParseResult loadHelpFile(const QString& name, const QString& dir = QString());

} // namespace help
