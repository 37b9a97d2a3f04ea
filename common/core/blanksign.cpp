// SPDX-License-Identifier: GPL-3.0-or-later
#include "blanksign.h"

namespace core {

QString signOf(const QString& blankText)
{
    QString rest;
    for (const QChar c : blankText)
        if (c != QLatin1Char('_') && !c.isSpace())
            rest += c;
    if (!rest.isEmpty() && rest.count(rest.front()) == rest.size())
        return QString(rest.front());
    return rest;
}

} // namespace core
