#include "label.h"

namespace classic {

Label::Label(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);   // runs of spaces are the gaps under blanks
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);    // opaque, in the parent's colour
    setMargin(0);
    setIndent(0);
}

void Label::setCaption(const QString& caption)
{
    setText(caption);
    // An empty caption is measured as one space, so the label keeps a size.
    if (m_fitsCaption && !wordWrap())
        resize(fontMetrics().horizontalAdvance(caption.isEmpty() ? QStringLiteral(" ") : caption),
               fontMetrics().height());
    nameAfterHeading();
}

void Label::setHeading(const Label* heading)
{
    m_heading = heading;
    nameAfterHeading();
}

void Label::nameAfterHeading()
{
    if (m_heading)
        setAccessibleName(m_heading->caption().trimmed() + QLatin1Char(' ') + caption());
}

} // namespace classic
