// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorbox.h"

#include "glyphs.h"

#include "core/errorchannel.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QMessageBox>

namespace widgets {

void installErrorBox(const QString& title)
{
    core::setDefaultErrorReporter([title](const QString& message) {
        QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);   // a file name is never markup
        // The desktop's own font, whenever the report comes: while a window is
        // being built the program's default font is that window's.
        box.setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        box.button(QMessageBox::Ok)->setIcon(okGlyph());
        box.exec();
    });
}

} // namespace widgets
