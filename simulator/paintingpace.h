#pragma once

#include <QtGlobal>

#include <chrono>

namespace aos::sim {

// How the exercise paints the flow: at the pace of the speed factor, or at once. The
// tests paint at once, so that they need not wait for the animation.
enum class PaintingPace { Timed, Instant };

PaintingPace paintingPace();
void setPaintingPace(PaintingPace pace);

// The pause after each painted pixel. The settings menu names the speed factors by their
// nominal painting times (factor 10 is "1 с", 300 is "30 с"): the whole filtering path
// of `pathPixels` pixels takes factor / 10 seconds.
std::chrono::nanoseconds pixelPause(quint16 speedFactor, int pathPixels);

} // namespace aos::sim
