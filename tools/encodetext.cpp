// SPDX-License-Identifier: GPL-3.0-or-later
// encodetext: turns a readable UTF-8 text into the Windows-1251 text file that
// punctdrill reads (single-byte Windows-1251, line breaks CR LF).
//
//   encodetext <in.txt (UTF-8)> <out.txt>
//
// Every line break of the input (LF, CR LF or a lone CR) becomes CR LF. A UTF-8
// byte order mark at the very start is dropped. The tool fails (message on
// stderr naming the file, line and column, exit code 1, no output written) when
// the input is not valid UTF-8 or holds a character that Windows-1251 lacks.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstdio>

namespace {

int fail(const QString& where, const QString& what)
{
    std::fprintf(stderr, "%s: encodetext: %s\n", qPrintable(where), qPrintable(what));
    return 1;
}

// Line and column (from 1) of the character at index i; any line break counts once.
QString position(const QString& file, const QString& text, qsizetype end)
{
    int line = 1, column = 1;
    for (qsizetype i = 0; i < end; ++i) {
        if (text[i] == u'\r' && i + 1 < end && text[i + 1] == u'\n')
            continue;
        if (text[i] == u'\n' || text[i] == u'\r') {
            ++line;
            column = 1;
        } else if (!text[i].isLowSurrogate()) {
            ++column;
        }
    }
    return QStringLiteral("%1:%2:%3").arg(file).arg(line).arg(column);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: encodetext <in.txt (UTF-8)> <out.txt (Windows-1251, CR LF)>\n");
        return 2;
    }
    const QString inPath = QString::fromLocal8Bit(argv[1]);
    const QString outPath = QString::fromLocal8Bit(argv[2]);

    QFile in(inPath);
    if (!in.open(QIODevice::ReadOnly))
        return fail(inPath, QStringLiteral("cannot read the file"));
    QByteArray bytes = in.readAll();

    // Decode piece by piece so that the first bad byte can be located.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        const qsizetype bad = text.indexOf(QChar::ReplacementCharacter);
        return fail(position(inPath, text, bad < 0 ? text.size() : bad),
                    QStringLiteral("not valid UTF-8"));
    }

    QStringEncoder cp1251("windows-1251");
    if (!cp1251.isValid())
        return fail(inPath, QStringLiteral("this Qt has no Windows-1251 codec"));

    QByteArray out;
    out.reserve(text.size() + text.size() / 16);
    qsizetype i = text.startsWith(QChar(0xFEFF)) ? 1 : 0;   // byte order mark
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;   // CR LF is one break
            out += "\r\n";
            ++i;
            continue;
        }
        const qsizetype length = (c.isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QStringView one(text.constData() + i, length);
        cp1251.resetState();
        const QByteArray encoded = cp1251.encode(one);
        if (cp1251.hasError() || encoded.size() != 1 || (encoded[0] == '?' && one != u"?")) {
            return fail(position(inPath, text, i),
                        QStringLiteral("character %1 (U+%2) cannot be written in Windows-1251")
                            .arg(one.toString())
                            .arg(QString::number(one.toString().toUcs4().value(0), 16)
                                     .toUpper().rightJustified(4, u'0')));
        }
        out += encoded;
        i += length;
    }

    QFile o(outPath);
    if (!o.open(QIODevice::WriteOnly | QIODevice::Truncate) || o.write(out) != out.size()
        || !o.flush())
        return fail(outPath, QStringLiteral("cannot write the file"));
    return 0;
}
