#include "errorreport.h"

#include "glyphs.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>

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
    QMessageBox box(QMessageBox::Critical, title, message,
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);   // a file name is never markup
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

void reportError(const QString& message)
{
    currentReporter()(message);
}

} // namespace classic
