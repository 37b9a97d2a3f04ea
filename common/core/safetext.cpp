// SPDX-License-Identifier: GPL-3.0-or-later
#include "safetext.h"


namespace core {

namespace {

constexpr char16_t Ellipsis = u'…';
constexpr char16_t NewBase = 0x25CC;   // dotted circle: the usual stand-in base for a mark
constexpr char16_t Joiner = 0x200D;
constexpr char16_t BreakPoint = 0x200B;   // zero-width space

void appendVisible(QString& out, char32_t c)
{
    if (isHiddenControl(c))
        out += QStringLiteral("<U+%1>").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    else
        out += QStringView(QChar::fromUcs4(c));
}

// Calls f with each character of text, a surrogate pair as one.
template <typename F>
void forEachCharacter(QStringView text, F f)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        f(c);
    }
}

// A cut that keeps both halves of a surrogate pair on one side.
qsizetype cutAt(QStringView text, qsizetype at)
{
    if (at > 0 && at < text.size() && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate())
        --at;
    return at;
}

} // namespace

bool isHiddenControl(char32_t c)
{
    if (c < 0x20)
        return c != u'\t' && c != u'\n';
    if (c >= 0x7F && c <= 0x9F)
        return true;
    switch (c) {
    case 0x061C:   // Arabic letter mark
    case 0x200E:   // left-to-right and right-to-left marks
    case 0x200F:
    case 0x2028:   // line and paragraph separators
    case 0x2029:
        return true;
    default:
        return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    }
}

QString withVisibleControls(QStringView text)
{
    QString out;
    out.reserve(text.size());
    forEachCharacter(text, [&out](char32_t c) { appendVisible(out, c); });
    return out;
}

QByteArray terminalText(QStringView text)
{
    return withVisibleControls(text).toUtf8();
}

QString displayText(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / LongCluster + 1);
    int cluster = 0;   // characters in the current cluster
    int run = 0;       // characters since the last blank or break point
    char32_t previous = 0;
    forEachCharacter(text, [&](char32_t c) {
        const bool joins = QChar::isMark(c) || c == Joiner || previous == Joiner;
        if (QChar::isSpace(c)) {
            run = 0;
        } else {
            if (joins && cluster >= LongCluster) {
                if (run >= LongRun) {
                    out += QChar(BreakPoint);
                    run = 0;
                }
                out += QChar(NewBase);
                ++run;
                cluster = 1;
            } else if (!joins && run >= LongRun) {
                out += QChar(BreakPoint);
                run = 0;
            }
            ++run;
        }
        cluster = joins ? cluster + 1 : 1;
        appendVisible(out, c);
        previous = c;
    });
    return out;
}

QString quoted(QStringView text, qsizetype length)
{
    if (text.size() <= length)
        return text.toString();
    return text.left(cutAt(text, length - 1)).toString() + QChar(Ellipsis);
}

QString shortened(QStringView text, qsizetype length)
{
    if (text.size() <= length)
        return text.toString();
    const qsizetype head = cutAt(text, (length - 1) / 3);
    const qsizetype tail = cutAt(text, text.size() - (length - 1 - head));
    return text.left(head).toString() + QChar(Ellipsis) + text.mid(tail).toString();
}

} // namespace core
