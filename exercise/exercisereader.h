#pragma once

#include "exercise/exercisedescription.h"
#include "platform/apperror.h"

#include <QByteArray>
#include <QString>

namespace aos::exercise {

// A malformed exercise file: the text names the file, line and field; the parts are kept
// for the checker, which lists them its own way.
class ExerciseFormatError : public AppError
{
public:
    ExerciseFormatError(const QString &fileName, int line, const QString &field, const QString &problem);

    int line;
    QString field;   // empty: the JSON itself is broken
    QString problem; // what is wrong, without file, line and field
};

// Reads an exercise file (JSON, UTF-8). A malformed file throws AppError with a Russian
// message naming the file, the line and the field at fault (ExerciseFormatError).
ExerciseDescription readExercise(const QByteArray &json, const QString &fileName);
ExerciseDescription readExerciseFile(const QString &path);

} // namespace aos::exercise
