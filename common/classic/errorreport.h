#pragma once
// The application's error report. A handler that fails on a file stops at the
// failing step; what it did before stays done; the report names the file.
// Exceptions must never cross Qt's event code, so every handler runs guarded.
#include <QString>
#include <exception>
#include <functional>
#include <utility>

namespace classic {

class FileError : public std::exception {
public:
    FileError(QString path, QString reason);
    const QString& path() const { return m_path; }
    // The text shown to the pupil; it names the file.
    QString message() const;
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_path;
    QString m_reason;
    QByteArray m_what;
};

using ErrorReporter = std::function<void(const QString& message)>;

// The title of the report's message box (the application's title). Kept apart
// from Qt's display name, which would be added to every window caption.
void setApplicationTitle(const QString& title);

// Replaces the reporter (tests record instead of showing a box); returns the old one.
ErrorReporter setErrorReporter(ErrorReporter reporter);
// Shows a message box with the error icon, titled with the application's name.
void reportError(const QString& message);

// Runs one handler; a file error ends it and is reported.
template <typename Step>
void guarded(Step&& step)
{
    try {
        std::forward<Step>(step)();
    } catch (const FileError& e) {
        reportError(e.message());
    }
}

} // namespace classic
