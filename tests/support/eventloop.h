// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the application's event loop as a program would, but never for longer
// than `limitMs`: a test of "closing the main window ends the program" must not
// hang when it fails.
#include "hangbound.h"

#include <QCoreApplication>
#include <QTimer>

struct EventLoopRun {
    int exitCode = 0;
    bool timedOut = false;
};

inline EventLoopRun runEventLoop(int limitMs = HangWatchdogSeconds * 1000)
{
    EventLoopRun run;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&run] {
        run.timedOut = true;
        QCoreApplication::exit(1);
    });
    guard.start(limitMs);
    run.exitCode = QCoreApplication::exec();
    return run;
}
