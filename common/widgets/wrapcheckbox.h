// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A check box whose caption wraps within the box's width; its coloured background
// fills the whole box; a click anywhere on it toggles the tick.
#include <QCheckBox>

namespace widgets {

class WrapCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit WrapCheckBox(QWidget* parent = nullptr);
    void setWordWrap(bool on) { m_wrap = on; update(); }
    bool wordWrap() const { return m_wrap; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QRect textRect() const;
    bool m_wrap = true;
};

} // namespace widgets
