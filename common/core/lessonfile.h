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
    // The problems as a window reports them (reportText).
    QString report() const;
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
// a character that is never shown as it is (core::isHiddenControl: controls,
// DEL, bidirectional formatting), a tab aside, or when the file cannot be read.
QStringList readLessonLines(const QString& path);
// The same for the bytes of the file `file`, already read.
QStringList lessonLines(const QString& file, QByteArray bytes);

// What is wrong with a lesson folder named on the command line by the bytes
// `raw`, or an empty string: a name not valid in the system's encoding (as a
// Windows zip may leave) no longer names the folder once it is text.
QString folderNameProblem(const QByteArray& raw);

// How many problems a report in a window lists; the others are counted. So
// many problems in a lesson come from one mistake anyway.
inline constexpr int ReportedProblems = 10;
// A file's name longer than this is shown by its start and its end.
inline constexpr int ReportedNameLength = 120;

// The problems as a window shows them: the first ReportedProblems, one a line,
// each file name shortened to ReportedNameLength, then how many more there are.
QString reportText(const QList<Problem>& problems);

// Reads a "@вариант: Вариант 2" line, which names the variant a lesson is (its
// windows' titles carry the name). False when `line` is not one. Otherwise
// true, with the name put in `variant`, or what is wrong in `problem`: no name,
// or a variant named already.
bool readVariantLine(const QString& line, QString& variant, QString& problem);

} // namespace lesson
