#pragma once

namespace aos::sim {

// A valve opened and closed in steps of 10 (Na2, Na4). Its marks tell what its last step
// did, which is what the checks and the movement display look at:
// opening mark 1: an opening step within the limit; 2: one that hit the limit from above
// it; 0: the last step closed. Closing mark 1: a closing step that left some flow; 2: one
// that reached 0, or no step yet; 0: the last step opened.
struct ThrottleValve
{
    explicit constexpr ThrottleValve(int limit)
        : limit(limit)
    {
    }

    void openStep()
    {
        openingMark = 1;
        closingMark = 0;
        flow += 10;
        // Only a step beyond the limit counts as over it: landing on it keeps the mark at 1.
        if (flow > limit) {
            flow = limit;
            openingMark = 2;
        }
    }

    void closeStep()
    {
        closingMark = 1;
        openingMark = 0;
        flow -= 10;
        if (flow <= 0) {
            flow = 0;
            closingMark = 2;
        }
    }

    // As after start-up; the opening itself is kept.
    void clearMarks()
    {
        openingMark = 0;
        closingMark = 2;
    }

    int limit;
    int flow = 0;
    int openingMark = 0;
    int closingMark = 2;
};

} // namespace aos::sim
