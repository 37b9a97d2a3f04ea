// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzing the comment path without its window: decoding as Windows-1251 or
// UTF-8 with the line breaks made uniform, then the memo's breaking of
// over-long lines and joining of many lines into fewer blocks. What the memo
// shows must be the text with line breaks added and nothing else, no line
// longer than the limit, and few blocks.
#include "widgets/memo.h"
#include "core/textfile.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "comment text: %s\n", what);
    std::abort();
}

qsizetype longestLine(const QString& text)
{
    qsizetype longest = 0, lineStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text.at(i) == QLatin1Char('\n')) {
            longest = qMax(longest, i - lineStart);
            lineStart = i + 1;
        }
    }
    return longest;
}

void checkShown(const QString& text, int limit)
{
    const QString shown = widgets::breakLongLines(text, limit);
    QString joinedText = text, joinedShown = shown;
    joinedText.remove(QLatin1Char('\n'));
    joinedShown.remove(QLatin1Char('\n'));
    if (joinedShown != joinedText)
        fail("the shown text differs from the file's by more than line breaks");
    if (longestLine(shown) > limit)
        fail("a shown line is longer than the limit");
    if (longestLine(text) <= limit && shown != text)
        fail("a text without over-long lines was changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = core::textFromCommentFile(bytes);
    if (text.contains(QLatin1Char('\r')))
        fail("a carriage return was left in the text");
    if (text.size() > bytes.size())
        fail("the text is longer than the file");
    // The memo's blocks: the broken lines, joined by line separators.
    const QString held = widgets::memoText(text);
    QString heldLines = held;
    heldLines.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    if (!text.contains(QChar(QChar::LineSeparator)) && heldLines != widgets::breakLongLines(text))
        fail("the memo's blocks are not the broken lines");
    if (held.count(QLatin1Char('\n')) > widgets::MaxShownBlocks + held.size() / widgets::MaxShownLineLength * 2)
        fail("the memo holds too many blocks");
    // The real limit, and small ones that the fuzzer's short inputs reach.
    checkShown(text, widgets::MaxShownLineLength);
    checkShown(text, 16);
    checkShown(text, 2);
    return 0;
}
