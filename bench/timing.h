#pragma once

#include <chrono>
#include <cstdio>
#include <functional>

namespace aos::bench {

// The best of `runs` timings of `work`, in microseconds: the least disturbed run.
inline double bestMicroseconds(int runs, const std::function<void()> &work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

inline void printRatio(const char *what, double microseconds, double floorMicroseconds, double target)
{
    const double ratio = microseconds / floorMicroseconds;
    std::printf("%-40s %10.1f us  %6.2fx floor  (target < %.0fx: %s)\n", what, microseconds, ratio, target,
                ratio < target ? "met" : "MISSED");
}

// One measurement against another of the same run, for targets set relative to a peer.
// An absolute figure against its budget, on the line under the figure's ratio.
inline void printBudget(double microseconds, double budgetMicroseconds, const char *what = "")
{
    std::printf("%-40s %10.1f us  (budget %.0f ms: %s)\n", what, microseconds, budgetMicroseconds / 1000,
                microseconds <= budgetMicroseconds ? "met" : "MISSED");
}

inline void printRelative(const char *what, double microseconds, const char *baseline, double baselineMicroseconds,
                          double target)
{
    const double ratio = microseconds / baselineMicroseconds;
    std::printf("%-40s %6.2fx %s  (target <= %.1fx: %s)\n", what, ratio, baseline, target,
                ratio <= target ? "met" : "MISSED");
}

// Keeps the optimiser from dropping work whose result is otherwise unused.
template<typename T>
inline void keep(const T &value)
{
    asm volatile("" : : "g"(&value) : "memory");
}

} // namespace aos::bench
