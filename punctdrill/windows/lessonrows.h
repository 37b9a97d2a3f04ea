// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of a window's table that show one set of the lesson: its text lines
// from the top of a scroll box, and its blanks. The designed rows are kept as
// far as the set goes, so the shipped lesson keeps its designed places; further
// lines follow in the designed pitch and further blanks stand at the top of
// their line, each named on from the designed names (Label24, Edit11, ...).
// The blanks are then laid into their gaps (blanklayout.h).
#include "logic/exercise.h"

#include "widgets/formbuilder.h"

#include <QByteArray>
#include <QList>
#include <deque>
#include <span>
#include <vector>

namespace widgets { class BlankEdit; class Label; }

namespace punctdrill {

struct LinePlace {
    const char* name;
    int top, width, height;
    unsigned flags;
};

struct BlankPlace {
    int left, top, width, height;
    widgets::FontSpec font;
};

struct SetPlaces {
    const char* parent;                  // the scroll box
    int lineLeft;
    widgets::FontSpec lineFont;
    std::span<const LinePlace> lines;    // the designed lines, top to bottom
    int linePitch;                       // between further lines
    int firstExtraLabel;                 // the number of the first further line's label
    std::span<const BlankPlace> blanks;  // the designed blanks
    widgets::FontSpec extraBlankFont;
    int extraBlankWidth;
};

class SetRows {
public:
    // The rows for `set`; its blank N is named "Edit<N>", with the tab position
    // of its index within the scroll box.
    SetRows(const SetPlaces& places, const Exercise& set);

    std::span<const widgets::Control> lines() const { return m_lines; }
    std::span<const widgets::Control> blanks() const { return m_blanks; }
    // The number of the label after the last one these rows name.
    int nextLabel() const { return m_nextLabel; }

    // The built controls of these rows, in the set's order.
    QList<widgets::Label*> builtLines(const QWidget* window) const;
    QList<widgets::BlankEdit*> builtBlanks(const QWidget* window) const;

private:
    const char* keep(const QByteArray& bytes);

    std::deque<QByteArray> m_strings;    // the rows' names and texts
    std::vector<widgets::Control> m_lines;
    std::vector<widgets::Control> m_blanks;
    int m_nextLabel = 0;
};

} // namespace punctdrill
