#pragma once

#include <QWidget>

class QLabel;
class QTimer;
class QToolButton;

namespace aos {

class PictureBox;
class StatusPanels;

// The title window and main window: clock and date, captions from the caption file, the
// way on to the main menu, general help, reference and about.
class TitleWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TitleWindow(QWidget *parent = nullptr);

    QLabel *safetyRulesLabel;
    QLabel *operatingRulesLabel;
    QLabel *secondSubtitleLabel;
    QLabel *clockLabel;
    QLabel *dateLabel;
    QLabel *rulesBlankLabel;
    QLabel *firstSubtitleLabel;
    QLabel *titleLabel;
    QLabel *workshopLabel;
    QLabel *customerLabel;
    QLabel *makerLabel; // opens the about window when clicked
    QLabel *websiteLabel;
    QLabel *emailLabel;
    QLabel *phoneLabel;
    PictureBox *plantPicture;
    PictureBox *reloadCaptionsPicture;
    PictureBox *generalHelpPicture;
    PictureBox *referencePicture;
    QToolButton *startButton; // "Начало"
    QToolButton *exitButton;  // "Выйти"
    StatusPanels *statusPanels;
    QTimer *clockTimer;

    void showDateAndTime();
    void updateClock();
    void openMainMenu();
    void closeWindow();
    void reloadCaptions();
    void showGeneralHelp();
    void showReference();
    void showAbout();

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

} // namespace aos
