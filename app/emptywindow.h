#pragma once

#include <QWidget>

namespace aos {

// An empty window of the start-up set; it is never shown.
class EmptyWindow : public QWidget
{
    Q_OBJECT

public:
    explicit EmptyWindow(QWidget *parent = nullptr);
};

} // namespace aos
