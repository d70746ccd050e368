#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class line_D;
class line_U;

namespace aos {
class Shape;
class StatusPanels;
} // namespace aos

// The staff category window of training: one button per category opens the question list
// of its operating-rules bank; "БОУ" leads on to the BOU system window.
class TForm12 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm12(QWidget *owner = nullptr);

    aos::Shape *Shape3;
    QLabel *Label4;
    line_U *line_U1;
    line_U *line_U2;
    line_D *line_D1;
    line_D *line_D2;
    aos::Shape *Shape1;
    QLabel *Label2;
    QPushButton *BitBtn1; // "БОУ"
    QPushButton *BitBtn2; // "ХВО II гр."
    QPushButton *BitBtn3; // "ХВО III гр."
    QPushButton *BitBtn4; // "Предочистки"
    aos::Shape *Shape2;
    QLabel *Label3;
    QPushButton *BitBtn5; // "Начальник смены ХЦ"
    QPushButton *BitBtn6; // "Инженер ХЦ"
    QPushButton *BitBtn7; // "ВЫХОД"
    line_D *line_D3;
    line_U *line_U3;
    QPushButton *BitBtn8; // "Помощь"
    aos::StatusPanels *StatusBar2;

    void BitBtn1Click();
    void BitBtn7Click();
    void BitBtn8Click();

private:
    void createFramedTitle();
    void createOperatorBox();
    void createEngineerBox();
    QPushButton *bankButton(QLatin1StringView name, const QString &caption, const QString &bankFile,
                            const QRect &geometry);
};
