/*
 * Runs the three-part archive analysis on a worker thread and hands each part back on the owner's
 * thread. Each start bumps a generation counter and replaces the stop source. Every result is
 * posted as a queued call that runs only if its generation is still current, so late results from
 * a superseded run are dropped. The thread reads the set's figures (delivered twice, before and
 * after the consistency), then the question statistics, then the staff, and checks the stop token
 * after each. When the thread ends, its finished handler emits finished once, unless a failure has
 * already cleared m_running.
 */
#include "analysiswindow/analysisrun.h"

#include "platform/apperror.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace aos::analysisview {
namespace {

// Number of parts a run reads; each gets an equal third of the progress.
constexpr int kParts = 3;

// Turns a part's progress into the whole run's percent, telling only when it changes.
class PartProgress
{
public:
    PartProgress(int part, std::function<void(int)> tell)
        : m_part(part)
        , m_tell(std::move(tell))
    {
    }

    void operator()(qint64 done, qint64 total)
    {
        // done is clamped to total and a zero total counts as no progress, so share stays within
        // 0..1.
        const double share = total > 0 ? double(std::min(done, total)) / double(total) : 0.0;
        // E.g. part 1 with 50 of 200 rows done: (1 + 0.25) * 100 / 3 = 41.67, truncated to 41.
        const int percent = int((m_part + share) * 100 / kParts);
        // Rows that leave the whole percent unchanged post nothing.
        if (percent != m_last) {
            m_last = percent;
            m_tell(percent);
        }
    }

private:
    int m_part;
    std::function<void(int)> m_tell;
    // Starts at -1 so the first call always tells, even at 0%.
    int m_last = -1;
};

// Status text per part, indexed by the part number the thread is on.
const QString kStages[kParts] = {QStringLiteral("Оценки экзаменов…"), QStringLiteral("Вопросы…"),
                                 QStringLiteral("Персонал…")};

} // namespace

AnalysisRun::AnalysisRun(archive::ArchiveLocation location, QDate today, QObject *parent)
    : QObject(parent)
    , m_location(std::move(location))
    , m_today(today)
{
}

AnalysisRun::~AnalysisRun()
{
    // Stops any thread still reading and waits for each, so no thread outlives the object it posts
    // to.
    m_stop.request_stop();
    for (QThread *thread : std::as_const(m_threads))
        thread->wait();
}

void AnalysisRun::post(int generation, std::function<void()> delivery)
{
    QMetaObject::invokeMethod(
        this,
        [this, generation, delivery = std::move(delivery)] {
            // Drops deliveries from a run that a later start has replaced; the check runs on the
            // owner's thread, where m_generation changes.
            if (generation == m_generation)
                delivery();
        },
        Qt::QueuedConnection);
}

void AnalysisRun::start(const Filter &filter)
{
    m_stop.request_stop(); // the run before, if any, ends after its row at hand
    // A fresh source for this run; the old one stays stopped, so its thread sees the stop through
    // the token it copied.
    m_stop = std::stop_source();
    // Stamps every post of this run, so the previous run's queued deliveries no longer match.
    const int generation = ++m_generation;
    m_running = true;
    // Whether the thread handed over every part: a stop that came after the last part stops nothing.
    auto complete = std::make_shared<std::atomic<bool>>(false);
    // The location, date, filter and token are copied into the lambda, so the thread works from
    // its own copies rather than members that a later start or the owner may change.
    QThread *thread = QThread::create([this, generation, filter, stop = m_stop.get_token(), location = m_location,
                                       today = m_today, complete] {
        int part = 0;
        // Called at each part's start: posts that part's starting percent (0, 33 or 66) with its
        // stage text, then returns the counter for the part's reading.
        const auto progress = [&] {
            post(generation,
                 [this, percent = part * 100 / kParts, part] { Q_EMIT progressed(percent, kStages[part]); });
            return PartProgress(part, [this, generation, part](int percent) {
                post(generation, [this, percent, part] { Q_EMIT progressed(percent, kStages[part]); });
            });
        };
        try {
            // The exams alone give all but the consistency at once; the answers' scan adds it.
            analysis::ExamSetFigures figures = analysis::examSetSpread(location, filter, stop, progress());
            // A stopped run posts nothing more; complete stays false, so the finished handler
            // reports it cancelled.
            if (stop.stop_requested())
                return;
            // First delivery of the figures, before the slower consistency scan.
            post(generation, [this, figures] { Q_EMIT figuresReady(figures); });
            // This call takes no stop token, so a cancel during it is only seen by the check after
            // it.
            analysis::addExamSetConsistency(figures, location, filter);
            if (stop.stop_requested())
                return;
            // figures is moved into the second delivery because the thread does not use it again.
            post(generation, [this, figures = std::move(figures)] { Q_EMIT figuresReady(figures); });
            ++part;
            analysis::QuestionStatistics questions = analysis::questionStatistics(location, filter, stop, progress());
            if (stop.stop_requested())
                return;
            post(generation, [this, questions = std::move(questions)] { Q_EMIT questionsReady(questions); });
            ++part;
            QList<analysis::StaffRow> staff = analysis::staffOverview(location, today, stop, progress());
            if (stop.stop_requested())
                return;
            // The staff are narrowed to the filter's name part and category here, on the thread.
            post(generation, [this, staff = staffRows(std::move(staff), filter)] { Q_EMIT staffReady(staff); });
            *complete = true;
        } catch (const AppError &error) {
            // The failure delivery clears m_running, so the finished handler that follows emits
            // nothing; a superseded run's failure is dropped by the generation check.
            post(generation, [this, text = error.text()] {
                m_running = false;
                Q_EMIT failed(text);
            });
        }
    });
    // Parented to the run, so the thread object goes with it if it is still there.
    thread->setParent(this);
    m_threads.append(thread);
    // Runs on the owner's thread after the thread has ended, queued behind every post the thread
    // made.
    connect(thread, &QThread::finished, this, [this, thread, generation, complete] {
        m_threads.removeOne(thread);
        thread->deleteLater();
        // Only the current run's end is told, and only once, since m_running is cleared here.
        if (generation == m_generation && m_running) {
            m_running = false;
            // cancelled is true when the thread returned on a stop before setting complete.
            Q_EMIT finished(!*complete);
        }
    });
    thread->start(QThread::LowPriority);
}

void AnalysisRun::cancel()
{
    // Only asks the reading to stop; finished(true) follows when the thread ends.
    m_stop.request_stop();
}

void AnalysisRun::waitForFinished()
{
    // Parts are posted before the thread's end, which is itself posted: deliver until it is.
    while (m_running) {
        // Waiting for the threads first ensures their posts and their end notices are all queued
        // before delivery starts.
        for (QThread *thread : std::as_const(m_threads))
            thread->wait();
        QCoreApplication::sendPostedEvents(this);
        // Also delivers queued calls still waiting in the event queue, until one of them clears
        // m_running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
}

} // namespace aos::analysisview
