#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace aos {

class HorizontalPipe;
class Shape;
class StatusPanels;
class VerticalPipe;

// The staff category window of training: one button per category opens the question list
// of its operating-rules bank; "БОУ" leads on to the BOU system window.
class TrainingCategoryWindow : public QDialog
{
    Q_OBJECT

public:
    explicit TrainingCategoryWindow(QWidget *owner = nullptr);

    Shape *titleBox;
    QLabel *titleLabel;
    VerticalPipe *titleLeftPipe;
    VerticalPipe *titleRightPipe;
    HorizontalPipe *titleTopPipe;
    HorizontalPipe *titleBottomPipe;
    Shape *operatorBox;
    QLabel *operatorTitleLabel;
    QPushButton *bouButton;                 // "БОУ"
    QPushButton *treatmentGroupTwoButton;   // "ХВО II гр."
    QPushButton *treatmentGroupThreeButton; // "ХВО III гр."
    QPushButton *pretreatmentButton;        // "Предочистки"
    Shape *engineerBox;
    QLabel *engineerTitleLabel;
    QPushButton *shiftHeadButton; // "Начальник смены ХЦ"
    QPushButton *engineerButton;  // "Инженер ХЦ"
    QPushButton *closeButton;     // "ВЫХОД"
    HorizontalPipe *bottomEdgePipe;
    VerticalPipe *leftEdgePipe;
    QPushButton *helpButton; // "Помощь"
    StatusPanels *statusPanels;

    void openBouSystem();
    void closeWindow();
    void showHelp();

private:
    void createFramedTitle();
    void createOperatorBox();
    void createEngineerBox();
    QPushButton *bankButton(QLatin1StringView name, const QString &caption, const QString &bankFile,
                            const QRect &geometry);
};

} // namespace aos
