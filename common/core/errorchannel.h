// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one error channel of both programs, in Qt Core alone: file reading and
// lesson parsing report through it, and the window layer shows the reports.
// Every handler runs inside guarded(): whatever it throws ends it at the
// failing step, what it did before stays done, and the reporter shows the
// message. Nothing thrown ever reaches Qt's event loop, where it would be
// undefined behaviour.
//
// What is reported:
//   - a FileError with its own message, which names the file;
//   - running out of memory, with a message of its own: the program goes on;
//   - any other exception as an internal error, with its text when it has one.
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace core {

class FileError : public std::exception {
public:
    // A relative path is taken from the current folder and kept whole.
    FileError(QString path, QString reason);
    const QString& path() const { return m_path; }
    // What is wrong with the file, without its name.
    const QString& reason() const { return m_reason; }
    // The text shown to the pupil; it names the file.
    QString message() const;
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_path;
    QString m_reason;
    QByteArray m_what;
};

using ErrorReporter = std::function<void(const QString& message)>;

// What reports go to when nobody asked otherwise, and makes it the current
// one: standard error until the window layer installs its message box. An
// empty reporter restores standard error.
void setDefaultErrorReporter(ErrorReporter reporter);

// Replaces the reporter (tests record instead of showing a box); returns the old
// one. An empty reporter restores the default one.
ErrorReporter setErrorReporter(ErrorReporter reporter);
// Hands the message to the reporter. Never throws: a reporter that fails is ignored.
void reportError(const QString& message) noexcept;

// The message for the exception being handled now; call only inside a catch block.
QString currentErrorMessage();
// The message for running out of memory; it needs no memory of its own.
QString outOfMemoryMessage() noexcept;

// Runs one handler; whatever it throws is reported and goes no further.
template <typename Step>
void guarded(Step&& step) noexcept
{
    try {
        std::forward<Step>(step)();
    } catch (...) {
        QString message;
        try {
            message = currentErrorMessage();
        } catch (...) {
            message = outOfMemoryMessage();   // not even the message could be made
        }
        reportError(message);
    }
}

namespace detail {
// Calls the handler with the signal's arguments, or with none when it takes none.
template <typename Receiver, typename Handler, typename... Args>
void invokeHandler(Receiver* receiver, const Handler& handler, Args&... args)
{
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        if constexpr (std::is_invocable_v<const Handler&, Receiver*, Args&...>)
            std::invoke(handler, receiver, args...);
        else
            std::invoke(handler, receiver);
    } else {
        if constexpr (std::is_invocable_v<const Handler&, Args&...>)
            std::invoke(handler, args...);
        else
            std::invoke(handler);
    }
}
} // namespace detail

// Connects a signal to a handler that runs guarded. The handler is a member
// function of the receiver or any callable, taking the signal's arguments or none.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Receiver* receiver,
                                       Handler handler)
{
    return QObject::connect(sender, signal, receiver, [receiver, handler](auto... args) {
        guarded([&] { detail::invokeHandler(receiver, handler, args...); });
    });
}

} // namespace core
