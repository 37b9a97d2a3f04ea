#include "memo.h"

#include "textfile.h"

namespace classic {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);   // Tab leaves the memo, as in every other control
}

void Memo::addLine(const QString& line)
{
    if (document()->isEmpty())
        setPlainText(line);
    else
        appendPlainText(line);
}

QStringList Memo::lines() const
{
    const QString text = toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void Memo::loadFromFile(const QString& path)
{
    const QString text = loadWin1251Text(path);   // throws: the memo keeps its text
    setPlainText(text);
}

} // namespace classic
