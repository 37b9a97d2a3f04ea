// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text from outside the program (a lesson, a file or folder name, the
// environment) on its way into a report: to a window or to a terminal. Nothing
// in it may steer the terminal, reorder what is shown, or cost more to lay out
// than its length.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace core {

// A character that is never shown as it is: a C0 control other than tab and
// line feed, DEL, a C1 control, a bidirectional formatting character (the
// embeddings, overrides, isolates and marks, U+061C, U+200E, U+200F,
// U+202A-U+202E, U+2066-U+2069), or the line or paragraph separator. What a
// Russian text may hold stays: the combining acute accent of a stress, the soft
// hyphen, the no-break spaces, the zero-width space and joiners.
bool isHiddenControl(char32_t c);

// The text with each such character written out, as "<U+202E>".
QString withVisibleControls(QStringView text);

// The text for a terminal: controls written out, in UTF-8. No escape sequence
// reaches the terminal.
QByteArray terminalText(QStringView text);

// The text for a window: controls written out, and a cluster of more than
// LongCluster characters (a letter under a heap of combining marks) going on
// over a dotted circle, U+25CC, again and again. A heap has no width of its
// own: laid out as one piece it costs time that grows with its square. A run
// without blanks longer than LongRun (a long path) gets an invisible break
// point where a cluster starts, so that it wraps within the window.
inline constexpr int LongCluster = 16;
inline constexpr int LongRun = 40;
QString displayText(QStringView text);

// At most `length` characters of `text`, never half of a character; a cut
// shows as "…". For what a report quotes of a lesson.
inline constexpr int QuotedLength = 40;
QString quoted(QStringView text, qsizetype length = QuotedLength);

// At most `length` characters: the start and the end of `text` with "…" in
// between when it is longer. For a path, whose end names the file.
QString shortened(QStringView text, qsizetype length);

} // namespace core
