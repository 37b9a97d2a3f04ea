// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive tools (screen readers and the like) are told about the windows:
// each window says whether it is a main window or a dialog; only what the pupil
// can see is read; news that appears without a focus move is announced.
#include <QString>

class QWidget;

namespace classic {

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

// Lets the control's container tell assistive tools when it appears or hides.
void watchVisibility(QWidget* control);

// Reads `text` out at once, as a notification of the window, without moving the
// keyboard focus. The latest one stays readable in the window.
void announce(QWidget* window, const QString& text);

} // namespace classic
