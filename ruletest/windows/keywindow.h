// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key window (Form2): created at start-up and never shown. The answer key
// itself is the table of forty flags in logic/answerkey.h.
#include <QWidget>

namespace ruletest {

class KeyWindow : public QWidget {
    Q_OBJECT
public:
    explicit KeyWindow(QWidget* parent = nullptr);
};

} // namespace ruletest
