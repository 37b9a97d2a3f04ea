// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window tests share: finding a control by the name its window's table
// gives it, showing a window the way a pupil sees it, and recording the reports
// of the one error channel.
#include "core/errorchannel.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <functional>
#include <stdexcept>

namespace windowtests {

// The control of that name in the window. A name the window lacks is a fault of
// the test itself: it fails and ends the test program at once.
template <typename T = QWidget>
T* control(const QObject* window, const QString& name)
{
    T* found = window->findChild<T*>(name);
    if (!found) {
        const QString message = QStringLiteral("no control %1 of that type in window %2")
                                    .arg(name, window->objectName());
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        throw std::runtime_error(message.toStdString());
    }
    return found;
}

// Shows the window and waits until it is the active one, as a window manager
// would make it. Use as QVERIFY(showActive(window)).
[[nodiscard]] inline bool showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// The top-level windows of that name, visible or not.
inline QWidgetList topLevels(const QString& name)
{
    QWidgetList found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            found << w;
    return found;
}

// The top-level window of that name that the action creates, or nullptr.
inline QWidget* newTopLevel(const QString& name, const std::function<void()>& action)
{
    const QWidgetList before = QApplication::topLevelWidgets();
    action();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && !before.contains(w))
            return w;
    return nullptr;
}

// The help window (nullptr until first shown) and the open F1 pop-up (nullptr
// if none; a closed one lingers until its deferred deletion and does not count).
inline QWidget* helpWindow()
{
    return topLevels(QStringLiteral("helpWindow")).value(0);
}
inline QWidget* currentPopup()
{
    for (QWidget* popup : topLevels(QStringLiteral("helpPopup")))
        if (popup->isVisible())
            return popup;
    return nullptr;
}

// Whether all of the control is in view: inside the view of every scroll area
// that holds it, and inside its window.
inline bool wholeInView(const QWidget* control)
{
    const QWidget* window = control->window();
    const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
    QRect seen = place & window->rect();
    for (const QWidget* p = control->parentWidget(); p && p != window; p = p->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p))
            seen &= QRect(area->viewport()->mapTo(window, QPoint(0, 0)), area->viewport()->size());
    return seen == place;
}

// A memo's lines as the pupil sees them (none when it is empty).
inline QStringList memoLines(const QPlainTextEdit* memo)
{
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// Records what the error channel reports while it lives; the reporter before it
// comes back however the test ends.
class ReportRecorder {
public:
    ReportRecorder()
        : m_previous(core::setErrorReporter([this](const QString& m) { reports << m; }))
    {
    }
    ~ReportRecorder() { core::setErrorReporter(m_previous); }
    ReportRecorder(const ReportRecorder&) = delete;
    ReportRecorder& operator=(const ReportRecorder&) = delete;

    QStringList reports;

private:
    core::ErrorReporter m_previous;
};

// What a scroll box's content is made of, as the pupil and the code meet it:
// its controls in stacking order with their names, places, visibility,
// colours and what the ear hears, the keyboard's way through the window from `from`, and
// how far the box scrolls. Two boxes built alike give the same lines.
inline QStringList boxShape(const QScrollArea* box, QWidget* from)
{
    QStringList out;
    const QWidget* content = box->widget();
    for (const QWidget* w : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect r = w->geometry();
        out << QStringLiteral("%1 %2,%3 %4x%5 %6 [%7] [%8] %9")
                   .arg(w->objectName())
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height())
                   .arg(w->isVisible() ? "shown" : "hidden", w->accessibleName(), w->accessibleDescription(),
                        w->palette().color(w->foregroundRole()).name() + w->palette().color(w->backgroundRole()).name());
    }
    QWidget* w = from;
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            out << QStringLiteral("tab %1").arg(w->objectName());
        w = w->nextInFocusChain();
    } while (w != from);
    out << QStringLiteral("content %1x%2").arg(content->width()).arg(content->height());
    return out;
}

} // namespace windowtests
