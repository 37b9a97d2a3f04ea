// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The work-on-errors window ("Form2", "Работа над ошибками"): a training text
// whose blanks (twelve in the shipped lesson) are judged one by one on Enter, with a hint or an
// explanation in the comment panel and a right/wrong mark per blank, and a
// control text whose blanks (ten) are checked together and graded. Every press of
// the test window's "Работа над ошибками" makes a new one; each works only on
// its own controls.
#include "logic/exercise.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <span>

class QPushButton;
namespace widgets { class BlankEdit; class Label; class Memo; class PictureBox; class ScrollBox; struct Control; }

namespace punctdrill {

class WorkOnErrorsWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the window (hidden, as created) and runs its creation step.
    explicit WorkOnErrorsWindow(QWidget* parent = nullptr);

    // A window that nothing shows yet: its creation step reads and checks the
    // pictures all the same (a failing one is reported now), but the controls
    // are built, and the pictures read again into them, only when it is first
    // shown. Start-up makes one that is never shown.
    enum Deferred { Unbuilt };
    explicit WorkOnErrorsWindow(Deferred, QWidget* parent = nullptr);

    // The initial result: the test window's grade at the moment of opening.
    void setInitialResult(const QString& grade);

    void setVisible(bool visible) override;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    static std::span<const widgets::Control> layout();
    static std::span<const widgets::Control> areaLayout();
    static const widgets::Control& spaceLayout();
    static std::span<const widgets::Control> panelLayout();

    void build();

    void FormCreate();
    // Named after the blanks' numbers: Edit1KeyPress .. Edit12KeyPress for the
    // training blanks, Edit13KeyPress .. Edit22KeyPress for the control blanks
    // of the shipped lesson.
    void TrainingEditKeyPress(int index);
    void ControlEditKeyPress(int index);
    void ControlEditDblClick(int index);
    void Button1Click();                   // "Проверить": the control-set check
    void Button2Click();                   // "СПРАВОЧНИК"
    void announceComment(const QString& then = QString());

    widgets::PictureBox* m_headerPicture = nullptr;
    widgets::Label* m_initialResultHeading = nullptr;
    widgets::Label* m_initialResult = nullptr;
    widgets::Label* m_finalGradeHeading = nullptr;
    widgets::Label* m_finalGrade = nullptr;
    widgets::Label* m_controlErrorCountHeading = nullptr;
    widgets::Label* m_controlErrorCount = nullptr;
    widgets::Label* m_controlInstruction = nullptr;
    widgets::Label* m_instruction = nullptr;
    widgets::ScrollBox* m_commentPanel = nullptr;
    widgets::Label* m_commentTitle = nullptr;
    widgets::Memo* m_commentText = nullptr;
    QPushButton* m_check = nullptr;
    QPushButton* m_reference = nullptr;
    Exercise m_training;                       // the lesson's two sets
    Exercise m_control;
    QList<widgets::PictureBox*> m_resultSlots;  // one per training blank
    QList<widgets::Label*> m_trainingLines;
    QList<widgets::Label*> m_controlLines;
    QList<widgets::BlankEdit*> m_trainingBlanks;
    QList<widgets::BlankEdit*> m_controlBlanks;
    bool m_built = false;
};

} // namespace punctdrill
