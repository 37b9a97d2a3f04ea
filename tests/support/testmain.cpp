// SPDX-License-Identifier: GPL-3.0-or-later
#include "testmain.h"

#include "widgets/fonts.h"

namespace testsupport {

void useDesignedFonts()
{
    widgets::installFontSubstitutes();
}

} // namespace testsupport
