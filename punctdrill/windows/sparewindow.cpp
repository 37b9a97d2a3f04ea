// SPDX-License-Identifier: GPL-3.0-or-later
#include "sparewindow.h"

#include "widgets/formbuilder.h"

namespace punctdrill {

using namespace widgets;

SpareWindow::SpareWindow(QWidget* parent) : QWidget(parent)
{
    setupWindow(this, {"Form4", "Задания посложнее!", 192, 107, 544, 375, Border::Sizeable,
                       Colour::BtnFace, {MsSansSerif, 11, Regular, Colour::WindowText}});
}

// Qt's show() and hide() both end up in this virtual, so neither bypasses it.
void SpareWindow::setVisible(bool visible)
{
    // Set before the base call so the window first appears already maximised; OR keeps other state
    // bits, and hiding changes none.
    if (visible)
        setWindowState(windowState() | Qt::WindowMaximized);
    QWidget::setVisible(visible);
}

} // namespace punctdrill
