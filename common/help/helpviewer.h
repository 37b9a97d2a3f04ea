// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help engine the windows call: a topic in the help window (the reference
// buttons) or a topic as a pop-up (F1). The help file is looked up by name,
// regardless of letter case, in the current folder and read anew on each call,
// so a teacher may edit it while the program runs.
//
// None of these functions throws, and a failure never touches the calling window:
// a missing, unreadable or malformed file, a refused name or an unknown context
// goes to the programs' one error report (core::reportError), with a message
// that names the file, and opens nothing. Every handler of the help windows runs
// guarded in the same way.
#include <QPoint>
#include <QString>

class QWidget;

class QTextCursor;

namespace help {

// Shows topic `context` in the help window: one window per application, reused,
// with the contents of all topics, links between topics and "Назад". A call
// while the window shows the same file keeps its history, so "Назад" returns to
// the topic shown before. The window opens on the screen of its owner.
void showContext(QWidget* owner, const QString& fileName, int context);

// Shows topic `context` as a pop-up with its top-left corner at globalPos (moved
// only as far as needed to stay on the owner's screen). It takes the keyboard
// focus; Esc or a click anywhere but on a link closes it, and a link (clicked,
// or reached with Tab and opened with Enter) opens its topic in the help window.
// One pop-up at a time.
void showPopup(QWidget* owner, const QString& fileName, int context, const QPoint& globalPos);

// Makes F1 anywhere in window show `context` as a pop-up at the top-left corner
// of the window's client area. A second call for the same window replaces the first.
void bindF1(QWidget* window, const QString& fileName, int context);

// What a screen reader is told a link is called (see helpviewer.cpp).
QString linkName(const QTextCursor& link);

} // namespace help
