#pragma once

#include "archive/archivelocation.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace aos::test {

// Question `name` of the analysis's sample banks: "Вопрос <name>" with the options
// "<name>: ответ 1" to "<name>: ответ 4", option 1 right.
QStringList sampleQuestion(const QString &name);

// A finished exam to put in the archive: the sample questions asked, in order, with the
// option ticked for each (0: none).
struct SampleExam
{
    QString examinee = QStringLiteral("Иванов Иван Иванович");
    QString staffCategory = QStringLiteral("bou");
    QString ruleSet = QStringLiteral("Правил техники безопасности");
    QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
    QString host = QStringLiteral("seat-a");
    QList<std::pair<QString, int>> answers;
};

// Writes the exams to the archive at `location` in one go.
void addExams(const archive::ArchiveLocation &location, const QList<SampleExam> &exams);

// The answers of an exam from marks alone: question names with 1 (option 1, right) or 0
// (option 2, wrong).
QList<std::pair<QString, int>> marked(const QList<std::pair<QString, int>> &marks);

} // namespace aos::test
