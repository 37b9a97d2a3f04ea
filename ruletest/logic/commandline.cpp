// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include "core/lessonfolder.h"
#include "questionfile.h"

#include <QDir>
#include <QFileInfo>

namespace ruletest {

CommandLine parseCommandLine(const QStringList& args)
{
    using Action = CommandLine::Action;
    if (args.isEmpty())
        return {Action::Run, {}};
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h"))
        return {Action::Help, {}};
    if (args.size() == 2 && args[0] == u"--check-lesson" && !args[1].isEmpty())
        return {Action::Check, args[1]};
    // A folder whose name starts with "-" is given as ./-name.
    if (args.size() == 1 && !args[0].isEmpty() && !args[0].startsWith(u'-'))
        return {Action::Run, args[0]};
    return {Action::Usage, {}};
}

QString usageLine()
{
    return QStringLiteral("использование: ruletest [ПАПКА_УРОКА] | ruletest --check-lesson ПАПКА_УРОКА"
                          " | ruletest --help");
}

QString defaultLessonFolder(const QString& programFolder)
{
    const QString marker = QLatin1String(QuestionFileName);
    const QString found = lesson::findLessonFolder(QStringLiteral("ruletest"), marker);
    if (!found.isEmpty())
        return found;
    const QString relocated = QDir::cleanPath(programFolder + QStringLiteral("/../share/ruletest"));
    if (QFileInfo(QDir(relocated).filePath(marker)).isFile())
        return relocated;
    return programFolder;
}

} // namespace ruletest
