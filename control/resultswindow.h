#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QListView;
class QPushButton;

namespace aos {

class ArchiveWindow;
class ReportLines;
class StatusPanels;
namespace resultlog {
class Report;

} // namespace resultlog

// The results window: the result log of the last exam and its overall grade.
class ResultsWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ResultsWindow(QWidget *owner = nullptr);

    // Adds the log's lines and the grade line to the text box.
    void showReport(resultlog::Report report);
    // The text box's lines as shown.
    QStringList shownLines() const;

    // Opens the exam archive (the results are already behind the access code).
    ArchiveWindow *openArchive();

    QAction *archiveAction; // "Архив экзаменов..."
    QLabel *headingLabel;   // "Результаты"
    QListView *reportView;  // the text box, one line a row
    QLabel *resultsNoteLabel;
    QLabel *fileNoteLabel;
    QLabel *logFileNameLabel;
    QLabel *gradeLabel;       // the overall grade, always in view
    QPushButton *closeButton; // "ЗАКРЫТЬ"
    StatusPanels *statusPanels;

private:
    ReportLines *m_lines;
};

} // namespace aos
