#pragma once

#include <stop_token>

#include "archive/examstore.h"
#include "archivewindow/nameanddaysfilter.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QThread;
class QTimer;

namespace aos {

class AttemptListModel;
class ExamListModel;
class ProtocolPreview;

// The exam archive for the instructor: every exam kept, newest first, sortable by any column
// but the check's, searched by a part of the name and a range of days. An exam opens
// (double click or Enter) as its protocol; the list, or the exams selected in it, can be
// saved as CSV. The hash chains are checked in the background as the window opens, and the
// exams that do not verify are marked. A second tab lists the attempts at schema exercises
// under the same filter; an attempt opens as its protocol the same way.
class ArchiveWindow : public QDialog
{
    Q_OBJECT

public:
    // Opens the working directory's archive. Throws AppError when there is none, or it
    // cannot be read.
    explicit ArchiveWindow(QWidget *parent = nullptr);
    ~ArchiveWindow() override;

    ExamListModel *model() const { return m_model; }
    AttemptListModel *attemptModel() const { return m_attempts; }

    QLineEdit *nameFilterEdit;
    QCheckBox *fromCheck; // the range of days has a first day
    QDateEdit *fromDateEdit;
    QCheckBox *toCheck; // and a last
    QDateEdit *toDateEdit;
    QTabWidget *kindTabs; // exams, attempts at exercises
    QTableView *examTable;
    QTableView *attemptTable;
    QLabel *countLabel;
    QLabel *verificationLabel;
    QPushButton *openButton;           // "Открыть протокол"
    QPushButton *exportSelectedButton; // "Выбранные в CSV..."
    QPushButton *exportAllButton;      // "Все в CSV..."
    QPushButton *analysisButton;       // "Анализ": analysisRequested()
    QPushButton *closeButton;

    // Applies the name and the days now (typing applies them after a pause).
    void applyFilter();
    // Shows the protocol of the exam on `row` of the table; the preview closes with the window.
    ProtocolPreview *openExam(int row);
    // Shows the protocol of the attempt on `row` of its table.
    ProtocolPreview *openAttempt(int row);
    // Writes the exams selected in the table, or all the list holds, as CSV. Throws AppError.
    void exportCsv(const QString &fileName, bool selectedOnly);
    // Waits for the chain check to end (for tests and the benchmark).
    void waitForVerification();

Q_SIGNALS:
    // The instructor asks for the analysis of the archive; the window that opened this one
    // opens it (it sits above this folder).
    void analysisRequested();

private:
    void openCurrentExam();
    void showPreview(ProtocolPreview *preview);
    void showKind();
    void chooseCsvFile(bool selectedOnly);
    void startVerification();
    void showVerification(const archive::Verification &verification);
    void showCount();

    std::unique_ptr<archive::ExamStore> m_store;
    NameAndDaysFilter m_nameAndDays;
    ExamListModel *m_model;
    AttemptListModel *m_attempts;
    QTimer *m_filterDelay;
    QThread *m_verifier = nullptr;
    std::stop_source m_stopVerification;
};

} // namespace aos
