// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files that a test writes for the program to read.
#include <QByteArray>
#include <QMap>
#include <QString>

namespace testsupport {

// Writes the bytes, making the file's folder first; false when it cannot.
// Use as QVERIFY(writeFile(...)).
[[nodiscard]] bool writeFile(const QString& path, const QByteArray& bytes);
// The text as a Windows-1251 lesson file holds it.
QByteArray win1251(const QString& text);

#ifndef Q_OS_WIN
// Everything at and under `root`, links not followed: for each entry (its path
// from root, "." for root itself) its type, mode, owner, times of change and
// content, a file's bytes or a link's target. Two states compare equal only
// when nothing was created, removed, rewritten, renamed or re-moded there.
QMap<QByteArray, QByteArray> treeState(const QByteArray& root);
#endif

} // namespace testsupport
