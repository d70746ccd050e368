#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace aos {

class StatusPanels;

// The staff category window of knowledge control: one button per examined staff group.
class ExamCategoryWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ExamCategoryWindow(QWidget *owner = nullptr);

    QLabel *headingLabel;                   // "Выберите категорию контроля знаний..."
    QPushButton *bouButton;                 // "БОУ"
    QPushButton *treatmentGroupTwoButton;   // "ХВО II гр."
    QPushButton *treatmentGroupThreeButton; // "ХВО III гр."
    QPushButton *pretreatmentButton;        // "Предочистки"
    QPushButton *shiftHeadButton;           // "Начальник смены ХЦ"
    QPushButton *engineerButton;            // "Инженер ХЦ"
    QPushButton *closeButton;               // "ВЫХОД"
    QPushButton *helpButton;                // "Помощь"
    StatusPanels *statusPanels;

    // Opens the rule set window for a category key, then closes this window.
    void chooseCategory(QLatin1StringView categoryKey);
    void showHelp();
};

} // namespace aos
