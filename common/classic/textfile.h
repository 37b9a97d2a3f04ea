#pragma once
#include <QByteArray>
#include <QString>

namespace classic {

// Reads a whole single-byte Windows-1251 text file. CR LF, a lone CR and a lone LF
// are each one line break; the result uses '\n'. A final line break ends the last
// line and adds no empty one. Throws FileError when the file cannot be read.
QString loadWin1251Text(const QString& path);

// The whole file; throws FileError (naming the file) when it cannot be read.
QByteArray readWholeFile(const QString& path);

// Decoding alone, for callers that already hold the bytes.
QString decodeWin1251(const QByteArray& bytes);
// The same by our own table, for a Qt built without the codec.
QString decodeWin1251ByTable(const QByteArray& bytes);

} // namespace classic
