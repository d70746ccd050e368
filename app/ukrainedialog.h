#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;
class QToolButton;
class QPushButton;

namespace aos {
class PictureBox;
class Shape;
class StatusPanels;
} // namespace aos

// The main menu window: the hub leading to training, knowledge control, the results and
// help. Two process-wide mode locks (aos::modeLocks()) refuse entries that may not follow
// what was done before in the same run; a refusal closes the window, which ends the run.
class Tukraine_dialog : public QDialog
{
    Q_OBJECT

public:
    explicit Tukraine_dialog(QWidget *owner = nullptr);

    // The message of every refused entry.
    static QString refusalText();

    QMenuBar *MainMenu1;
    QMenu *N1;     // "Режим работи"
    QAction *N4;   // "Обучение"
    QAction *N6;   // "Контроль знаний"
    QAction *N2;   // "Результаты"
    QAction *N3;   // "Справка"
    aos::Shape *Shape2;
    QLabel *Label1;
    QLabel *Label4;
    aos::PictureBox *Image1;
    aos::PictureBox *Image2;
    aos::PictureBox *Image3; // training
    aos::PictureBox *Image4; // knowledge control
    aos::PictureBox *Image5; // results
    QPushButton *BitBtn4;    // "Помощь"
    QToolButton *SpeedButton2; // "Выйти"
    aos::StatusPanels *StatusBar1;
    QTimer *Timer1;

    void N4Click();
    void N6Click();
    void N2Click();
    void N3Click();
    void Image3Click();
    void Image4Click();
    void Image5Click();
    void BitBtn4Click();
    void SpeedButton2Click();
    void Timer1Timer();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createMenu();
    QWidget *createTopBand();
    QWidget *createModeColumn();
    QWidget *createBottomBand();
    void createStatusBar();

    void refuseEntry();
    // Where the entries lead: the start-up instances of the training, knowledge-control
    // and results windows, shown non-modally.
    void showTraining();
    void showKnowledgeControl();
    void showResults();
};
