// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How long a step that must never hang may take, in milliseconds: far above what
// a linear step takes, far below what a quadratic one would. The sanitizers slow
// every step several times over, so their builds allow more.
#include <QtGlobal>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
inline constexpr qint64 HangBoundMs = 30000;
#else
inline constexpr qint64 HangBoundMs = 5000;
#endif
