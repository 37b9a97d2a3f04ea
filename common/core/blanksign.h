// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a blank's text says, as one reading shared by the check and by what a
// screen reader is told, so that the two never disagree.
#include <QString>

namespace core {

// The blank's text without the placeholders and the spaces, and one sign typed
// several times read as that sign once: "" when the blank holds no sign (the
// placeholder, spaces, or nothing), ";" for "_;", " ; " or ";;". Anything else
// is kept as it stands, "_,;" giving ",;" and "ж;" giving "ж;".
QString signOf(const QString& blankText);

} // namespace core
