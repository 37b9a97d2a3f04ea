// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main of a window test: QTEST_MAIN, with the designed typefaces mapped to
// their metric twins before the first window is built, as the programs do.
#include <QTest>

namespace testsupport {
void useDesignedFonts();
}

#define WINDOW_TEST_MAIN(TestObject) \
    QTEST_MAIN_WRAPPER(TestObject, QTEST_MAIN_SETUP() testsupport::useDesignedFonts();)
