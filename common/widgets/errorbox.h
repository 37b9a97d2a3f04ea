// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reports shown to the pupil: a message box with the program's title.
#include <QString>

namespace widgets {

// From now on every report of the error channel opens a message box titled
// `title`, the program's own title, kept apart from Qt's display name, which
// would be added to every window caption.
void installErrorBox(const QString& title);

} // namespace widgets
