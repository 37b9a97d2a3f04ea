// SPDX-License-Identifier: GPL-3.0-or-later
#include "scrollbox.h"

#include "desktop.h"

#include <QApplication>
#include <algorithm>
#include <utility>

namespace widgets {

namespace {

// A control that takes the focus is scrolled into view by every scroll box that
// holds it, the innermost first.
void followFocus(QWidget*, QWidget* now)
{
    // When the focus leaves the program `now` is null, which bringIntoView accepts.
    bringIntoView(now);
}

} // namespace

ScrollBox::ScrollBox(QWidget* parent) : QScrollArea(parent)
{
    // The static makes the first box connect for the whole program; a connection for each box
    // would repeat the scrolling on every focus change.
    static const bool following = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, &followFocus);
        return true;
    }();
    Q_UNUSED(following);

    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);   // the classic sunken edge
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("content"));
    inner->setAutoFillBackground(true);
    setWidget(inner);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
}

void ScrollBox::showWhole(QWidget* child, int margin)
{
    // Qt's own way keeps only an edit's caret in view; the pupil needs the box.
    const QRect place(child->mapTo(content(), QPoint(0, 0)), child->size());
    // ensureVisible takes a point and the distance to keep visible around it, so half the
    // control's size plus the margin covers all of it: 100 pixels wide with margin 2 gives 52 on
    // either side.
    ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + margin,
                  place.height() / 2 + margin);
}

void bringIntoView(QWidget* control)
{
    // The walk starts at the parent, so a control that is itself a scroll box is not asked to show
    // itself.
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* box = qobject_cast<ScrollBox*>(w))
            box->showWhole(control, 2);
    }
}

void ScrollBox::fitContent()
{
    int right = 0;
    int bottom = 0;
    for (QWidget* child : content()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        right = std::max(right, child->x() + child->width());
        bottom = std::max(bottom, child->y() + child->height());
    }
    // Without a reach, m_reach is the invalid size (-1, -1), which never wins against the zeros
    // above.
    content()->resize(std::max(right, m_reach.width()), std::max(bottom, m_reach.height()));
}

void ScrollBox::buildRestLater(QSize reach, std::function<void()> buildRest)
{
    // This only stores the reach; the content takes that size at the next fitContent.
    m_reach = reach;
    m_buildRest = std::move(buildRest);
    afterFirstPaint(content(), this, [this] { complete(); });
}

void ScrollBox::complete()
{
    if (!m_buildRest)
        return;
    // The member is emptied before the call, so a call back into complete() while the rest is
    // being built returns at once instead of building twice.
    const std::function<void()> buildRest = std::exchange(m_buildRest, nullptr);
    buildRest();
    // The reach is dropped first, so that the content fits the children that now exist.
    m_reach = QSize();
    fitContent();
}

bool ScrollBox::focusNextPrevChild(bool next)
{
    // The rest must exist before Qt looks for the next control, or the focus would pass over what
    // is not built yet.
    complete();
    return QScrollArea::focusNextPrevChild(next);
}

} // namespace widgets
