// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonfile.h"

#include "core/errorchannel.h"
#include "core/safetext.h"
#include "core/textfile.h"

#include <QRegularExpression>

#include <QFile>
#include <QStringDecoder>

#include <optional>

namespace lesson {

QString Problem::toString() const
{
    // Joined, not filled in: a "%1" in a folder's name stays as it is.
    if (line > 0)
        return file + u':' + QString::number(line) + QLatin1String(": ") + message;
    return file + QLatin1String(": ") + message;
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

QString LessonError::report() const
{
    return reportText(m_problems);
}

namespace {

// "ещё 1 ошибка", "ещё 3 ошибки", "ещё 140 ошибок".
QString moreProblems(qsizetype n)
{
    const qsizetype last = n % 10, lastTwo = n % 100;
    const char* word = (last == 1 && lastTwo != 11) ? "ошибка"
        : (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) ? "ошибки"
                                                                      : "ошибок";
    return QStringLiteral("…и ещё ") + QString::number(n) + u' ' + QString::fromUtf8(word)
        + QStringLiteral(": весь список выводит проверка урока (ключ --check-lesson)");
}

// The first character of `line` that is never shown as it is, if any (NUL
// among them).
std::optional<char32_t> hiddenControlIn(QStringView line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = line[i].unicode();
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c >= 0x0600) {
            if (c != u'\t' && core::isHiddenControl(c))
                return c;
        }
    }
    return std::nullopt;
}

} // namespace

QString folderNameProblem(const QByteArray& raw)
{
    const QString name = QFile::decodeName(raw);
    if (QFile::encodeName(name) == raw)
        return {};
    return QStringLiteral("Папка урока «") + name
        + QStringLiteral("» не открывается: в её имени есть знаки не в кодировке системы (UTF-8), "
                         "так бывает с папками из архивов Windows. Переименуйте папку.");
}

QString reportText(const QList<Problem>& problems)
{
    QStringList lines;
    for (qsizetype i = 0; i < problems.size() && i < ReportedProblems; ++i) {
        Problem shown = problems[i];
        shown.file = core::shortened(shown.file, ReportedNameLength);
        lines << shown.toString();
    }
    if (problems.size() > ReportedProblems)
        lines << moreProblems(problems.size() - ReportedProblems);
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
    return lessonLines(path, std::move(bytes));
}

QStringList lessonLines(const QString& path, QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);

    // One pass over the bytes finds each line's end.
    const QByteArrayView data(bytes);
    QStringList lines;
    qsizetype from = 0;
    int lineNo = 1;
    while (from <= data.size()) {
        qsizetype end = from;
        while (end < data.size() && data[end] != '\n' && data[end] != '\r')
            ++end;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = utf8.decode(data.sliced(from, end - from));
        if (utf8.hasError())
            throw LessonError(path, lineNo, QStringLiteral("строка не в кодировке UTF-8 "
                                                           "(сохраните файл в UTF-8)"));
        // The character is named by its number: shown, it would do what it does.
        if (const std::optional<char32_t> hidden = hiddenControlIn(line))
            throw LessonError(path, lineNo, QStringLiteral("в строке управляющий символ ")
                                  + core::withVisibleControls(QStringView(QChar::fromUcs4(*hidden)))
                                  + QStringLiteral(": на экране его не видно, уберите его"));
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

bool readVariantLine(const QString& line, QString& variant, QString& problem)
{
    static const QRegularExpression pattern(QStringLiteral("^@\\s*вариант\\s*:(.*)$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    const auto m = pattern.match(line);
    if (!m.hasMatch())
        return false;
    const QString name = m.captured(1).simplified();
    if (name.isEmpty())
        problem = QStringLiteral("после «@вариант:» нужно название варианта, например «Вариант 2»");
    else if (!variant.isEmpty())
        problem = QStringLiteral("вариант уже назван");
    else
        variant = name;
    return true;
}

} // namespace lesson
