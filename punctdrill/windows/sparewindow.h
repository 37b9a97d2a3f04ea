// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An empty window created at start-up and never shown ("Form4").
#include <QWidget>

namespace punctdrill {

class SpareWindow : public QWidget {
    Q_OBJECT
public:
    explicit SpareWindow(QWidget* parent = nullptr);

    // Maximised whenever it is shown. Until then it has no window on the
    // desktop, so assistive tools do not list it either.
    void setVisible(bool visible) override;
};

} // namespace punctdrill
