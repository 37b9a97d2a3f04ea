// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files that a test writes for the program to read.
#include <QByteArray>
#include <QString>

namespace testsupport {

// Writes the bytes, making the file's folder first; false when it cannot.
// Use as QVERIFY(writeFile(...)).
[[nodiscard]] bool writeFile(const QString& path, const QByteArray& bytes);
// The text as a Windows-1251 lesson file holds it.
QByteArray win1251(const QString& text);

} // namespace testsupport
