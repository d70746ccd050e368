#pragma once

#include <QWidget>

// An empty window of the start-up set; it is never shown.
class TForm37 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm37(QWidget *parent = nullptr);
};
