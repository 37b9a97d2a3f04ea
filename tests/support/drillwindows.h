// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drill windows' blanks by the number the pupil counts them with, through
// the windows' lesson texts: blank 1 is the first of the test, or of the
// training set, whose numbers the control set goes on from.
#include "windows/lessontext.h"
#include "windows/testwindow.h"
#include "windows/workonerrorswindow.h"

#include "widgets/blankedit.h"

namespace drilltests {

inline widgets::BlankEdit* testBlank(const punctdrill::TestWindow* window, int number)
{
    return window->text()->blank(number - 1);
}

inline widgets::BlankEdit* errorsBlank(const punctdrill::WorkOnErrorsWindow* window, int number)
{
    const qsizetype training = window->trainingText()->blankCount();
    return number <= training ? window->trainingText()->blank(number - 1)
                              : window->controlText()->blank(number - 1 - training);
}

} // namespace drilltests
