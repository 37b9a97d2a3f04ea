// SPDX-License-Identifier: GPL-3.0-or-later
#include "programstart.h"

#include "core/console.h"
#include "core/errorchannel.h"
#include "errorbox.h"
#include "fonts.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstdio>

namespace widgets {

void prepareProgram(const QString& command, const QString& title, const QString& desktopFileId,
                    const QIcon& icon)
{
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
