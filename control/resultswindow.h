#pragma once

#include "exam/resultlog.h"

#include <QDialog>

#include <optional>

class QAction;
class QLabel;
class QListView;
class QPushButton;

namespace aos {

class AnalysisWindow;
class ArchiveWindow;
class ReportLines;
class StatusPanels;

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
    // Opens the analysis of the archive over `over` (this window when null).
    AnalysisWindow *openAnalysis(QWidget *over = nullptr);
    // Sets the pass mark of the folder's exams (hundredths of a grade point), or removes it,
    // and shows the verdict against it. Throws AppError when it cannot be kept.
    void setPassMark(std::optional<int> hundredths);

    QAction *archiveAction;  // "Архив экзаменов..."
    QAction *analysisAction; // "Анализ..."
    QAction *passMarkAction; // "Проходной балл..."
    QLabel *headingLabel;    // "Результаты"
    QListView *reportView;   // the text box, one line a row
    QLabel *resultsNoteLabel;
    QLabel *fileNoteLabel;
    QLabel *logFileNameLabel;
    QLabel *gradeLabel;       // the overall grade, the right answers and the verdict, always in view
    QPushButton *closeButton; // "ЗАКРЫТЬ"
    StatusPanels *statusPanels;

private:
    void showGrade();
    void choosePassMark();

    ReportLines *m_lines;
    resultlog::Counts m_counts;
};

} // namespace aos
