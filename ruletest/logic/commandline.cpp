// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include "core/lessonfolder.h"
#include "questionfile.h"

#include <QDir>
#include <QFileInfo>

namespace ruletest {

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
