// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonrows.h"

#include "widgets/blankedit.h"
#include "widgets/label.h"

#include <cstdlib>

namespace punctdrill {

using namespace widgets;

namespace {

// The top of line k: designed, or on in the pitch after the last designed line.
int lineTop(const SetPlaces& places, qsizetype k)
{
    if (k < qsizetype(places.lines.size()))
        return places.lines[std::size_t(k)].top;
    const int last = places.lines.empty() ? 8 - places.linePitch : places.lines.back().top;
    return last + int(k - qsizetype(places.lines.size()) + 1) * places.linePitch;
}

// How far a designed blank stands above or below the top of the designed line
// nearest to it: it keeps that distance on whatever line the lesson puts it.
int offsetFromItsLine(const SetPlaces& places, int top)
{
    int nearest = places.lines.empty() ? top : places.lines.front().top;
    for (const LinePlace& line : places.lines)
        if (std::abs(line.top - top) < std::abs(nearest - top))
            nearest = line.top;
    // Negative when the blank stands higher than its line: with lines at 8 and 32, a blank at 30
    // gives -2. On a tie the earlier line wins, and with no designed lines the result is 0.
    return top - nearest;
}

// Looks controls up by type and object name, so the window must already have been built from these
// rows. A missing control aborts the program, so the list matches the rows one to one.
template <typename T>
QList<T*> built(const QWidget* window, std::span<const Control> rows)
{
    QList<T*> controls;
    for (const Control& row : rows) {
        T* control = window->findChild<T*>(QString::fromLatin1(row.name));
        if (!control)
            qFatal("%s: no control %s for the lesson's row", qPrintable(window->objectName()), row.name);
        controls << control;
    }
    return controls;
}

} // namespace

const char* SetRows::keep(const QByteArray& bytes)
{
    // Rows hold bare char pointers, so the bytes have to stay in m_strings, unmodified, for as
    // long as the rows are used.
    m_strings.push_back(bytes);
    return m_strings.back().constData();
}

SetRows::SetRows(const SetPlaces& places, const Exercise& set)
{
    m_nextLabel = places.firstExtraLabel;
    for (qsizetype k = 0; k < set.lines.size(); ++k) {
        const bool designed = k < qsizetype(places.lines.size());
        const LinePlace place = designed ? places.lines[std::size_t(k)]
                                         : LinePlace{nullptr, lineTop(places, k), 0, 21, NoFlags};
        // The counter moves only for further lines: starting from 24, two of them take Label24 and
        // Label25 and leave nextLabel() at 26.
        const char* name = designed ? place.name : keep("Label" + QByteArray::number(m_nextLabel++));
        m_lines.push_back(Control{Kind::Label, name, places.parent, places.lineLeft, place.top, place.width,
                                  place.height, places.lineFont, NoTabStop, keep(set.lines[k].toUtf8()),
                                  place.flags});
    }
    for (qsizetype i = 0; i < set.blanks.size(); ++i) {
        const ExerciseBlank& blank = set.blanks[i];
        const bool designed = i < qsizetype(places.blanks.size());
        const BlankPlace place = designed ? places.blanks[std::size_t(i)]
                                          : BlankPlace{0, 0, places.extraBlankWidth, 25, places.extraBlankFont};
        const int offset = designed ? offsetFromItsLine(places, place.top) : 0;
        // The name comes from the blank's own number but the tab position from its index. Numbers
        // must be distinct, because builtBlanks() finds each control by name.
        m_blanks.push_back(Control{Kind::Blank, keep("Edit" + QByteArray::number(blank.number)), places.parent,
                                   place.left, lineTop(places, blank.line) + offset, place.width, place.height,
                                   place.font, int(i), nullptr, NoFlags, Colour::Window});
    }
}

QList<Label*> SetRows::builtLines(const QWidget* window) const
{
    return built<Label>(window, m_lines);
}

QList<BlankEdit*> SetRows::builtBlanks(const QWidget* window) const
{
    return built<BlankEdit>(window, m_blanks);
}

} // namespace punctdrill
