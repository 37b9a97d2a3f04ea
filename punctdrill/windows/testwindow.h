// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test window ("Form1"), the main window of punctdrill: the lesson's test
// (ten blanks in nine sentences in the shipped lesson), the check and its grade, comments after the check, and the way
// into the work-on-errors windows.
#include "core/grade.h"
#include "widgets/picturebox.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <span>
#include <vector>

class QPushButton;
namespace widgets { class Label; struct Control; }

namespace punctdrill {

class CommentWindow;
class DrillModel;
struct Exercise;
class LessonText;
class WorkOnErrorsWindow;

class TestWindow : public QWidget {
    Q_OBJECT
public:
    // How much of the test's text the window builds before it is shown: all,
    // or what its text box shows first, the rest once its first frame is drawn
    // (see LessonText).
    enum class Build { Whole, FirstScreenFirst };

    // Builds the window for the model's test and runs its creation step.
    // Comments go to `comments`, which may be given later: the comment window
    // is created after this one.
    explicit TestWindow(DrillModel& model, CommentWindow* comments = nullptr, QWidget* parent = nullptr,
                        Build build = Build::Whole);
    ~TestWindow() override;
    void setCommentWindow(CommentWindow* comments) { m_comments = comments; }

    // The test's lines and blanks.
    LessonText* text() const { return m_text; }

    // The lines of a test set that would reach past the right edge of the
    // window's text box, by index.
    static QList<qsizetype> linesTooWide(const Exercise& test);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    static std::span<const widgets::Control> layout();

    void startTest();                // FormCreate
    void goToNextBlank(int index);   // Edit1KeyPress, Edit2KeyPress ...: the Enter chain
    void showBlankComment(int index);// Edit1DblClick, Edit2DblClick ...
    void checkAnswers();             // Button1Click, "Проверить!"
    void openWorkOnErrors();         // Button2Click, "Работа над ошибками"
    void openReference();            // Button3Click, "СПРАВОЧНИК"
    void showGradePicture(core::Grade grade);

    DrillModel& m_model;
    CommentWindow* m_comments;
    LessonText* m_text = nullptr;          // ScrollBox1: the test's lines and blanks
    QPushButton* m_check = nullptr;
    QPushButton* m_workOnErrors = nullptr;
    QPushButton* m_reference = nullptr;
    widgets::Label* m_instruction = nullptr;
    widgets::Label* m_errorCountHeading = nullptr;
    widgets::Label* m_errorCount = nullptr;
    widgets::Label* m_gradeHeading = nullptr;
    widgets::Label* m_grade = nullptr;
    widgets::PictureBox* m_gradePicture = nullptr;
    widgets::PictureCache m_gradePictures;
    // The open work-on-errors windows. A closed one is never shown again (the
    // next press makes a new one), so closing destroys it; those still open at
    // the end go with this window.
    std::vector<QPointer<WorkOnErrorsWindow>> m_workOnErrorsWindows;
};

} // namespace punctdrill
