// SPDX-License-Identifier: GPL-3.0-or-later
// A parsed topic as the help windows lay it out; the parsing itself needs no
// screen (helpfile.cpp).
#include "help/helpfile.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>

namespace help {

// ---------------------------------------------------------------------------
// The screen.
//
// A topic is put into the document block by block and run by run, each run
// with its own look. No markup language is read on the way, so nothing the
// author typed can become markup, and the time stays linear in the topic's
// size: the parser has already bounded that size (see MaxTopicCharacters).

namespace {

constexpr QChar BreakPoint(0x200B);   // zero-width space
constexpr QChar Joiner(0x200D);       // zero-width joiner
constexpr QChar NewBase(0x25CC);      // dotted circle: the usual stand-in base for a mark

// c belongs to the cluster of the character before it: a combining mark, the
// second half of a surrogate pair, a joiner or what follows a joiner.
bool joinsPrevious(QChar c, QChar previous)
{
    return c.isMark() || c.isLowSurrogate() || c == Joiner || previous == Joiner;
}

// A character the text document would take for the end of a block (a paragraph
// separator, its frame markers) stays within its line: a line of the file is
// one line on screen, whatever it holds.
QChar shownAs(QChar c)
{
    switch (c.unicode()) {
    case QChar::ParagraphSeparator:
        return QChar(QChar::LineSeparator);
    case 0xFDD0:   // the document's own frame markers; never text
    case 0xFDD1:
        return QChar(QChar::ReplacementCharacter);
    default:
        return c;
    }
}

// Where the breaking of a line stands, across the runs of one line.
struct Breaking {
    int run = 0;       // characters since the last blank or break point
    int cluster = 0;   // characters in the current cluster
    QChar previous;
};

// Appends text with break points in a run without blanks, after every LongRun
// characters, where a cluster starts. A cluster longer than LongCluster (a
// letter under a heap of marks) goes on over a new base, a dotted circle: a
// heap has no width of its own, so without bases it would be one unbreakable,
// costly piece of a line however it were split.
void appendText(QString& out, QStringView text, Breaking& b)
{
    for (QChar c : text) {
        const bool joins = joinsPrevious(c, b.previous);
        if (c.isSpace()) {
            b.run = 0;
            b.cluster = 0;
        } else {
            if (joins && b.cluster >= LongCluster && !c.isLowSurrogate()) {
                if (b.run >= LongRun) {
                    out += BreakPoint;
                    b.run = 0;
                }
                out += NewBase;
                ++b.run;
                b.cluster = 1;
            } else if (!joins && b.run >= LongRun) {
                out += BreakPoint;
                b.run = 0;
            }
            ++b.run;
            b.cluster = joins ? b.cluster + 1 : 1;
        }
        out += shownAs(c);
        b.previous = c;
    }
}

QString shownText(QStringView text, Breaking& b)
{
    QString out;
    out.reserve(text.size() + 2 * (text.size() / LongCluster) + 1);
    appendText(out, text, b);
    return out;
}

// The text a link shows: its own, or its topic's title cut at LinkTitleLength.
QStringView linkText(const Span& s)
{
    return QStringView(s.text).left(LinkTitleLength);
}

} // namespace

QString withBreaks(const QString& text)
{
    Breaking b;
    return shownText(text, b);
}

void fillDocument(QTextDocument* doc, const Topic& topic)
{
    // The gap around a paragraph or a list, as rich text puts around its own.
    constexpr qreal Gap = 12;
    constexpr qreal ListIndent = 24;

    doc->clear();
    QTextCursor c(doc);
    c.beginEditBlock();

    QTextBlockFormat heading;
    heading.setHeadingLevel(3);
    heading.setBottomMargin(0);
    QTextCharFormat headingText;
    headingText.setFontWeight(QFont::Bold);
    headingText.setProperty(QTextFormat::FontSizeAdjustment, 1);
    c.setBlockFormat(heading);
    c.setBlockCharFormat(headingText);
    Breaking titleBreaking;
    c.insertText(shownText(topic.title, titleBreaking), headingText);

    const QTextCharFormat plain;
    QTextCharFormat link;
    link.setAnchor(true);
    // Links are underlined, not only coloured, so that they show in any colours.
    link.setFontUnderline(true);
    link.setForeground(QGuiApplication::palette().link());

    for (const Block& b : topic.blocks) {
        for (qsizetype i = 0; i < b.lines.size(); ++i) {
            QTextBlockFormat f;
            f.setTopMargin(i == 0 ? Gap : 0);
            f.setBottomMargin(i + 1 == b.lines.size() ? Gap : 0);
            if (b.kind == Block::List) {
                f.setLeftMargin(ListIndent);
                f.setProperty(ListItemProperty, true);
            }
            c.insertBlock(f, plain);
            if (b.kind == Block::List)
                c.insertText(QStringLiteral("• "), plain);
            Breaking breaking;
            bool lineStart = true;   // blanks at the start of a line never show
            for (const Span& s : b.lines[i]) {
                QStringView text = s.link > 0 ? linkText(s) : QStringView(s.text);
                if (lineStart) {
                    qsizetype k = 0;
                    while (k < text.size() && text[k].isSpace())
                        ++k;
                    text = text.mid(k);
                    lineStart = text.isEmpty();
                }
                if (text.isEmpty())
                    continue;
                QTextCharFormat look = s.link > 0 ? link : plain;
                if (s.link > 0)
                    look.setAnchorHref(QStringLiteral("topic:%1").arg(s.link));
                if (s.bold)
                    look.setFontWeight(QFont::Bold);
                if (s.italic)
                    look.setFontItalic(true);
                c.insertText(shownText(text, breaking), look);
            }
        }
    }
    c.endEditBlock();
}

} // namespace help
