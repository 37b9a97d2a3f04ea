// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scroll box: children are placed in its content; scroll bars appear as the
// content requires; a child that takes the keyboard focus is scrolled into view.
#include <QScrollArea>

namespace classic {

class ScrollBox : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollBox(QWidget* parent = nullptr);
    QWidget* content() const { return widget(); }
    // Sizes the content to the furthest right and bottom edge of its children.
    void fitContent();
};

} // namespace classic
