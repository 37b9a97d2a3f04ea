// SPDX-License-Identifier: GPL-3.0-or-later
#include "memo.h"

#include "core/textfile.h"

namespace widgets {

QString breakLongLines(const QString& text, int maxLength)
{
    maxLength = qMax(maxLength, 2);
    QString shown;
    qsizetype copied = 0;   // text before this is in shown
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != QLatin1Char('\n'))
            continue;
        // text[lineStart, i) is one line.
        qsizetype from = lineStart;
        while (i - from > maxLength) {
            qsizetype cut = from + maxLength;
            // After the last blank in the second half of the piece, so that a
            // line of words breaks between them.
            for (qsizetype k = cut - 1; k > from + maxLength / 2; --k) {
                if (text.at(k).isSpace()) {
                    cut = k + 1;
                    break;
                }
            }
            if (text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate())
                --cut;   // never between the halves of one character
            if (copied == 0)
                shown.reserve(text.size() + text.size() / (maxLength / 2) + 1);
            shown.append(QStringView(text).mid(copied, cut - copied));
            shown.append(QLatin1Char('\n'));
            copied = from = cut;
        }
        lineStart = i + 1;
    }
    if (copied == 0)
        return text;
    shown.append(QStringView(text).mid(copied));
    return shown;
}

QString memoText(const QString& text)
{
    const QString broken = breakLongLines(text);
    if (broken.count(QLatin1Char('\n')) < MaxShownBlocks)
        return broken;
    QString joined;
    joined.reserve(broken.size());
    qsizetype blockLength = -1;   // the current block's, or -1 before the first
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= broken.size(); ++i) {
        if (i < broken.size() && broken.at(i) != QLatin1Char('\n'))
            continue;
        const QStringView line = QStringView(broken).mid(lineStart, i - lineStart);
        if (blockLength < 0) {
            blockLength = line.size();
        } else if (blockLength + 1 + line.size() <= MaxShownLineLength) {
            joined += QChar(QChar::LineSeparator);
            blockLength += 1 + line.size();
        } else {
            joined += QLatin1Char('\n');
            blockLength = line.size();
        }
        joined += line;
        lineStart = i + 1;
    }
    return joined;
}

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);   // Tab leaves the memo, as in every other control
}

void Memo::addLine(const QString& line)
{
    if (document()->isEmpty())
        setPlainText(line);
    else
        appendPlainText(line);
}

void Memo::loadFromFile(const QString& path)
{
    const QString text = memoText(core::loadCommentText(path));   // throws: the memo keeps its text
    setPlainText(text);
}

} // namespace widgets
