#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace aos {
class StatusPanels;
}

// The staff category window of knowledge control: one button per examined staff group.
class TForm17 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm17(QWidget *owner = nullptr);

    QLabel *Label1; // heading
    QPushButton *BitBtn1; // "БОУ"
    QPushButton *BitBtn2; // "ХВО II гр."
    QPushButton *BitBtn3; // "ХВО III гр."
    QPushButton *BitBtn4; // "Предочистки"
    QPushButton *BitBtn5; // "Начальник смены ХЦ"
    QPushButton *BitBtn6; // "Инженер ХЦ"
    QPushButton *BitBtn7; // "ВЫХОД"
    QPushButton *BitBtn8; // "Помощь"
    aos::StatusPanels *StatusBar1;

    // Opens the rule set window for a category key, then closes this window.
    void categoryClick(QLatin1StringView categoryKey);
    void BitBtn8Click();
};
