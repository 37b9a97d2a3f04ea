// SPDX-License-Identifier: GPL-3.0-or-later
#include "questionlist.h"

#include "questionlayout.h"
#include "widgets/accessibility.h"
#include "widgets/colours.h"
#include "widgets/fonts.h"
#include "widgets/label.h"
#include "widgets/wrapcheckbox.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QStyle>
#include <algorithm>

namespace ruletest {

using namespace widgets;

namespace {

constexpr FontSpec QuestionFont{MsSansSerif, 13, Bold, Colour::Maroon};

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
        : m_option(optionFont), m_question(questionFont), m_square(square)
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
        const int lines = m.estimatedLines(caption, wrap ? room : -1);
        if (lines > 0 && (wrap ? m.heightOf(lines) <= box.height() : true))
            return true;
        return TextMeasure::fits(text, caption, box, wrap);
    }

private:
    struct Metrics {
        explicit Metrics(const QFont& font) : exact(font), advances(font) {}

        // How many lines the caption surely takes at most, wrapped in `room`
        // (on one line when `room` is negative, which must then hold it
        // whole); 0 when the estimate cannot tell.
        int estimatedLines(const QString& caption, int room)
        {
            const bool oneLine = room < 0;
            const qreal limit = oneLine ? qreal(std::numeric_limits<int>::max()) : qreal(room);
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
            if (oneLine)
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

    Metrics& metrics(Text text) const { return text == Text::Option ? m_option : m_question; }

    mutable Metrics m_option;
    mutable Metrics m_question;
    int m_square;
};

QString plainCaption(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char('&'));
    return s.simplified();
}

} // namespace

QuestionList::QuestionList(const QuestionSet& questions, QWidget* parent) : ScrollBox(parent)
{
    const QFont questionFont = pixelFont(QuestionFont.family, QuestionFont.px, QuestionFont.style);
    const int square = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this)
        + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
    const QList<QuestionPlaces> places =
        placeQuestions(questions.questions, ControlMeasure(font(), questionFont, square));

    QWidget* area = content();
    QList<QList<QWidget*>> groups;
    int n = 0;   // option number, counted across the questions
    for (qsizetype q = 0; q < questions.questions.size(); ++q) {
        const Question& question = questions.questions[q];
        const Place& labelPlace = places[q].label;
        auto* label = new Label(area);
        label->setObjectName(QStringLiteral("Label%1").arg(q + 4));
        label->setWordWrap(labelPlace.wordWrap);
        label->setFitsCaption(!labelPlace.fixedSize);
        applyFont(label, QuestionFont);
        label->setGeometry(labelPlace.rect);
        label->setCaption(question.text);
        watchVisibility(label);
        m_questions << label;

        QList<QWidget*> group;
        for (qsizetype k = 0; k < question.options.size(); ++k) {
            const Place& place = places[q].options[k];
            const QString& text = question.options[k].text;
            // The whole box is the control: it takes clicks and shows its colour.
            auto* box = new WrapCheckBox(area);
            box->setObjectName(QStringLiteral("CheckBox%1").arg(n + 1));
            box->setText(text);
            box->setWordWrap(place.wordWrap);
            box->setBackgroundRole(QPalette::Window);
            box->setGeometry(place.rect);
            box->setAccessibleName(plainCaption(text));
            watchVisibility(box);
            connect(box, &QCheckBox::toggled, this, [this, n](bool on) { emit tickChanged(n, on); });
            m_options << box;
            group << box;
            ++n;
        }
        groups << group;
    }

    // The option boxes lie above the labels, and the keyboard walks them in
    // lesson order.
    for (WrapCheckBox* box : std::as_const(m_options))
        box->raise();
    for (qsizetype i = 1; i < m_options.size(); ++i)
        setTabOrder(m_options[i - 1], m_options[i]);
    fitContent();
    keepLegible(this);

    // For the ear: each question names the group of its options, read on
    // entering them.
    for (qsizetype q = 0; q < groups.size(); ++q)
        groupControls(questions.questions[q].text.simplified(), groups[q]);
}

void QuestionList::showMark(int i, OptionMark mark)
{
    WrapCheckBox* box = m_options.at(i);
    switch (mark) {
    case OptionMark::None: return;
    case OptionMark::Right:
        setColour(box, Colour::Aqua);
        box->setAccessibleDescription(QStringLiteral("верно"));
        return;
    case OptionMark::Wrong:
        setColour(box, Colour::Red);
        box->setAccessibleDescription(QStringLiteral("неверно"));
        return;
    case OptionMark::Missed:
        setColour(box, Colour::Yellow);
        box->setAccessibleDescription(QStringLiteral("верный ответ, не выбран"));
        return;
    }
}

} // namespace ruletest
