// SPDX-License-Identifier: GPL-3.0-or-later
#include "resultwindow.h"

#include "widgets/desktop.h"
#include "core/errorchannel.h"
#include "widgets/formbuilder.h"
#include "widgets/label.h"
#include "model/testmodel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace ruletest {

using namespace widgets;
using namespace core;

namespace {

constexpr FontSpec LineFont{MsSansSerif, 16, Bold, Colour::WindowText};
constexpr FontSpec GradeFont{MsSansSerif, 16, Bold, Colour::Black};
constexpr FontSpec WindowFont{};

// A title bar without any button: no system menu, no close, minimise or maximise.
const WindowSpec Window{"Form3", "Оценка знаний", 0, 0, 395, 248, Border::SizeableBare,
                        Colour::BtnFace, {MsSansSerif, 11, Regular, Colour::WindowText}};

Colour colourFor(GradeColour c)
{
    switch (c) {
    case GradeColour::Red: return Colour::Red;
    case GradeColour::MedGray: return Colour::MedGray;
    case GradeColour::Lime: return Colour::Lime;
    case GradeColour::Yellow: return Colour::Yellow;
    }
    return Colour::BtnFace;
}

} // namespace

std::span<const Control> ResultWindow::layout()
{
    using RW = ResultWindow;
    // The texts are the check's, from the model. The labels fit their texts
    // once they have one: measuring an empty caption would load a font that
    // nothing shows before the check.
    static const Control rows[] = {
        // kind          name       parent   left top  w   h   font        tab         text  flags    colour           member
        {Kind::Label,    "Label1",  nullptr, 112, 16,  0,  20, LineFont,   NoTabStop,  "",   FixedSize, Colour::Inherit, to<&RW::m_correctCount>},
        {Kind::Label,    "Label2",  nullptr, 120, 48,  0,  20, LineFont,   NoTabStop,  "",   FixedSize, Colour::Inherit, to<&RW::m_errorCount>},
        {Kind::Label,    "Label3",  nullptr, 176, 88,  0,  20, LineFont,   NoTabStop,  "",   FixedSize, Colour::Inherit, to<&RW::m_percent>},
        {Kind::Label,    "Label4",  nullptr, 112, 128, 0,  20, GradeFont,  NoTabStop,  "",   FixedSize, Colour::Inherit, to<&RW::m_grade>},
        {Kind::OkButton, "BitBtn1", nullptr, 160, 168, 97, 33, WindowFont, 0,          "OK", NoFlags, Colour::Inherit, to<&RW::m_ok>},
    };
    return rows;
}

ResultWindow::ResultWindow(const TestModel& model, QWidget* parent)
    : QWidget(parent), m_model(model)
{
    setupWindow(this, Window);
    buildForm(this, layout());

    m_ok->setDefault(true);
    // What the button does, in the pupil's language: its caption is Latin.
    m_ok->setAccessibleName(QStringLiteral("Закрыть"));
    connectGuarded(m_ok, &QPushButton::clicked, this, &ResultWindow::hideResult);
}

void ResultWindow::showResult()
{
    if (!m_model.hasChecked())
        return;
    const QStringList lines = m_model.resultLines();
    const QList<Label*> labels{m_correctCount, m_errorCount, m_percent, m_grade};
    for (qsizetype i = 0; i < labels.size(); ++i) {
        labels[i]->setFitsCaption(true);
        labels[i]->setCaption(lines.value(i));
    }
    // A bare "40%" would be left out where a screen reader reads the window
    // out, as it leaves out every text of fewer than three words.
    if (!m_percent->caption().isEmpty())
        m_percent->setAccessibleName(QStringLiteral("Процент правильных ответов - ") + m_percent->caption());
    setColour(this, colourFor(gradeColour(m_model.result().grade)));
    setVisible(true);
}

void ResultWindow::setVisible(bool visible)
{
    if (visible && !m_placed) {
        centreOnDesktop(this);
        m_placed = true;
    }
    QWidget::setVisible(visible);
}

void ResultWindow::hideResult()
{
    setVisible(false);
}

void ResultWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    handKeyboardBack(this);
}

void ResultWindow::keyPressEvent(QKeyEvent* event)
{
    if (!closesOnEscape(event, [this] { hideResult(); }))
        QWidget::keyPressEvent(event);
}

void ResultWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    setVisible(false);
}

} // namespace ruletest
