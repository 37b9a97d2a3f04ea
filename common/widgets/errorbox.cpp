// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorbox.h"

#include "glyphs.h"

#include "core/errorchannel.h"
#include "core/safetext.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QMessageBox>
#include <QScreen>

namespace widgets {

namespace {

// What one report shows at most. A report names files and folders, whose
// names may be long; beyond these it would not fit on the screen anyway.
constexpr int MaxLines = 25;
constexpr int MaxLineLength = 300;
constexpr int MaxCharacters = 2000;
const QString Cut = QStringLiteral("…");

// The report's lines as shown: each line safe to lay out, a long one by its
// start and end (where the reason stands), and no more than fits.
QStringList shownLines(const QString& message)
{
    QStringList lines;
    qsizetype characters = 0;
    for (QStringView line : QStringView(message).split(u'\n')) {
        if (lines.size() == MaxLines || characters >= MaxCharacters) {
            lines << Cut;
            break;
        }
        lines << core::displayText(core::shortened(line, qMin<qsizetype>(MaxLineLength, MaxCharacters - characters)));
        characters += lines.back().size();
    }
    return lines;
}

} // namespace

void installErrorBox(const QString& title)
{
    core::setDefaultErrorReporter([title](const QString& message) {
        QStringList lines = shownLines(message);
        QMessageBox box(QMessageBox::Critical, title, lines.join(u'\n'), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);   // a file name is never markup
        // The desktop's own font, whenever the report comes: while a window is
        // being built the program's default font is that window's.
        box.setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        box.button(QMessageBox::Ok)->setIcon(okGlyph());
        // The whole box on the screen, its button within reach. The first line
        // says what happened and the last how many more problems there are and
        // where all of them are listed: the lines between give way to one
        // "…". Measured as shown, with its lines wrapped.
        box.show();
        const int room = box.screen()->availableGeometry().height() - 40;
        while (box.frameGeometry().height() > room) {
            const qsizetype beforeLast = lines.size() - 2;
            if (beforeLast >= 1 && lines.at(beforeLast) != Cut)
                lines[beforeLast] = Cut;
            else if (beforeLast >= 2)
                lines.removeAt(beforeLast - 1);
            else
                break;
            box.setText(lines.join(u'\n'));
            box.adjustSize();
        }
        box.exec();
    });
}

} // namespace widgets
