#pragma once

#include "exam/resultlog.h"

#include <QLatin1StringView>
#include <QString>

#include <optional>

// The pass mark the instructor sets for exams in this folder: the least overall grade that
// passes, on the grade's own five-point scale. Until one is set, the results tell no pass or
// fail.
namespace aos::passmark {

using namespace Qt::StringLiterals;

inline constexpr QLatin1StringView kSettingsFile = "aos-results.ini"_L1; // key pass_mark, e.g. 3.5

// A mark in hundredths of a grade point (350 for 3.50), as grades are rounded.
using Hundredths = int;

// Reads "3.5" or "3,5": a number above 0 and up to 5 with at most two decimals. nullopt for
// anything else.
std::optional<Hundredths> parse(const QString &text);
QString format(Hundredths mark); // "3.50"

// The pass mark of the working directory; nullopt while none is set. Throws AppError naming
// the file when it holds no usable mark.
std::optional<Hundredths> read();
// Sets the pass mark, or removes it for nullopt, in one step. Throws AppError.
void write(std::optional<Hundredths> mark);

// What the results say of `counts` beyond the grade: "2 верных из 3", and against a pass
// mark "проходной балл 3.50 — сдан" or "… — не сдан". Empty without answers.
QString verdict(const resultlog::Counts &counts, std::optional<Hundredths> mark);

} // namespace aos::passmark
