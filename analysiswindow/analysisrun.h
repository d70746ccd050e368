#pragma once

#include "analysiswindow/analysissnapshot.h"

#include <QDate>
#include <QList>
#include <QObject>

#include <atomic>
#include <memory>
#include <stop_token>

class QThread;

namespace aos::analysisview {

// The analysis of the archive under a filter, read on a thread of its own (with its own
// connection to the archive) part by part: the set's figures first, as they come quickest
// (those of the exams alone before the consistency, which needs every answer),
// then the questions, then the staff. Each part is handed over on the owner's thread as soon
// as it is ready. A new start, a cancel or the run's end stops the reading after the row at
// hand; what a stopped or superseded run still finds is dropped.
class AnalysisRun : public QObject
{
    Q_OBJECT

public:
    AnalysisRun(archive::ArchiveLocation location, QDate today, QObject *parent = nullptr);
    ~AnalysisRun() override;

    void start(const Filter &filter);
    void cancel();
    bool isRunning() const { return m_running; }
    // Waits for the run to end and hands over what it found (for tests and the report).
    void waitForFinished();

Q_SIGNALS:
    // Twice a run: first without the consistency (consistencyRead false), then whole.
    void figuresReady(const aos::analysis::ExamSetFigures &figures);
    void questionsReady(const aos::analysis::QuestionStatistics &statistics);
    void staffReady(const QList<aos::analysis::StaffRow> &staff);
    // Of the three parts, `percent` of the whole read; `stage` says which part is being read.
    void progressed(int percent, const QString &stage);
    // The run ended: all read, or cancelled (the parts handed over so far stand).
    void finished(bool cancelled);
    void failed(const QString &text);

private:
    void post(int generation, std::function<void()> delivery);

    archive::ArchiveLocation m_location;
    QDate m_today;
    int m_generation = 0;
    bool m_running = false;
    std::stop_source m_stop;
    QList<QThread *> m_threads;
};

} // namespace aos::analysisview
