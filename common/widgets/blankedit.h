// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The blank: a borderless one-line edit laid into a gap of a text line.
#include <QLineEdit>

namespace widgets {

class BlankEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr const char* Placeholder = "_";
    explicit BlankEdit(QWidget* parent = nullptr);

    // What the ear is told besides the blank's name, in its description: the
    // sign in it in words, then the verdict once judged, then the words around
    // it. The sign is brought up to date whenever the focus leaves the blank, so
    // that each time the blank is reached again it is read with what it holds.
    // The verdict is the one given to `judgedText`: once the blank holds another
    // sign, it is told as changed since, since it may no longer be true.
    void setVerdict(const QString& verdict, const QString& judgedText);
    void setContext(const QString& context);
    // Said before the blank's name the next time the focus arrives, then
    // forgotten when it leaves: news about what the pupil just did, heard ahead
    // of the blank the focus moves on to.
    void sayFirst(const QString& lead);
    // The blank's own name again, the lead forgotten (also when the focus never came).
    void forgetLead();

signals:
    // Enter was typed; it never reaches the text nor the window's default button.
    void enterPressed();
    void doubleClicked();
    // The context-menu key or Shift+F10: the keyboard's way to what a
    // double-click does.
    void menuKeyPressed();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void describe();
    // Selects the placeholder when it is all the blank holds, so that what is
    // typed next takes its place.
    void replacePlaceholder();

    QString m_verdict;
    QString m_judgedSign;
    QString m_context;
    QString m_name;   // while a lead is said first: the name without it
};

// Moves the keyboard focus to a control of its window. A disabled or hidden
// control is refused (returns false, nothing changes). An edit reached this way
// has its whole text selected, so that a typed sign replaces it.
bool moveFocusTo(QWidget* control);

// Disables a control. One that had the focus leaves its window without a focused
// control instead of passing it on, where a typed key would land in a control
// the pupil did not choose.
void disableControl(QWidget* control);

} // namespace widgets
