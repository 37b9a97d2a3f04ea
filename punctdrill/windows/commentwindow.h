// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The comment window ("Form3"): one per run, shows the comment of one test blank.
#include <QWidget>
#include <span>

class QPushButton;
namespace widgets { class Memo; struct Control; }

namespace punctdrill {

class CommentWindow : public QWidget {
    Q_OBJECT
public:
    explicit CommentWindow(QWidget* parent = nullptr);
    // Nothing shows it yet: the controls are built when it is first shown.
    enum Deferred { Unbuilt };
    explicit CommentWindow(Deferred, QWidget* parent = nullptr);

    // Centres the window on the screen and shows it with the keyboard focus and
    // the comment file's text; `about` names what it comments on for the ear
    // ("Пропуск 3"). A file that cannot be read leaves the earlier text (the
    // error propagates once the window is shown).
    void showComment(const QString& path, const QString& about = QString());

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static std::span<const widgets::Control> layout();

    void build();

    // Hides the window: "Закрыть" pressed (Button1Click), or any character
    // typed on it (Button1KeyPress), or Esc.
    void closeComment();

    widgets::Memo* m_commentText = nullptr;
    QPushButton* m_close = nullptr;
    bool m_built = false;
    QString m_shownPath;   // the comment file shown, if read
};

} // namespace punctdrill
