// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the desktop knows a program by. Built once per program (packaging/
// CMakeLists.txt), each with its own ID and its own icon.
#include <QIcon>
#include <QString>

namespace appidentity {

// The desktop file ID without ".desktop": the name of the program's desktop
// entry, icon and metainfo, by which task bars match its windows to its entry.
QString desktopFileId();

// The program's icon at every size rendered at build time from its SVG source.
QIcon icon();

} // namespace appidentity
