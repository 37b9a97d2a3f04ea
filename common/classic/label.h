#pragma once
// A label: text from the top-left corner, opaque in its parent's colour, sizing
// itself to its caption unless told to keep its size.
#include <QLabel>
#include <QPointer>

namespace classic {

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    void setFitsCaption(bool on) { m_fitsCaption = on; }
    bool fitsCaption() const { return m_fitsCaption; }
    void setCaption(const QString& caption);
    QString caption() const { return text(); }
    // Ties a value to the heading it stands beside: assistive tools read the two
    // together, heading first ("Всего ошибок: 3"), whatever the caption becomes.
    void setHeading(const Label* heading);

private:
    void nameAfterHeading();

    bool m_fitsCaption = true;
    QPointer<const Label> m_heading;
};

} // namespace classic
