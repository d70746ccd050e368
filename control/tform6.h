#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace aos {
class StatusPanels;
namespace resultlog {
struct Report;
}
} // namespace aos

// The results window: the result log of the last exam and its overall grade.
class TForm6 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm6(QWidget *owner = nullptr);

    // Appends the log's lines and the grade line to the text box.
    void showReport(const aos::resultlog::Report &report);

    QLabel *Label1; // "Результаты"
    QPlainTextEdit *Memo1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QPushButton *BitBtn1; // "ЗАКРЫТЬ"
    aos::StatusPanels *StatusBar1;
};
