#include "resultwindow.h"

#include "classic/formbuilder.h"
#include "classic/label.h"

#include <QCloseEvent>
#include <QPushButton>

namespace ruletest {

using namespace classic;

namespace {

constexpr FontSpec LineFont{MsSansSerif, 16, Bold, Colour::WindowText};
constexpr FontSpec GradeFont{MsSansSerif, 16, Bold, Colour::Black};
constexpr FontSpec WindowFont{};

// The texts are written by the check.
const Control Controls[] = {
    // kind          name       parent   left top  w   h   font        tab         text
    {Kind::Label,    "Label1",  nullptr, 112, 16,  0,  20, LineFont,   NoTabStop,  ""},
    {Kind::Label,    "Label2",  nullptr, 120, 48,  0,  20, LineFont,   NoTabStop,  ""},
    {Kind::Label,    "Label3",  nullptr, 176, 88,  0,  20, LineFont,   NoTabStop,  ""},
    {Kind::Label,    "Label4",  nullptr, 112, 128, 0,  20, GradeFont,  NoTabStop,  ""},
    {Kind::OkButton, "BitBtn1", nullptr, 160, 168, 97, 33, WindowFont, 0,          "OK"},
};

} // namespace

ResultWindow::ResultWindow(QWidget* parent) : QWidget(parent)
{
    setupWindow(this, {"Form3", "Оценка знаний", 0, 0, 395, 248, Border::Sizeable,
                       Colour::BtnFace, {MsSansSerif, 11, Regular, Colour::WindowText}});
    // A title bar without any button: no system menu, no close, minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setOuterSize(this, 395, 248);
    buildForm(this, Controls);

    auto* ok = control<QPushButton>(this, "BitBtn1");
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &ResultWindow::BitBtn1Click);
}

Label* ResultWindow::line(int number) const
{
    static const char* const names[] = {"Label1", "Label2", "Label3", "Label4"};
    return control<Label>(this, names[number - 1]);
}

void ResultWindow::setVisible(bool visible)
{
    if (visible && !m_placed) {
        centreOnDesktop(this);
        m_placed = true;
    }
    QWidget::setVisible(visible);
}

void ResultWindow::BitBtn1Click()
{
    setVisible(false);
}

void ResultWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    setVisible(false);
}

} // namespace ruletest
