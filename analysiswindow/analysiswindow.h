#pragma once

#include "analysiswindow/analysissnapshot.h"
#include "archivewindow/nameanddaysfilter.h"

#include <QDialog>

class QCheckBox;
class QChartView;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTimer;

namespace aos {

namespace analysisview {
class AnalysisRun;
class CategorySettingsDialog;
class QuestionTableModel;
class StaffCard;
class StaffTableModel;
} // namespace analysisview

// "Анализ": what the archive tells of the questions, the exams and the staff. The figures are
// read on a thread of their own as the window opens and whenever the filter changes, the
// quickest first, with progress and a way to stop; the window takes input all the while.
class AnalysisWindow : public QDialog
{
    Q_OBJECT

public:
    // Opens the working directory's archive. Throws AppError when there is none.
    explicit AnalysisWindow(QWidget *parent = nullptr);
    ~AnalysisWindow() override;

    enum Tab { QuestionsTab, ExamsTab, StaffTab };

    analysisview::Filter filter() const;
    // Reads the figures anew for the filter now (typing applies it after a pause).
    void applyFilter();
    void cancelAnalysis();
    // Waits for the reading to end and shows what it found (for tests and the report).
    void waitForAnalysis();

    analysisview::QuestionTableModel *questionModel() const { return m_questions; }
    analysisview::StaffTableModel *staffModel() const { return m_staff; }
    const analysis::ExamSetFigures &examFigures() const { return m_figures; }
    // The value label of the figure captioned `caption` on the exams tab.
    QLabel *figureLabel(const QString &caption) const;

    // The question on the view's current row in the bank editor. Throws AppError.
    void openCurrentQuestion();
    // The card of the employee on the view's current row.
    analysisview::StaffCard *openCurrentStaffCard();
    analysisview::CategorySettingsDialog *openSettings();
    // Writes the report of what the window shows as PDF. Throws AppError.
    void writeReport(const QString &fileName);

    // The filter.
    QLineEdit *nameFilterEdit;
    QCheckBox *fromCheck;
    QDateEdit *fromDateEdit;
    QCheckBox *toCheck;
    QDateEdit *toDateEdit;
    QLineEdit *seatEdit;
    QComboBox *categoryBox;
    QComboBox *ruleSetBox;
    QComboBox *bankBox;

    QTabWidget *tabs;
    // "Вопросы"
    QTableView *questionTable;
    QTableWidget *optionTable; // the chosen question's options: how often each was chosen
    QLabel *questionDetailLabel;
    QChartView *questionChart;
    QPushButton *editQuestionButton;
    // "Экзамены"
    QChartView *gradeChart;
    QLabel *reliabilityLabel;
    // "Персонал"
    QTableView *staffTable;
    QPushButton *staffCardButton;

    QProgressBar *progressBar;
    QPushButton *cancelButton;
    QLabel *statusLabel;
    QPushButton *settingsButton;
    QPushButton *reportButton;
    QPushButton *closeButton;

private:
    QWidget *createQuestionsTab();
    QWidget *createExamsTab();
    QWidget *createStaffTab();
    void showFigures(const analysis::ExamSetFigures &figures);
    void showQuestions(const analysis::QuestionStatistics &statistics);
    void showStaff(const QList<analysis::StaffRow> &staff);
    void showCurrentQuestion();
    void showProgress(int percent, const QString &stage);
    void showEnd(bool cancelled);
    void showFailure(const QString &text);
    void chooseReportFile();
    int currentSourceRow(const QTableView *view, const QSortFilterProxyModel *proxy) const;

    archive::ArchiveLocation m_location;
    analysisview::AnalysisRun *m_run;
    analysisview::QuestionTableModel *m_questions;
    QSortFilterProxyModel *m_questionProxy;
    analysisview::StaffTableModel *m_staff;
    QSortFilterProxyModel *m_staffProxy;
    analysis::ExamSetFigures m_figures;
    QList<QLabel *> m_figureValues;
    QList<QLabel *> m_figureCaptions;
    QTimer *m_filterDelay;
    NameAndDaysFilter m_nameAndDays;
};

} // namespace aos
