// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>

namespace core {

// A comment file's encoding. The design's comments are Windows-1251 text; a
// modern editor saves UTF-8, with or without the byte order mark. The bytes
// are UTF-8 when they start with the mark, or when they are valid UTF-8 and
// hold at least one character beyond ASCII (Cyrillic Windows-1251 text is
// practically never valid UTF-8); anything else is Windows-1251.
enum class TextEncoding { Utf8, Windows1251 };
TextEncoding commentEncoding(const QByteArray& bytes);
// The text of a comment file in its encoding (the mark left out), with line
// breaks made uniform as loadWin1251Text does.
QString textFromCommentFile(const QByteArray& bytes);
// Reads a comment file; throws FileError as readDataFile does, with
// MaxTextBytes as the limit.
QString loadCommentText(const QString& path);

// Offset of the first byte that does not belong to a well-formed UTF-8
// sequence (overlong forms, surrogates and values above U+10FFFF included), or
// -1 when every byte does.
qsizetype firstInvalidUtf8(const QByteArray& bytes);

// Reads a whole single-byte Windows-1251 text file. CR LF, a lone CR and a lone LF
// are each one line break; the result uses '\n'. A final line break ends the last
// line and adds no empty one. Throws FileError as readDataFile does, with
// MaxTextBytes as the limit.
QString loadWin1251Text(const QString& path);
// The same for a file already read.
QString textFromWin1251(const QByteArray& bytes);

// The largest data files we read; anything bigger is refused, so that a huge
// or endless file can neither exhaust the memory nor stall the program.
inline constexpr qint64 MaxPictureBytes = 16 * 1024 * 1024;
inline constexpr qint64 MaxTextBytes = 1024 * 1024;

// The whole file, at most maxBytes long. Throws FileError, naming the file, when
// it is missing, is a folder, is not a regular file (a pipe, a device, a socket),
// cannot be read, or is longer than maxBytes. Never waits on a pipe: the file is
// opened without blocking and its type is checked before anything is read.
QByteArray readDataFile(const QString& path, qint64 maxBytes);

// Whether path names a regular file (after any links), as readDataFile would
// find it, a path longer than PATH_MAX included.
bool isDataFile(const QString& path);

// Decoding alone, for callers that already hold the bytes.
QString decodeWin1251(const QByteArray& bytes);

} // namespace core
