// SPDX-License-Identifier: GPL-3.0-or-later
// Legible in any colour scheme: every text of both programs' windows, in every
// state that colours something, is rendered offscreen under the default palette,
// a dark one, a high-contrast one and a tinted light one. The windows follow
// each scheme for their system colours, and every text the pupil can use keeps
// at least 4.5:1 against what is painted behind it, also where a designed fixed
// colour (red and aqua answers, yellow help marks, grade colours) meets the
// scheme's text colour.
#include "drillfixture.h"
#include "drillwindows.h"
#include "testmain.h"
#include "windowtesting.h"

#include "widgets/blankedit.h"
#include "widgets/fonts.h"
#include "widgets/label.h"

#include "punctdrill/windows/commentwindow.h"
#include "punctdrill/windows/program.h"
#include "ruletest/windows/program.h"
#include "ruletest/windows/questionwindow.h"
#include "ruletest/windows/resultwindow.h"
#include "ruletestfixture.h"
#include "punctdrill/windows/testwindow.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QHash>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

using namespace windowtests;

namespace {

double luminance(QColor c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette darkPalette()
{
    QPalette p;
    const QColor window(53, 53, 53), base(30, 30, 30), text(230, 230, 230);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, window);
        p.setColor(group, QPalette::ToolTipBase, QColor(40, 40, 40));
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, window);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Light, QColor(80, 80, 80));
        p.setColor(group, QPalette::Dark, QColor(20, 20, 20));
    }
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    return p;
}

// White and yellow on black, as a pupil with low vision chooses it.
QPalette highContrastPalette()
{
    QPalette p;
    const QColor black(0, 0, 0), white(255, 255, 255), yellow(255, 255, 0);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button,
                          QPalette::ToolTipBase, QPalette::Dark, QPalette::Shadow})
            p.setColor(group, role, black);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Light})
            p.setColor(group, role, white);
        p.setColor(group, QPalette::ToolTipText, yellow);
        p.setColor(group, QPalette::Highlight, QColor(0, 255, 255));
        p.setColor(group, QPalette::HighlightedText, black);
        p.setColor(group, QPalette::Mid, QColor(128, 128, 128));
    }
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0, 255, 0));
    return p;
}

// A light scheme of a colour no style has by default.
QPalette tintedLightPalette()
{
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Window, QColor(250, 240, 230));
    p.setColor(QPalette::Base, QColor(255, 250, 240));
    p.setColor(QPalette::ToolTipBase, QColor(255, 250, 205));
    p.setColor(QPalette::Button, QColor(245, 245, 220));
    return p;
}

// The work-on-errors window's white label on the white scroll area is meant to
// be unseen (and is not exposed to screen readers either): it stays so.
bool unseenByDesign(const QString& key)
{
    return key.endsWith(QLatin1String("/Label37"));
}

struct Seen {
    QColor text;
    QColor ground;   // the colour painted most in the control's place
    double ratio = 0;
    bool enabled = true;   // a disabled control's text need not stand out
    bool selected = false; // painted in the scheme's own selection colours
};

// Each state of each window, shown, with the name of every text in it.
using Texts = QHash<QString, Seen>;

QColor textColourOf(const QWidget* w)
{
    const auto group = w->isEnabled() ? QPalette::Active : QPalette::Disabled;
    // A focused blank shows its sign selected.
    if (auto* e = qobject_cast<const QLineEdit*>(w); e && e->hasFocus() && e->hasSelectedText())
        return w->palette().color(group, QPalette::HighlightedText);
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return w->palette().color(group, QPalette::Text);
    if (qobject_cast<const QPushButton*>(w))
        return w->palette().color(group, QPalette::ButtonText);
    return w->palette().color(group, QPalette::WindowText);
}

QString textOf(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(w))
        return m->toPlainText();
    return {};
}

// The colour painted most in the rectangle, the shades of a style's gradient
// counted together: the commonest colour of the commonest band of shades.
QColor mostPainted(const QImage& image, const QRect& rect)
{
    QHash<int, QHash<QRgb, int>> bands;
    QHash<int, int> bandCounts;
    const QRect area = rect & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            const int band = (qRed(c) / 16) << 8 | (qGreen(c) / 16) << 4 | (qBlue(c) / 16);
            ++bands[band][c];
            ++bandCounts[band];
        }
    int bestBand = -1;
    for (auto it = bandCounts.cbegin(); it != bandCounts.cend(); ++it)
        if (bestBand < 0 || it.value() > bandCounts.value(bestBand))
            bestBand = it.key();
    QRgb best = 0;
    int most = -1;
    const QHash<QRgb, int> colours = bands.value(bestBand);
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor(best);
}

// Every visible text of the window as it is painted now: controls in a scroll
// box are scrolled into view first.
void collect(QWidget* window, const QString& state, Texts& out)
{
    QImage image = window->grab().toImage();
    const auto controls = window->findChildren<QWidget*>();
    for (QWidget* c : controls) {
        if (!(qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c)
              || qobject_cast<QPlainTextEdit*>(c)))
            continue;
        if (!c->isVisible() || textOf(c).trimmed().isEmpty() || c->window() != window)
            continue;
        QList<QScrollArea*> areas;   // innermost first
        for (QWidget* p = c->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p))
                areas << area;
        bool scrolled = false;
        QWidget* target = c;
        for (QScrollArea* area : areas) {
            const QPoint before(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
            area->ensureWidgetVisible(target, 0, 0);
            scrolled |= before != QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
            target = area;
        }
        if (scrolled)
            image = window->grab().toImage();
        QRect inWindow(c->mapTo(window, QPoint(0, 0)), c->size());
        for (QScrollArea* area : areas)
            inWindow &= QRect(area->viewport()->mapTo(window, QPoint(0, 0)), area->viewport()->size());
        if (inWindow.isEmpty())
            continue;
        Seen seen;
        seen.text = textColourOf(c);
        seen.ground = mostPainted(image, inWindow);
        seen.ratio = contrast(seen.text, seen.ground);
        seen.enabled = c->isEnabled();
        if (auto* e = qobject_cast<QLineEdit*>(c))
            seen.selected = e->hasFocus() && e->hasSelectedText();
        out.insert(state + QLatin1Char('/') + c->objectName(), seen);
    }
}

