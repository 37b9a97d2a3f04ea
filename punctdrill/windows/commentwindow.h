#pragma once
// The comment window (TForm3, "Form3"): one per run, shows one blank's comment.
#include <QWidget>

class QPushButton;
namespace classic { class Memo; }

class CommentWindow : public QWidget {
    Q_OBJECT
public:
    explicit CommentWindow(QWidget* parent = nullptr);

    classic::Memo* memo() const { return m_memo; }
    // Centres the window on the desktop, shows it, then loads the comment file;
    // a file that cannot be read leaves the earlier text (the error propagates).
    void showComment(const QString& path);

    void Button1Click();         // hides the window
    void Button1KeyPress();      // any character typed on the button hides it

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    classic::Memo* m_memo;
    QPushButton* m_close;
};
