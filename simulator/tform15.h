#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The exercise's alert: one message, shown on top of the exercise until it is closed.
class TForm15 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm15(QWidget *parent = nullptr);

    QLabel *Label1;
    QPushButton *BitBtn1; // closes the window

    void BitBtn1Click();
};
