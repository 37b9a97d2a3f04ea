// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The result window ("Form3", "Оценка знаний"): the test model's counts,
// percentage and grade line on a ground coloured by the grade. Never modal; OK
// hides it, and so do Esc and any close request from the window system.
#include <QWidget>
#include <span>

class QPushButton;
namespace widgets { class Label; struct Control; }

namespace ruletest {

class TestModel;

class ResultWindow : public QWidget {
    Q_OBJECT
public:
    explicit ResultWindow(const TestModel& model, QWidget* parent = nullptr);

    // Fills the lines and the colour from the model's result and shows the
    // window; before the check there is nothing to show.
    void showResult();

    // The first showing places the window in the middle of the screen; every later
    // one leaves it where it last was.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Esc does what OK does, wherever the focus is in the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    static std::span<const widgets::Control> layout();

    void hideResult();   // BitBtn1Click, OK

    const TestModel& m_model;
    widgets::Label* m_correctCount = nullptr;
    widgets::Label* m_errorCount = nullptr;
    widgets::Label* m_percent = nullptr;
    widgets::Label* m_grade = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_placed = false;
};

} // namespace ruletest
