// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key window (Form2): created at start-up and never shown. The answer key
// itself is the lesson's, one flag per option, kept by the test model.
#include <QWidget>

namespace ruletest {

class KeyWindow : public QWidget {
    Q_OBJECT
public:
    explicit KeyWindow(QWidget* parent = nullptr);
};

} // namespace ruletest
