#pragma once

#include "bank/bankcheck.h"

#include <QList>
#include <QString>

namespace aos::exercise {

struct ExerciseDescription;

// The checker's findings for an exercise file: the reader's complaint if it is malformed;
// otherwise controls that overlap on the diagram and stages of a mode that no sequence of
// valve moves and checks can pass.
QList<bankcheck::Finding> checkExerciseFile(const QString &path);
QList<bankcheck::Finding> checkExercise(const ExerciseDescription &description);

} // namespace aos::exercise
