#pragma once
// The result window (Form3) "Оценка знаний": the counts, the percentage and the
// grade line on a ground coloured by the grade. Never modal; OK hides it, and so
// does any close request from the window system.
#include <QWidget>

namespace classic { class Label; }

namespace ruletest {

class ResultWindow : public QWidget {
    Q_OBJECT
public:
    explicit ResultWindow(QWidget* parent = nullptr);

    // Result line 1..4: correct count, error count, percentage, grade.
    classic::Label* line(int number) const;

    // The first showing places the window in the middle of the screen; every later
    // one leaves it where it last was.
    void setVisible(bool visible) override;

public slots:
    void BitBtn1Click();   // OK

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_placed = false;
};

} // namespace ruletest
