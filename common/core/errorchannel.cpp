// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorchannel.h"

#include "safetext.h"

#include <cstdio>
#include <new>

namespace core {

FileError::FileError(QString path, QString reason)
    : m_path(std::move(path)), m_reason(std::move(reason))
{
    m_what = message().toUtf8();
}

QString FileError::message() const
{
    return QStringLiteral("Не удаётся прочитать файл \"%1\": %2.").arg(m_path, m_reason);
}

namespace {

// Without a window layer a report goes to standard error, where whoever
// started the program from a terminal reads it.
void printReport(const QString& message)
{
    std::fprintf(stderr, "%s\n", terminalText(message).constData());
    std::fflush(stderr);
}

ErrorReporter& defaultReporter()
{
    static ErrorReporter reporter = printReport;
    return reporter;
}

ErrorReporter& currentReporter()
{
    static ErrorReporter reporter = defaultReporter();
    return reporter;
}

} // namespace

void setDefaultErrorReporter(ErrorReporter reporter)
{
    defaultReporter() = reporter ? std::move(reporter) : ErrorReporter(printReport);
    currentReporter() = defaultReporter();
}

ErrorReporter setErrorReporter(ErrorReporter reporter)
{
    ErrorReporter old = std::move(currentReporter());
    currentReporter() = reporter ? std::move(reporter) : defaultReporter();
    return old;
}

void reportError(const QString& message) noexcept
{
    try {
        currentReporter()(message);
    } catch (...) {
        // A report that cannot be shown must not end the program either.
    }
}

QString outOfMemoryMessage() noexcept
{
    return QStringLiteral("Не хватает памяти, чтобы выполнить это действие. "
                          "Закройте лишние окна и попробуйте ещё раз.");
}

QString currentErrorMessage()
{
    try {
        throw;
    } catch (const FileError& e) {
        return e.message();
    } catch (const std::bad_alloc&) {
        return outOfMemoryMessage();
    } catch (const std::exception& e) {
        return QStringLiteral("Внутренняя ошибка программы: %1.").arg(QString::fromUtf8(e.what()));
    } catch (...) {
        return QStringLiteral("Внутренняя ошибка программы.");
    }
}

} // namespace core
