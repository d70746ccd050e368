#pragma once

#include <QList>
#include <QString>

namespace aos::editor {

// The right answers of a question as ticks beside its options, and back to its key line.
// Either way a key holds at most three options: for a single-answer type any one of them is
// accepted, for a type with several right answers all of them must be chosen.
inline constexpr int kMostRightAnswers = 3;

// The options (1..optionCount) a key line names, ascending, each once.
QList<int> tickedOptions(const QString &keyLine, int optionCount);

// The key line for ticked options: the first three ascending, then zeros ("2 5 0"), so that
// the first key is never 0 while an option is ticked.
QString keyLineFromTicks(QList<int> ticked);

} // namespace aos::editor
