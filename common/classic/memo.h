#pragma once
// A multi-line text box with the classic memo operations.
#include <QPlainTextEdit>

namespace classic {

class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr);
    void addLine(const QString& line);         // Lines.Add
    QStringList lines() const;
    // Lines.LoadFromFile: the file's text replaces the memo's, only on success.
    void loadFromFile(const QString& path);
};

} // namespace classic
