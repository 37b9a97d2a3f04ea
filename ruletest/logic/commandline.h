// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where ruletest finds its lesson when its command line (core/commandline.h)
// names none.
#include <QString>

namespace ruletest {

// The lesson folder when none is named: the first "ruletest" lesson of the data
// folders; else <program folder>/../share/ruletest when it holds a question
// file (a relocated install); else the program's own folder (the build's run
// folder holds the question file beside the program).
QString defaultLessonFolder(const QString& programFolder);

} // namespace ruletest
