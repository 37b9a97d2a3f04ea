// SPDX-License-Identifier: GPL-3.0-or-later
#include "keywindow.h"

#include "widgets/formbuilder.h"

namespace ruletest {

using namespace widgets;

// Gives an otherwise empty widget its form settings through setupWindow(); it adds no controls and
// connects no signals.
KeyWindow::KeyWindow(QWidget* parent) : QWidget(parent)
{
    setupWindow(this, {"Form2", "Form2", 319, 15, 498, 211, Border::Sizeable, Colour::BtnFace,
                       {MsSansSerif, 11, Regular, Colour::WindowText}});
}

} // namespace ruletest
