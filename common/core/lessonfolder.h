// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a program finds its lesson. A teacher copies the installed lesson
// folder into their home and edits it; an admin puts the school's lesson under
// /usr/local/share on every machine of a lab. The first folder found wins, in
// the order of the freedesktop base-directory rules. On Windows a teacher's
// lessons are in %APPDATA%, a school's in %PROGRAMDATA%, and the installed
// ones beside the program.
#include <QString>
#include <QStringList>

namespace lesson {

// The data folders, most personal first: $XDG_DATA_HOME (~/.local/share when
// unset), then each of $XDG_DATA_DIRS (/usr/local/share:/usr/share when unset).
// Relative entries are ignored, as the rules ask. On Windows: %APPDATA%,
// %PROGRAMDATA%, then the folder of the .exe.
QStringList dataFolders();

// The first "<data folder>/<name>" that holds `markerFile` (a path inside the
// lesson folder, such as "exercises/test.txt"); empty when there is none.
QString findLessonFolder(const QString& name, const QString& markerFile);

// What keeps `folder`, as named on the command line, from being a lesson
// folder, with its full path: the empty name, no such folder, a file given
// instead (the teacher is told that the folder holds `markerFile`), or a
// folder that cannot be opened. Empty when nothing does. The lesson check and
// the program say it in the same words.
QString folderProblem(const QString& folder, const QString& markerFile);

} // namespace lesson
