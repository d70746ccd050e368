// Times the application's start-up, from launch to the first turn of its event loop, and its
// peak memory, against a bare Qt Widgets program that builds as many hidden dialogs with as
// many widgets (bench/startupbaseline.cpp); both run offscreen, alternately, ten times each.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The parent's environment is copied into every child, after the extra variables.
extern char **environ;

namespace {

// The figures of one finished child: wall time as seen by the parent, CPU and peak resident memory
// from the kernel.
struct Run
{
    double wallMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
    std::string output;
};

// Runs `program` with `arguments` in `directory` and `extraEnvironment` added, its output
// captured; the figures come from the kernel's account of the finished child.
Run launch(const QString &program, const QStringList &arguments, const QString &directory,
           const std::vector<std::string> &extraEnvironment)
{
    // argv and envp point into the strings of argumentText and environmentText. These are fully
    // built before any pointer is taken, so the pointers stay valid until the spawn.
    std::vector<std::string> argumentText{program.toStdString()};
    for (const QString &argument : arguments)
        argumentText.push_back(argument.toStdString());
    std::vector<char *> argv;
    for (std::string &argument : argumentText)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environmentText(extraEnvironment);
    for (char **variable = environ; *variable; ++variable)
        environmentText.emplace_back(*variable);
    std::vector<char *> envp;
    for (std::string &variable : environmentText)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes into the pipe, and the child closes its copy of the read
    // end.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // The _np call is a non-portable extension that changes into the working copy before the
    // program starts.
    posix_spawn_file_actions_addchdir_np(&actions, QFile::encodeName(directory).constData());

    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    // The parent must close its write end, or read never sees end of file and the loop below
    // blocks after the child exits.
    close(pipeEnds[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    // wait4 returns the resource usage of this child alone.
    wait4(child, &status, 0, &usage);
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed: %s\n", argv[0], run.output.c_str());
        std::exit(1);
    }
    run.wallMs = wall.count();
    // CPU time is user plus system. For example, 0 s + 250,000 us user and 0 s + 50,000 us system
    // gives 300 ms.
    run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    // ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives megabytes.
    run.peakMb = usage.ru_maxrss / 1024.0;
    return run;
}

// The values are taken by copy, so sorting leaves the caller's lists alone. For ten runs this
// returns index 5, the upper of the two middle values.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void copyTree(const QString &from, const QString &to)
{
    // Hidden files are copied too, so the working copy matches the data directory.
    QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(source, target);
    }
}

void printComparison(const char *what, double application, double baseline, const char *unit, double target)
{
    const double ratio = application / baseline;
    std::printf("%-28s %8.1f %s  baseline %8.1f %s  %5.2fx  (target <= %.1fx: %s)\n", what, application, unit, baseline,
                unit, ratio, target, ratio <= target ? "met" : "MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir workingCopy;
    // Running in a copy means no launch can change the data in the source tree.
    copyTree(QStringLiteral(AOS_SOURCE_DIR "/data"), workingCopy.path());
    const std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen", "AOS_STARTUP_PROBE=1"};

    // What the application builds, for the baseline to build as much.
    const Run probe = launch(QStringLiteral(AOS_BINARY), {}, workingCopy.path(), environment);
    long long windows = 0;
    long long widgets = 0;
    // The probe run, with AOS_STARTUP_PROBE set, must print exactly two counts, or the benchmark
    // stops with 1.
    if (std::sscanf(probe.output.c_str(), "windows %lld widgets %lld", &windows, &widgets) != 2) {
        std::fprintf(stderr, "the application did not report its windows: %s\n", probe.output.c_str());
        return 1;
    }
    std::printf("application: %lld windows, %lld widgets\n", windows, widgets);
    const QStringList baselineArguments{QString::number(windows), QString::number(widgets)};
    // This baseline launch is discarded, like the probe, so each program has run once before the
    // timed rounds.
    launch(QStringLiteral(AOS_BASELINE_BINARY), baselineArguments, workingCopy.path(), environment);

    std::vector<double> wall[2], cpu[2], peak[2];
    // Alternating the two programs in each round spreads the machine's drifting load evenly over
    // both.
    for (int round = 0; round < 10; ++round) {
        const Run runs[2] = {
            launch(QStringLiteral(AOS_BINARY), {}, workingCopy.path(), environment),
            launch(QStringLiteral(AOS_BASELINE_BINARY), baselineArguments, workingCopy.path(), environment)};
        for (int i = 0; i < 2; ++i) {
            wall[i].push_back(runs[i].wallMs);
            cpu[i].push_back(runs[i].cpuMs);
            peak[i].push_back(runs[i].peakMb);
        }
    }
    printComparison("start-up, wall (median)", median(wall[0]), median(wall[1]), "ms", 1.5);
    printComparison("start-up, CPU (median)", median(cpu[0]), median(cpu[1]), "ms", 1.5);
    // Memory gets a tighter target than time: 1.3 times the baseline, against 1.5.
    printComparison("peak memory (median)", median(peak[0]), median(peak[1]), "MB", 1.3);
    return 0;
}
