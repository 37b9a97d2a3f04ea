// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What both programs set up once their application object exists, before the
// first window.
#include <QIcon>
#include <QString>

namespace widgets {

// Reports open a message box titled `title` and are copied to standard error
// as "command: …", for whoever started the program from a terminal (an
// administrator, the install test); the desktop learns the program's entry
// and icon; the designed fonts get their stand-ins.
void prepareProgram(const QString& command, const QString& title, const QString& desktopFileId,
                    const QIcon& icon);

} // namespace widgets
