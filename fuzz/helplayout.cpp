// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzing the help file as far as the screen: any bytes are refused with a
// message, or each of the first topics is put into a document and laid out at
// the widths of the pop-up and the help window, then drawn. A topic that
// expands past the help's caps, or takes long to lay out (libFuzzer -timeout)
// or much memory (-rss_limit_mb), is a finding.
#include "help/helpfile.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "help layout: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Laying out text needs the fonts, which need an application.
    static int argc = 1;
    static char name[] = "fuzz_helplayout";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    Q_UNUSED(app);

    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const help::ParseResult r = help::parseHelpFile(bytes, QStringLiteral("QORT.hlp"));
    if (!r.ok())
        return 0;
    QImage canvas(400, 300, QImage::Format_RGB32);
    const qsizetype topics = qMin<qsizetype>(r.document.topics.size(), 3);
    for (qsizetype i = 0; i < topics; ++i) {
        const help::Topic& topic = r.document.topics[i];
        QTextDocument doc;
        help::fillDocument(&doc, topic);
        if (doc.blockCount() > help::MaxTopicLines + 1)
            fail("a topic has more lines on screen than the cap");
        if (doc.characterCount() > 2 * help::MaxTopicCharacters + help::MaxTopicLines + 2 * help::MaxTitleLength + 2)
            fail("a topic has more characters on screen than the cap allows");
        for (const qreal width : {380.0, 550.0}) {
            doc.setTextWidth(width);
            (void)doc.size();
        }
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        doc.drawContents(&painter, QRectF(canvas.rect()));
    }
    return 0;
}
