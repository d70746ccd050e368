#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

// The BOU system window of training: the BOU and AOU operating-rules questions and the
// schema exercises of the filter simulator.
class TForm24 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm24(QWidget *owner = nullptr);

    QLabel *Label1;       // "Система БОУ"
    QPushButton *BitBtn1; // BOU questions
    QPushButton *BitBtn3; // AOU questions
    QPushButton *BitBtn2; // schema exercises
    QToolButton *SpeedButton1; // close

    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn2Click();
    void SpeedButton1Click();
};
