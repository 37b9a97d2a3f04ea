// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scroll box: children are placed in its content; scroll bars appear as the
// content requires; a child that takes the keyboard focus is scrolled into view.
#include <QList>
#include <QScrollArea>
#include <functional>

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
    // and while some wait to be built, at least as far as they will reach.
    void fitContent();

    // Whether all of the content is built (see buildRestLater).
    bool isComplete() const { return !m_buildRest; }
    // Builds what waits, now.
    void complete();

protected:
    // For a box that builds part of its content later: `buildRest` makes the
    // rest, once, as soon as the event loop is free after the box is first
    // painted, when the keyboard goes on through the box, or by complete().
    // Until then the content reaches at least `reach`, so that the box scrolls
    // as far as it will once all is there.
    void buildRestLater(QSize reach, std::function<void()> buildRest);
    // Control i of a list that the rest adds to, building the rest first when
    // it is not there yet: the box is the same to whoever asks, built or not
    // (as QWidget::ensurePolished).
    template <typename Control>
    Control* built(const QList<Control*>& controls, qsizetype i) const
    {
        if (i >= controls.size())
            const_cast<ScrollBox*>(this)->complete();
        return controls.at(i);
    }
    bool focusNextPrevChild(bool next) override;

private:
    QSize m_reach;
    std::function<void()> m_buildRest;
};

// Scrolls every scroll box that holds the control, the innermost first, until
// the control is in view (as when it takes the focus).
void bringIntoView(QWidget* control);

} // namespace widgets
