// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonfile.h"

#include "core/errorchannel.h"
#include "core/textfile.h"

#include <QStringDecoder>

namespace lesson {

QString Problem::toString() const
{
    if (line > 0)
        return QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message);
    return QStringLiteral("%1: %2").arg(file, message);
}

LessonError::LessonError(QList<Problem> problems) : m_problems(std::move(problems))
{
    m_what = message().toUtf8();
}

LessonError::LessonError(const QString& file, int line, const QString& message)
    : LessonError(QList<Problem>{Problem{file, line, message}})
{
}

QString LessonError::message() const
{
    QStringList lines;
    for (const Problem& problem : m_problems)
        lines << problem.toString();
    return lines.join(u'\n');
}

QStringList readLessonLines(const QString& path)
{
    QByteArray bytes;
    try {
        bytes = core::readDataFile(path, MaxLessonFileBytes);
    } catch (const core::FileError& e) {
        throw LessonError(path, 0, e.reason());
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);

    // One pass over the bytes finds each line's end and any control character
    // in it (no byte of a longer UTF-8 sequence is below 0x80).
    const QByteArrayView data(bytes);
    QStringList lines;
    qsizetype from = 0;
    int lineNo = 1;
    while (from <= data.size()) {
        qsizetype end = from;
        bool control = false;
        for (; end < data.size(); ++end) {
            const auto c = static_cast<unsigned char>(data[end]);
            if (c == '\n' || c == '\r')
                break;
            control = control || (c < 0x20 && c != '\t');
        }
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = utf8.decode(data.sliced(from, end - from));
        if (utf8.hasError())
            throw LessonError(path, lineNo, QStringLiteral("строка не в кодировке UTF-8 "
                                                           "(сохраните файл в UTF-8)"));
        if (control)
            throw LessonError(path, lineNo, QStringLiteral("в строке управляющий символ"));
        if (end == data.size()) {
            if (!line.isEmpty() || lines.isEmpty())   // a final line break adds no empty line
                lines << line;
            break;
        }
        lines << line;
        from = end + ((data[end] == '\r' && end + 1 < data.size() && data[end + 1] == '\n') ? 2 : 1);
        ++lineNo;
    }
    return lines;
}

} // namespace lesson
