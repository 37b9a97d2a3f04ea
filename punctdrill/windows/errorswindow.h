#pragma once
// The work-on-errors window ("Работа над ошибками"): a training text whose twelve
// blanks are judged one by one on Enter, with a hint or an explanation in the
// comment panel and a right/wrong mark per blank, and a control text whose ten
// blanks are checked together and graded. Every press of the test window's
// "Работа над ошибками" makes a new one; each works only on its own controls.
#include <QString>
#include <QWidget>

class ErrorsWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the window (hidden, as created) and runs its creation step.
    explicit ErrorsWindow(QWidget* parent = nullptr);

    // The initial result: the test window's grade at the moment of opening.
    void setInitialResult(const QString& grade);

private:
    // Handlers. The families Edit1KeyPress..Edit12KeyPress,
    // Edit13KeyPress..Edit22KeyPress and Edit13DblClick..Edit22DblClick are one
    // handler each, driven by the rows of the tables in errorswindow.cpp.
    void FormCreate();
    void trainingKeyPress(int row);   // Enter in a training blank
    void controlKeyPress(int row);    // Enter in a control blank
    void controlDblClick(int row);    // double-click on a control blank
    void Button1Click();              // "Проверить"
    void Button2Click();              // "СПРАВОЧНИК"

    void layBlanksIntoGaps();
};
