#pragma once
// A label: text from the top-left corner, opaque in its parent's colour, sizing
// itself to its caption unless told to keep its size.
#include <QLabel>

namespace classic {

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    void setFitsCaption(bool on) { m_fitsCaption = on; }
    bool fitsCaption() const { return m_fitsCaption; }
    void setCaption(const QString& caption);
    QString caption() const { return text(); }

private:
    bool m_fitsCaption = true;
};

} // namespace classic
