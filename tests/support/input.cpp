// SPDX-License-Identifier: GPL-3.0-or-later
#include "input.h"

#include <QLineEdit>
#include <QTest>

namespace testsupport {

void typeText(QWidget* target, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A line edit is selected directly, anything else through Ctrl+A. Delete then removes the
// selection, so typeText starts from an empty widget; an empty text just leaves it cleared.
void typeReplacing(QWidget* target, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->selectAll();
    else
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    typeText(target, text);
}

void pressEnter(QWidget* target)
{
    QTest::keyClick(target, Qt::Key_Return);
}

} // namespace testsupport
