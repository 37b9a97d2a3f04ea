// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test window ("Form1"), the main window of punctdrill: the lesson's test
// (ten blanks in nine sentences in the shipped lesson), the check and its grade, comments after the check, and the way
// into the work-on-errors windows.
#include "logic/exercise.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <span>
#include <vector>

class QPushButton;
namespace widgets { class BlankEdit; class Label; class PictureBox; struct Control; }

namespace punctdrill {

class CommentWindow;
class WorkOnErrorsWindow;

class TestWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs its creation step. Comments go to `comments`,
    // which may be given later: the comment window is created after this one.
    explicit TestWindow(CommentWindow* comments = nullptr, QWidget* parent = nullptr);
    ~TestWindow() override;
    void setCommentWindow(CommentWindow* comments) { m_comments = comments; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    static std::span<const widgets::Control> layout();

    void FormCreate();
    void EditKeyPress(int index);    // Edit1KeyPress, Edit2KeyPress ...: the Enter chain
    void EditDblClick(int index);    // Edit1DblClick, Edit2DblClick ...: the blank's comment
    void Button1Click();             // "Проверить!": the test check
    void Button2Click();             // "Работа над ошибками": a new work-on-errors window
    void Button3Click();             // "СПРАВОЧНИК": the reference

    CommentWindow* m_comments;
    QPushButton* m_check = nullptr;
    QPushButton* m_workOnErrors = nullptr;
    QPushButton* m_reference = nullptr;
    widgets::Label* m_instruction = nullptr;
    widgets::Label* m_errorCountHeading = nullptr;
    widgets::Label* m_errorCount = nullptr;
    widgets::Label* m_gradeHeading = nullptr;
    widgets::Label* m_grade = nullptr;
    widgets::PictureBox* m_gradePicture = nullptr;
    Exercise m_set;                        // the lesson's test
    QList<widgets::Label*> m_textLines;    // its lines and blanks, in its order
    QList<widgets::BlankEdit*> m_blanks;
    // The open work-on-errors windows. A closed one is never shown again (the
    // next press makes a new one), so closing destroys it; those still open at
    // the end go with this window.
    std::vector<QPointer<WorkOnErrorsWindow>> m_workOnErrorsWindows;
};

} // namespace punctdrill
