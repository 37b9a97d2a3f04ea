// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive tools (screen readers and the like) are told about the windows:
// each window says whether it is a main window or a dialog; only what the pupil
// can see is read; news that appears without a focus move is announced.
#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace widgets {

enum class WindowKind {
    Frame,    // a window of its own: the main windows, the work-on-errors window
    Dialog,   // a window that answers another: the comment and result windows
};

// Gives the window its role for assistive tools. Called once, before the window
// is first shown or read.
void exposeAs(QWidget* window, WindowKind kind);

// Whether assistive tools see the control at all: a hidden control is left out,
// and so is text drawn in the colour of its own ground, which nobody can see.
// A window not shown yet exposes nothing but its title.
bool isExposed(const QWidget* control);

// Keeps a shown control from assistive tools while what it shows is not true
// yet for the pupil (a count of errors before any check), or lets it be read.
void concealFromReaders(QWidget* control, bool concealed);

// Lets the control's container tell assistive tools when it appears or hides.
void watchVisibility(QWidget* control);

// Reads `text` out at once, as a notification of the window, without moving the
// keyboard focus. The latest one stays readable in the window.
void announce(QWidget* window, const QString& text);

// Tells `text` with the window's title when the window is first activated, as
// its description: a screen reader reads it before the control that has the
// focus, so neither cuts the other short and the control is read once. It is
// forgotten at the first key typed in the window, so that the window's title
// alone is read on each return to it.
void describeOnOpening(QWidget* window, const QString& text);

// Gives the check boxes `members` (children of one widget) a group named
// `groupName`, as assistive tools see them; a screen reader reads the name on
// entering the group, not while moving within it. Nothing on the screen changes.
void groupControls(const QString& groupName, const QList<QWidget*>& members);

// A blank's sign in words, as the ear needs it: "запятая" (also for "_," or
// ",,"), "знака нет" for the placeholder, spaces or nothing; anything else as
// typed, between guillemets.
QString signInWords(const QString& text);

} // namespace widgets
