#pragma once

#include "exam/examfiles.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>

namespace aos::test {

// The examinee the exam tests register.
inline const QString kExamineeName = QStringLiteral("Петрова Анна Сергеевна");
inline const QString kExamineePosition = QStringLiteral("мастер смены");

// An exam question file ("control.txt") of the sample records `numbers`: four options
// each, the second right (see numberedRecord()).
QByteArray examQuestionFile(const QList<int> &numbers);

// The three lines a result log begun today for `name` starts with.
QByteArray resultLogHeader(const QString &name = kExamineeName, const QString &position = kExamineePosition);

// Records in the working directory that the exam of `name` was registered (as registration
// does, under a fresh id, returned), so that it can be continued.
QUuid markRegistered(const QString &name = kExamineeName);

// The answer to sample question k as the result log keeps it: option 2 when right, else 1.
examfiles::AnswerBlock sampleAnswer(int k, bool right, const QString &time = QStringLiteral("10:00:00"));

} // namespace aos::test
