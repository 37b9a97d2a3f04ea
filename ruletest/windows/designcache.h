// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lessons known to keep every question in its designed place, remembered in
// the user's cache folder ($XDG_CACHE_HOME/ruletest).
//
// Deciding that means measuring every question and option in the fonts at
// hand: some fifty texts shaped and broken into lines, a few milliseconds of
// every start. Between two starts the lesson, its fonts and the toolkit that
// lays them out rarely change, and the key covers all of them: an edited
// lesson, another font or another scale is measured again. A missing,
// unreadable or malformed cache only means measuring; nothing here fails.
#include <QByteArray>
#include <QList>
#include <QString>

#include "logic/questionfile.h"

namespace ruletest {

// What the measurement depends on besides the texts: the fonts as resolved,
// the width of an option's square, the scale and the toolkit's version.
QByteArray designKey(const QList<Question>& questions, const QByteArray& measureContext);

// The cache file of the user: $XDG_CACHE_HOME/ruletest/designed-lessons.
QString designCacheFile();

// Whether <key> is remembered in <file>.
bool designKnownToHold(const QString& file, const QByteArray& key);

// Remembers <key> in <file> with the most recent others (best effort: a cache
// that cannot be written is left as it is).
void rememberDesignHolds(const QString& file, const QByteArray& key);

// How many keys the file keeps: a few lessons and variants per user.
inline constexpr int DesignCacheKeys = 16;

} // namespace ruletest
