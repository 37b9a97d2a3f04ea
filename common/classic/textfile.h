// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>

namespace classic {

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

// Decoding alone, for callers that already hold the bytes.
QString decodeWin1251(const QByteArray& bytes);

} // namespace classic
