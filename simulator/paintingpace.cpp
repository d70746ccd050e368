/*
 * Holds the process-wide painting pace and derives each pixel's pause from the speed factor.
 */
#include "simulator/paintingpace.h"

namespace aos::sim {
namespace {

PaintingPace s_pace = PaintingPace::Timed;

} // namespace

PaintingPace paintingPace()
{
    return s_pace;
}

void setPaintingPace(PaintingPace pace)
{
    s_pace = pace;
}

std::chrono::nanoseconds pixelPause(quint16 speedFactor, int pathPixels)
{
    using namespace std::chrono_literals;
    const std::chrono::nanoseconds pathTime = 100ms * speedFactor;
    // Factor 10 and 1000 pixels give 1 ms each; with no pixels, the whole time.
    return pathPixels > 0 ? pathTime / pathPixels : pathTime;
}

} // namespace aos::sim
