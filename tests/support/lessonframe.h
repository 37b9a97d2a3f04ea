// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files a drill lesson needs around its exercise sets and comments, as
// small stand-ins: each fixed picture the windows show (the check asks only
// that it is there) and a help file with the topics the windows open.
#include "content/datafiles.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace testsupport {

inline QList<std::pair<QString, QByteArray>> lessonFrame()
{
    using namespace punctdrill::datafiles;
    QList<std::pair<QString, QByteArray>> files;
    for (const char* name : {BeforeCheck, Header, WrongMark, RightMark})
        files.append({QString::fromLatin1(name), "BM"});
    for (const char* name : Grade)
        if (name)
            files.append({QString::fromLatin1(name), "BM"});
    files.append({QString::fromLatin1(Help), "[тема 1] Памятка\nТекст.\n[тема 5] Справочник\nТекст.\n"});
    return files;
}

} // namespace testsupport
