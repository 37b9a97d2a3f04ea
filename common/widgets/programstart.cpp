// SPDX-License-Identifier: GPL-3.0-or-later
#include "programstart.h"

#include "core/console.h"
#include "core/errorchannel.h"
#include "errorbox.h"
#include "fonts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QThreadPool>
#include <cstdio>

namespace widgets {

void prepareProgram(const QString& command, const QString& title, const QString& desktopFileId,
                    const QIcon& icon)
{
    // Qt's painter hands every tall fill to its global thread pool in pieces,
    // a thread per core. For windows of our size, starting and waking those
    // threads costs far more processor time than the fills take (the first
    // frame's scroll bars alone start all of them): one worker does them, and
    // nothing of ours uses the pool.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    installErrorBox(title);
    QGuiApplication::setDesktopFileName(desktopFileId);
    QApplication::setWindowIcon(icon);
    installFontSubstitutes();

    static QString reportPrefix;
    static core::ErrorReporter showReport;
    reportPrefix = command + QStringLiteral(": ");
    showReport = core::setErrorReporter([](const QString& message) {
        core::printLine(stderr, reportPrefix + message);
        showReport(message);
    });
}

} // namespace widgets
