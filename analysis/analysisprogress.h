#pragma once

#include <QtGlobal>

#include <functional>

namespace aos::analysis {

// Told how far a computation has come: `done` of `total` steps (rows read, exams counted).
// Called on the computing thread; may be empty.
using Progress = std::function<void(qint64 done, qint64 total)>;

// Fewer answers than this make a figure not yet reliable: shown, but greyed.
inline constexpr qint64 kReliableCount = 10;

} // namespace aos::analysis
