#pragma once

#include "analysis/analysisprogress.h"
#include "analysis/staffsettings.h"
#include "archive/archivelocation.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <stop_token>

// Each employee's record of exams and when the next periodic check is due, from the staff
// lists of the working directory and the archive.
namespace aos::analysis {

struct EmployeeExam
{
    qint64 examId = 0;
    QDateTime startedAt;
    QString staffCategory;
    QString ruleSet;
    QString grade; // empty when nothing was answered
    qint64 answers = 0;
    qint64 right = 0;
    bool finished = false;
    bool passed = false; // the grade reaches the category's pass mark
};

struct TopicFigures
{
    QString ruleSet;
    QString staffCategory;
    qint64 answers = 0;
    qint64 right = 0;
    double share = 0; // right / answers, 0..1
};

struct CategoryDue
{
    QString staffCategory;
    QDate lastPass; // invalid: never passed
    QDate due;      // invalid: never passed, due now
};

struct EmployeeCard
{
    QString name;
    QList<EmployeeExam> exams; // newest first
    QList<TopicFigures> topics;
    QList<CategoryDue> dues; // each category the employee is listed in or was examined in
};

// The card of the examinee named `name` exactly (in any case, blanks around ignored), named
// as their newest exam spells it. Throws AppError.
EmployeeCard employeeCard(const archive::ArchiveLocation &location, const QString &name, std::stop_token stop = {});

enum class StaffStatus {
    NeverExamined, // no pass and no exam in the category
    Overdue,       // the due date has passed, or examined but never passed
    DueSoon,       // due within 30 days
    Passed,        // passed, due later
};

inline constexpr int kDueSoonDays = 30;

QString statusText(StaffStatus status); // as the overview shows it

struct StaffRow
{
    QString name;
    QString staffCategory;
    QDate lastExam;    // invalid: never examined in the category
    QString lastGrade; // of that exam
    QDate lastPass;
    QDate due;
    StaffStatus status = StaffStatus::NeverExamined;
    QList<std::pair<QDate, double>> history; // each graded exam in the category, oldest first
};

// Every employee of the staff lists (`<category>_surname.txt`) of the working directory,
// and everyone the archive examined in a category whose list does not name them, as of
// `today`: each list in its order, the categories in theirs, then those the archive alone
// names. A row per employee and category. Throws AppError.
QList<StaffRow> staffOverview(const archive::ArchiveLocation &location, const QDate &today, std::stop_token stop = {},
                              const Progress &progress = {});

// The status of a row from its dates, as of `today`.
StaffStatus statusOf(const QDate &lastExam, const QDate &due, const QDate &today);

// Sorting the overview: by this column, ascending or not.
enum class StaffSortKey { Name, Category, LastExam, Due, Status };
void sortStaff(QList<StaffRow> &rows, StaffSortKey key, bool ascending = true);

} // namespace aos::analysis
