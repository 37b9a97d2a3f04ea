// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scroll box: children are placed in its content; scroll bars appear as the
// content requires; a child that takes the keyboard focus is scrolled into view.
#include <QScrollArea>

namespace widgets {

// The width of a scroll box's sunken edge on each side.
inline constexpr int ScrollBoxEdge = 2;

class ScrollBox : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollBox(QWidget* parent = nullptr);
    QWidget* content() const { return widget(); }
    // Scrolls so that all of a control in the content is seen, with a margin,
    // where the box is large enough; else its top left part.
    void showWhole(QWidget* child, int margin);
    // Sizes the content to the furthest right and bottom edge of its children,
    // and at least to the reach set below.
    void fitContent();
    // How far the content will reach once all its controls are there, for a
    // box that builds some of them later: it scrolls as far from the start.
    void setReach(QSize reach) { m_reach = reach; }

private:
    QSize m_reach;
};

// Scrolls every scroll box that holds the control, the innermost first, until
// the control is in view (as when it takes the focus).
void bringIntoView(QWidget* control);

} // namespace widgets
