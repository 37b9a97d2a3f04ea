// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What ruletest is asked to do by its command line, and where it finds its
// lesson when it is given none.
#include <QString>
#include <QStringList>

namespace ruletest {

struct CommandLine {
    enum class Action {
        Run,     // the test, on `folder`, or on the lesson found when it is empty
        Check,   // check the lesson in `folder`, open no window
        Help,    // print the usage
        Usage,   // a command line we do not understand
    };
    Action action = Action::Run;
    QString folder;
};

// The arguments after the program's name.
CommandLine parseCommandLine(const QStringList& args);

QString usageLine();

// The lesson folder when none is named: the first "ruletest" lesson of the data
// folders; else <program folder>/../share/ruletest when it holds a question
// file (a relocated install); else the program's own folder (the build's run
// folder holds the question file beside the program).
QString defaultLessonFolder(const QString& programFolder);

} // namespace ruletest
