// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Typing as a pupil does. QTest::keyClicks would abort on Cyrillic, so each
// character goes as a key event of its own text.
#include <QString>

class QWidget;

namespace testsupport {

// Types the text into the widget, character by character, after what it holds.
void typeText(QWidget* target, const QString& text);
// Empties the widget first (select all, Delete), then types the text.
void typeReplacing(QWidget* target, const QString& text);
void pressEnter(QWidget* target);

} // namespace testsupport
