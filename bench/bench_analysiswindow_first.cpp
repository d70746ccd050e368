// The analysis window on a SQLite archive of 100,000 exams of 20 answers each (2 million
// answers): the time from opening it to its first figures shown (the exam count filled),
// against a budget of 300 ms; and the longest the event loop stalls while the whole analysis
// runs, from a 10 ms timer's largest gap, against 100 ms (under it the window takes input).
// Usage: bench_analysiswindow_first [EXAMS]  (100000 by default)

#include "analysisarchive.h"
#include "timing.h"

#include "analysiswindow/analysisrun.h"
#include "analysiswindow/analysiswindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace aos;

namespace {

constexpr double kFirstBudgetUs = 300'000;
constexpr double kStallBudgetUs = 100'000;

// Saves the window as <name>.png in the folder AOS_SCREENSHOTS names, if set.
void grab(QWidget *window, const char *name)
{
    const QString folder = qEnvironmentVariable("AOS_SCREENSHOTS");
    if (!folder.isEmpty())
        window->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + u".png"));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    const int exams = arguments.isEmpty() ? 100'000 : arguments.first().toInt();
    QTemporaryDir directory;
    QDir::setCurrent(directory.path());

    QElapsedTimer filling;
    filling.start();
    bench::fillArchive(exams);
    std::printf("archive of %d exams, %d answers, filled in %.1f s\n", exams, exams * bench::kDrawn,
                filling.elapsed() / 1000.0);

    QElapsedTimer clock;
    clock.start();
    AnalysisWindow window;
    window.resize(1100, 680);
    window.tabs->setCurrentIndex(AnalysisWindow::ExamsTab);
    window.show();
    const double built = clock.nsecsElapsed() / 1000.0;

    // The event loop's largest gap while the analysis runs, from a timer that should tick every 10 ms.
    QElapsedTimer sinceTick;
    sinceTick.start();
    double longestGap = 0;
    double longestGapAt = 0;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const double gap = sinceTick.nsecsElapsed() / 1000.0;
        if (gap > longestGap) {
            longestGap = gap;
            longestGapAt = clock.nsecsElapsed() / 1000.0;
        }
        sinceTick.restart();
    });
    probe.start();

    // Delivered after the window's own slots: the figures are on screen by then.
    auto *run = window.findChild<analysisview::AnalysisRun *>();
    const QLabel *count = window.figureLabel(QStringLiteral("Экзаменов"));
    double first = -1;
    double whole = -1;
    double questions = -1;
    QObject::connect(run, &analysisview::AnalysisRun::figuresReady, &window,
                     [&](const analysis::ExamSetFigures &figures) {
                         QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                         if (first < 0 && !count->text().isEmpty()) {
                             first = clock.nsecsElapsed() / 1000.0;
                             grab(&window, "analysis-bench-first");
                         }
                         if (figures.consistencyRead) {
                             whole = clock.nsecsElapsed() / 1000.0;
                             grab(&window, "analysis-bench-whole");
                         }
                         sinceTick.restart(); // the bench's own grabs are no stall of the window's
                     });
    QObject::connect(run, &analysisview::AnalysisRun::questionsReady, &window,
                     [&] { questions = clock.nsecsElapsed() / 1000.0; });
    QEventLoop loop;
    bool cancelled = false;
    QObject::connect(run, &analysisview::AnalysisRun::finished, &loop, [&](bool stopped) {
        cancelled = stopped;
        loop.quit();
    });
    QObject::connect(run, &analysisview::AnalysisRun::failed, &loop, [&](const QString &text) {
        std::printf("analysis failed: %s\n", qPrintable(text));
        loop.quit();
    });
    loop.exec();
    const double end = clock.nsecsElapsed() / 1000.0;
    probe.stop();

    std::printf("exams in the window: %s%s\n", qPrintable(count->text()), cancelled ? " (cancelled)" : "");
    std::printf("%-40s %10.1f us\n", "window built and shown", built);
    bench::printBudget(first, kFirstBudgetUs, "first figures shown (exam count)");
    std::printf("%-40s %10.1f us\n", "consistency (alpha) shown", whole);
    std::printf("%-40s %10.1f us\n", "question figures shown", questions);
    std::printf("%-40s %10.1f us\n", "whole analysis shown", end);
    bench::printBudget(longestGap, kStallBudgetUs, "longest event loop stall");
    std::printf("%-40s %10.1f us\n", "  ending at", longestGapAt);
    return first >= 0 ? 0 : 1;
}
