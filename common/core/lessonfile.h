// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What both programs and the build share about lesson files: the teacher's
// plain-text files of sentences, keys and questions, read at every start.
// A problem is always placed at its file and line, so that the teacher who
// edited the file can go straight to it.
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>

namespace lesson {

// One problem in a lesson file; line 0 when it concerns the file as a whole.
struct Problem {
    QString file;
    int line = 0;
    QString message;

    // "file:line: message", or "file: message" for the whole file.
    QString toString() const;
};

// A lesson that cannot be used, with every problem found in it.
class LessonError : public std::exception {
public:
    explicit LessonError(QList<Problem> problems);
    LessonError(const QString& file, int line, const QString& message);

    const QList<Problem>& problems() const { return m_problems; }
    // Every problem, one per line.
    QString message() const;
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QList<Problem> m_problems;
    QByteArray m_what;
};

// No lesson file a teacher writes comes near this; a bigger one is refused
// before it is decoded.
inline constexpr qint64 MaxLessonFileBytes = 1024 * 1024;

// The lines of a lesson file: a regular file of at most MaxLessonFileBytes,
// in UTF-8 (a leading byte order mark is dropped), with LF, CR LF or CR line
// ends. Throws LessonError at the first line that is not valid UTF-8 or holds
// a control character other than a tab, or when the file cannot be read.
QStringList readLessonLines(const QString& path);

} // namespace lesson
