#pragma once
// The help engine the windows call: a topic in the help window (the reference
// buttons) or a topic as a pop-up (F1). The help file is looked up by name,
// regardless of letter case, in the current folder and read anew on each call,
// so a teacher may edit it while the program runs.
//
// None of these functions throws, and a failure never touches the calling window:
// a missing or malformed file, a refused name or an unknown context goes to the
// reporter (by default a warning box titled "Справка" that names the file) and
// opens nothing.
#include <QPoint>
#include <QString>
#include <functional>

class QWidget;

namespace help {

// Shows topic `context` in the help window: one window per application, reused,
// with the contents of all topics, links between topics and "Назад". A call
// while the window shows the same file keeps its history, so "Назад" returns to
// the topic shown before.
void showContext(QWidget* owner, const QString& fileName, int context);

// Shows topic `context` as a pop-up with its top-left corner at globalPos (moved
// only as far as needed to stay on the screen). A click anywhere or Esc closes it;
// a link in it opens its topic in the help window. One pop-up at a time.
void showPopup(QWidget* owner, const QString& fileName, int context, const QPoint& globalPos);

// Makes F1 anywhere in window show `context` as a pop-up at the top-left corner
// of the window's client area. A second call for the same window replaces the first.
void bindF1(QWidget* window, const QString& fileName, int context);

// Where the engine's errors go; returns the previous reporter. An empty reporter
// restores the default message box.
using Reporter = std::function<void(const QString& message)>;
Reporter setReporter(Reporter reporter);

// For tests: the help window (nullptr until first shown) and the open pop-up
// (nullptr if none).
QWidget* helpWindow();
QWidget* currentPopup();

} // namespace help
