// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The result window ("Form3", "Оценка знаний"): the counts, the percentage and
// the grade line on a ground coloured by the grade. Never modal; OK hides it, and
// so do Esc and any close request from the window system.
#include <QWidget>
#include <span>

#include "widgets/colours.h"

class QPushButton;
namespace widgets { class Label; struct Control; }

namespace ruletest {

class ResultWindow : public QWidget {
    Q_OBJECT
public:
    explicit ResultWindow(QWidget* parent = nullptr);

    // What the check writes: the correct and error counts, the percentage, and
    // the grade line with the colour the whole window takes.
    void setLines(const QString& correct, const QString& errors);
    void setPercentLine(const QString& percent);
    void setGrade(const QString& gradeLine, widgets::Colour colour);
    // Every line shown, one sentence each, as a screen reader reads them out.
    QString summary() const;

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

    void BitBtn1Click();   // OK

    widgets::Label* m_correctCount = nullptr;
    widgets::Label* m_errorCount = nullptr;
    widgets::Label* m_percent = nullptr;
    widgets::Label* m_grade = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_placed = false;
};

} // namespace ruletest
