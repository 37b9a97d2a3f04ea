#pragma once
// A label: text from the top-left corner, opaque in its parent's colour, sizing
// itself to its caption unless AutoSize is off.
#include <QLabel>

namespace classic {

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    void setAutoSize(bool on) { m_autoSize = on; }
    bool autoSize() const { return m_autoSize; }
    void setCaption(const QString& caption);
    QString caption() const { return text(); }

private:
    bool m_autoSize = true;
};

} // namespace classic
