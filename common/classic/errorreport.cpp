// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorreport.h"

#include "glyphs.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMessageBox>
#include <new>

namespace classic {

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

QString& applicationTitle()
{
    static QString title;
    return title;
}

void showErrorBox(const QString& message)
{
    const QString title = applicationTitle().isEmpty() ? QGuiApplication::applicationName()
                                                        : applicationTitle();
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);   // a file name is never markup
    // The desktop's own font, whenever the report comes: while a window is
    // being built the program's default font is that window's.
    box.setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    box.button(QMessageBox::Ok)->setIcon(okGlyph());
    box.exec();
}

ErrorReporter& currentReporter()
{
    static ErrorReporter reporter = showErrorBox;
    return reporter;
}

} // namespace

void setApplicationTitle(const QString& title)
{
    applicationTitle() = title;
}

ErrorReporter setErrorReporter(ErrorReporter reporter)
{
    ErrorReporter old = std::move(currentReporter());
    currentReporter() = reporter ? std::move(reporter) : ErrorReporter(showErrorBox);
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
        return QStringLiteral("Внутренняя ошибка программы: %1.").arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return QStringLiteral("Внутренняя ошибка программы.");
    }
}

} // namespace classic
