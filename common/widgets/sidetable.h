// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What this layer knows of a widget, kept in a table beside the widgets rather
// than in dynamic properties: those are looked up often (colours through every
// control's parents, assistive tools on every reading), and a property is found
// only after a search of all the property names of the widget's classes. An
// entry goes with its widget.
#include <QHash>
#include <QObject>

#include "core/errorchannel.h"

namespace widgets {

template <typename Entry>
class SideTable {
public:
    const Entry* find(const QObject* object) const
    {
        const auto it = m_entries.constFind(object);
        return it == m_entries.cend() ? nullptr : &*it;
    }

    // The entry of <object>, made empty on first use.
    Entry& entryFor(QObject* object)
    {
        auto it = m_entries.find(object);
        if (it == m_entries.end()) {
            QObject::connect(object, &QObject::destroyed, object,
                             [this, object] { core::guarded([this, object] { m_entries.remove(object); }); });
            it = m_entries.insert(object, {});
        }
        return *it;
    }

private:
    QHash<const QObject*, Entry> m_entries;
};

} // namespace widgets
