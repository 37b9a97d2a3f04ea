// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The work-on-errors window ("Form2", "Работа над ошибками"): a training text
// whose blanks (twelve in the shipped lesson) are judged one by one on Enter, with a hint or an
// explanation in the comment panel and a right/wrong mark per blank, and a
// control text whose blanks (ten) are checked together and graded. Every press of
// the test window's "Работа над ошибками" makes a new one; each works only on
// its own controls.
#include "model/drillmodel.h"

#include "widgets/picturebox.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <span>

class QPushButton;
namespace widgets { class Label; class Memo; class ScrollBox; struct Control; }

namespace punctdrill {

class LessonText;

class WorkOnErrorsWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the window (hidden, as created) for its round of work and runs
    // its creation step.
    explicit WorkOnErrorsWindow(ErrorsWork work, QWidget* parent = nullptr);

    // A window that nothing shows yet: the controls are built, and the
    // pictures read into them, only when it is first shown. Start-up makes one
    // that is never shown, and has it read and check its pictures all the same
    // (loadPictures) once the test window is drawn.
    enum Deferred { Unbuilt };
    WorkOnErrorsWindow(Deferred, ErrorsWork work, QWidget* parent = nullptr);

    // The creation step (FormCreate): reads the pictures, into their boxes once
    // the window is built; a failing one throws.
    void loadPictures();

    // The training and control texts (built on first showing).
    LessonText* trainingText() const { return m_trainingText; }
    LessonText* controlText() const { return m_controlText; }

    // The lines of a training or control set that would reach past the right
    // edge of its text box in this window, by index.
    static QList<qsizetype> trainingLinesTooWide(const Exercise& training);
    static QList<qsizetype> controlLinesTooWide(const Exercise& control);

    void setVisible(bool visible) override;

protected:
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static std::span<const widgets::Control> layout();
    static std::span<const widgets::Control> areaLayout();
    static const widgets::Control& spaceLayout();
    static std::span<const widgets::Control> panelLayout();

    void build();

    // In the shipped lesson Edit1..Edit12 are the training blanks and
    // Edit13..Edit22 the control blanks.
    void judgeTrainingBlank(int index);      // Edit1KeyPress .. Edit12KeyPress
    void goToNextControlBlank(int index);    // Edit13KeyPress .. Edit22KeyPress
    void showControlComment(int index);      // Edit13DblClick .. Edit22DblClick
    void checkControlSet();                  // Button1Click, "Проверить"
    void openReference();                    // Button2Click, "СПРАВОЧНИК"
    void announceComment();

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
    ErrorsWork m_work;
    LessonText* m_trainingText = nullptr;       // ScrollBox2
    LessonText* m_controlText = nullptr;        // ScrollBox3
    QList<widgets::PictureBox*> m_resultSlots;  // Image2..: one per training blank
    widgets::PictureCache m_marks;              // right and wrong
    bool m_built = false;
};

} // namespace punctdrill
