// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The glyphs of the classic OK and close buttons, drawn here so that they look
// the same under every style: a green check mark and an open door.
#include <QIcon>

namespace widgets {

QIcon okGlyph();
QIcon closeGlyph();

} // namespace widgets
