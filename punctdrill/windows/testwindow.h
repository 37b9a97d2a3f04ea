#pragma once
// The test window (TForm1, "Form1"): ten blanks in nine sentences, the check and
// its grade, comments after the check, the way into the work-on-errors windows.
#include <QWidget>
#include <memory>
#include <vector>

class QPushButton;
namespace classic { class BlankEdit; class Label; class PictureBox; }
class CommentWindow;
class ErrorsWindow;

class TestWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int BlankCount = 10;

    // Builds the window and runs its creation step. Comments go to `comments`,
    // which may be given later: the comment window is created after this one.
    explicit TestWindow(CommentWindow* comments = nullptr, QWidget* parent = nullptr);
    void setCommentWindow(CommentWindow* comments) { m_comments = comments; }
    ~TestWindow() override;

    classic::BlankEdit* blank(int n) const;   // Edit1 .. Edit10
    // The newest work-on-errors window opened from here (nullptr before the first).
    ErrorsWindow* newestErrorsWindow() const;

    void FormCreate();
    void EditKeyPress(int n);    // Edit1KeyPress .. Edit10KeyPress: the Enter chain
    void EditDblClick(int n);    // Edit1DblClick .. Edit10DblClick: the blank's comment
    void Button1Click();         // the test check
    void Button2Click();         // a new work-on-errors window
    void Button3Click();         // the reference

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    CommentWindow* m_comments;
    QPushButton* m_check;
    classic::Label* m_errorCount;
    classic::Label* m_grade;
    classic::PictureBox* m_picture;
    // Work-on-errors windows live as long as the program, like this window.
    std::vector<std::unique_ptr<ErrorsWindow>> m_errorsWindows;
};
