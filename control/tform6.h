#pragma once

#include <QDialog>

class QLabel;
class QListView;
class QPushButton;

namespace aos {
class ReportLines;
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

    // Adds the log's lines and the grade line to the text box.
    void showReport(aos::resultlog::Report report);
    // The text box's lines as shown.
    QStringList shownLines() const;

    QLabel *Label1; // "Результаты"
    QListView *Memo1; // the text box, one line a row
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QPushButton *BitBtn1; // "ЗАКРЫТЬ"
    aos::StatusPanels *StatusBar1;

private:
    aos::ReportLines *m_lines;
};
