// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "questionlayout.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <algorithm>
#include <limits>

namespace ruletest {

// The sizes of texts as the controls lay them out: an option's text stands to
// the right of its square.
//
// Whether a text fits a designed box is answered first from each character's
// advance, looked up once per font: words widened by a margin for kerning and
// broken only at spaces never take fewer lines than Qt's own layout, which
// may break at more places. Only a text that this estimate cannot place is
// laid out by Qt. So the shipped lesson is decided without shaping a text.
class ControlMeasure : public TextMeasure {
public:
    ControlMeasure(const QFont& optionFont, const QFont& questionFont, int square)
        : m_option(optionFont), m_question(questionFont),
          m_sameFont(optionFont.isCopyOf(questionFont) || optionFont == questionFont),
          m_square(square)
    {
    }

    int height(Text text, const QString& caption, int width) const override
    {
        const int room = text == Text::Option ? std::max(1, width - m_square) : width;
        return metrics(text).exact.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, caption).height();
    }

    int width(Text text, const QString& caption) const override
    {
        return (text == Text::Option ? m_square : 0)
            + metrics(text).exact.boundingRect(QRect(0, 0, 100000, 100), 0, caption).width();
    }

    bool fits(Text text, const QString& caption, QSize box, bool wrap) const override
    {
        const int room = text == Text::Option ? box.width() - m_square : box.width();
        Metrics& m = metrics(text);
        const int lines = m.estimatedLines(caption, room, wrap);
        if (lines > 0 && (wrap ? m.heightOf(lines) <= box.height() : true))
            return true;
        return TextMeasure::fits(text, caption, box, wrap);
    }

private:
    struct Metrics {
        explicit Metrics(const QFont& font) : exact(font), advances(font) {}

        // How many lines the caption surely takes at most, wrapped in `room`;
        // unwrapped, 1 when it surely fits `room` on one line. 0 when the
        // estimate cannot tell.
        int estimatedLines(const QString& caption, int room, bool wrap)
        {
            const qreal limit = wrap ? qreal(room) : qreal(std::numeric_limits<int>::max());
            qreal line = 0;      // the words on the current line and the spaces between them
            qreal spaces = 0;    // spaces since the last word
            qreal word = 0;
            int lines = 1;
            bool lineHasWord = false;
            auto endWord = [&]() {
                if (word == 0)
                    return true;
                const qreal widened = word + 1 + word * 0.03;
                if (widened > limit)
                    return false;
                if (lineHasWord && line + spaces + widened > limit) {
                    ++lines;
                    line = widened;
                } else {
                    line += (lineHasWord ? spaces : 0) + widened;
                }
                lineHasWord = true;
                spaces = 0;
                word = 0;
                return true;
            };
            for (const QChar c : caption) {
                const qreal a = advance(c);
                if (a < 0)
                    return 0;   // a character the estimate does not know
                if (c == u' ') {
                    if (!endWord())
                        return 0;
                    spaces += a;
                } else {
                    word += a;
                }
            }
            if (!endWord())
                return 0;
            if (!wrap)
                return line <= room ? 1 : 0;
            return lines;
        }

        // The height of that many lines as Qt lays them out.
        int heightOf(int lines)
        {
            while (heights.size() < lines) {
                QString sample = QStringLiteral("Ж");
                for (qsizetype n = 0; n < heights.size(); ++n)
                    sample += QStringLiteral("\nЖ");
                heights << exact.boundingRect(QRect(0, 0, 100000, 100000), 0, sample).height();
            }
            return heights.at(lines - 1);
        }

        // The advance of a letter, digit, space or punctuation mark of the
        // Latin and Cyrillic alphabets; -1 for anything else.
        qreal advance(QChar c)
        {
            const char16_t u = c.unicode();
            const bool known = (u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u < 0x180)
                || (u >= 0x400 && u < 0x460) || (u >= 0x2010 && u < 0x2040);
            if (!known || c.isMark())
                return -1;
            auto it = byChar.constFind(u);
            if (it == byChar.constEnd())
                it = byChar.insert(u, advances.horizontalAdvance(c));
            return *it;
        }

        QFontMetrics exact;
        QFontMetricsF advances;
        QHash<char16_t, qreal> byChar;
        QList<int> heights;
    };

    // The questions' colour is not the options', but their font is: one set of
    // advances serves both.
    Metrics& metrics(Text text) const
    {
        return text == Text::Option || m_sameFont ? m_option : m_question;
    }

    mutable Metrics m_option;
    mutable Metrics m_question;
    bool m_sameFont;
    int m_square;
};

} // namespace ruletest