// Both programs, brought through every state that colours a text, under the
// application palette in force.
Texts everyText()
{
    Texts texts;
    {
        DrillFixture data;
        data.allPictures();
        data.text("text/k1.txt", "Комментарий к первому знаку.");
        punctdrill::Program drill(data.model);
        drill.start();
        punctdrill::TestWindow* test = drill.testWindow();
        if (!QTest::qWaitForWindowExposed(test))
            return {};
        collect(test, "test", texts);
        drilltests::testBlank(test, 2)->setText(":");
        control<QPushButton>(test, "Button1")->click();   // some blanks red
        collect(test, "test checked", texts);
        QTest::mouseDClick(drilltests::testBlank(test, 1), Qt::LeftButton);
        collect(drill.commentWindow(), "comment", texts);

        auto* errors = static_cast<punctdrill::WorkOnErrorsWindow*>(
            newTopLevel("Form2", [&] { control<QPushButton>(test, "Button2")->click(); }));
        if (!errors || !QTest::qWaitForWindowExposed(errors))
            return {};
        collect(errors, "errors", texts);
        widgets::BlankEdit* first = drilltests::errorsBlank(errors, 1);
        first->setText("?");
        QTest::keyClick(first, Qt::Key_Return);   // wrong: red, "Ошибка!"
        collect(errors, "errors wrong", texts);
        control<QPushButton>(errors, "Button1")->click();   // the control check
        collect(errors, "errors checked", texts);
        test->close();
    }
    {
        ruletest::Program rules(ruletesttests::fixture());
        rules.start();
        QWidget* questions = rules.questionWindow();
        if (!QTest::qWaitForWindowExposed(questions))
            return {};
        collect(questions, "questions", texts);
        for (const char* option : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox5"})
            control<QCheckBox>(questions, option)->setChecked(true);
        control<QPushButton>(questions, "Button1")->click();   // aqua and red
        collect(rules.resultWindow(), "result", texts);
        control<QPushButton>(questions, "Button2")->click();   // yellow
        collect(questions, "questions checked", texts);
        questions->close();
    }
    return texts;
}

} // namespace

class TestContrast : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_default = QApplication::palette();
        m_texts = everyText();
        QVERIFY(m_texts.size() > 100);
    }
    void cleanup() { QApplication::setPalette(m_default); }

    void everySchemeFollowedLegibly_data()
    {
        QTest::addColumn<QPalette>("scheme");
        QTest::newRow("default") << m_default;
        QTest::newRow("dark") << darkPalette();
        QTest::newRow("high contrast") << highContrastPalette();
        QTest::newRow("tinted light") << tintedLightPalette();
    }

    void everySchemeFollowedLegibly()
    {
        QFETCH(QPalette, scheme);
        QApplication::setPalette(scheme);
        const Texts texts = everyText();
        QCOMPARE(texts.size(), m_texts.size());
        // The system colours are the scheme's.
        QCOMPARE(texts.value("test/Label2").ground, scheme.color(QPalette::Base));
        QCOMPARE(texts.value("questions/Label4").ground, scheme.color(QPalette::ToolTipBase));
        QCOMPARE(texts.value("test/Edit3").ground, scheme.color(QPalette::Base));
        QCOMPARE(texts.value("test checked/Edit3").ground, QColor(255, 0, 0));   // a fixed colour stays
        for (const char* state : {"errors", "errors checked"})
            QCOMPARE(texts.value(QLatin1String(state) + QLatin1String("/Label37")).text,
                     texts.value(QLatin1String(state) + QLatin1String("/Label37")).ground);
        QStringList faint;
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            const Seen& t = it.value();
            if (t.enabled && !t.selected && t.ratio < 4.5 && !unseenByDesign(it.key()))
                faint << QStringLiteral("%1: %2 on %3 (%4:1)").arg(it.key(), t.text.name(), t.ground.name())
                             .arg(t.ratio, 0, 'f', 2);
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
    }

    // Nothing is put in place of a light scheme: the windows paint its colours.
    void lightSchemeIsFollowed()
    {
        const QPalette tinted = tintedLightPalette();
        QApplication::setPalette(tinted);
        const Texts light = everyText();
        QCOMPARE(light.value("test/Label2").ground, tinted.color(QPalette::Base));          // on the window colour
        QCOMPARE(light.value("questions/Label4").ground, tinted.color(QPalette::ToolTipBase)); // a maroon question
        QCOMPARE(light.value("questions/Label4").text, QColor(128, 0, 0));
        QCOMPARE(light.value("result/Label1").text, tinted.color(QPalette::WindowText));
    }

    // The default rendering is the same before and after a dark scheme has come and gone.
    void defaultRenderingUnchanged()
    {
        QApplication::setPalette(darkPalette());
        everyText();
        QApplication::setPalette(highContrastPalette());
        everyText();
        QApplication::setPalette(m_default);
        const Texts again = everyText();
        QCOMPARE(again.size(), m_texts.size());
        for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
            QCOMPARE(again.value(it.key()).text, it.value().text);
            QCOMPARE(again.value(it.key()).ground, it.value().ground);
        }
    }

private:
    QPalette m_default;
    Texts m_texts;
};

WINDOW_TEST_MAIN(TestContrast)
#include "tst_contrast.moc"
