// SPDX-License-Identifier: GPL-3.0-or-later
#include "memo.h"

#include "textfile.h"

namespace classic {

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
    const QString text = breakLongLines(loadWin1251Text(path));   // throws: the memo keeps its text
    setPlainText(text);
}

} // namespace classic
