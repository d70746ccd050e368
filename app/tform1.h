#pragma once

#include <QWidget>

class QLabel;
class QTimer;
class QToolButton;

namespace aos {
class PictureBox;
class StatusPanels;
} // namespace aos

// The title window and main window: clock and date, captions from the caption file, the
// way on to the main menu, general help, reference and about.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5; // clock
    QLabel *Label6; // date
    QLabel *Label8;
    QLabel *Label9;
    QLabel *Panel7; // title
    QLabel *Panel17;
    QLabel *Panel19;
    QLabel *Panel20; // maker; opens the about window
    QLabel *Panel21;
    QLabel *Panel22;
    QLabel *Panel23;
    aos::PictureBox *Image1;
    aos::PictureBox *Image2; // reloads the captions
    aos::PictureBox *Image3; // general help
    aos::PictureBox *Image4; // reference
    QToolButton *SpeedButton1; // "Начало"
    QToolButton *SpeedButton2; // "Выйти"
    aos::StatusPanels *StatusBar1;
    QTimer *Timer1;

    void FormCreate();
    void Timer1Timer();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Image2Click();
    void Image3Click();
    void Image4Click();
    void Panel20Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createTopBar();
    QWidget *createLeftColumn();
    QWidget *createRightColumn();
    QWidget *createBottomBar();
    void createStatusBar();
};
