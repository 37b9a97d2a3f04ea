#pragma once
// An empty window created at start-up and never shown ("Form4").
#include <QWidget>

namespace punctdrill {

class SpareWindow : public QWidget {
    Q_OBJECT
public:
    explicit SpareWindow(QWidget* parent = nullptr);
};

} // namespace punctdrill
