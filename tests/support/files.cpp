// SPDX-License-Identifier: GPL-3.0-or-later
#include "files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "core/textfile.h"

namespace testsupport {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray win1251(const QString& text)
{
    // The reverse of the programs' own table (a Qt without ICU has no codec);
    // a character it lacks becomes '?'.
    static const QHash<QChar, char> bytes = [] {
        QHash<QChar, char> table;
        QByteArray every;
        for (int b = 0; b < 256; ++b)
            every.append(char(b));
        const QString decoded = core::decodeWin1251(every);
        for (int b = 0; b < 256; ++b)
            table.insert(decoded.at(b), char(b));
        return table;
    }();
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text)
        out.append(bytes.value(c, '?'));
    return out;
}

} // namespace testsupport
