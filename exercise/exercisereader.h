#pragma once

#include "exercise/exercisedescription.h"

#include <QByteArray>
#include <QString>

namespace aos::exercise {

// Reads an exercise file (JSON, UTF-8). A malformed file throws AppError with a Russian
// message naming the file, the line and the field at fault.
ExerciseDescription readExercise(const QByteArray &json, const QString &fileName);
ExerciseDescription readExerciseFile(const QString &path);

} // namespace aos::exercise
