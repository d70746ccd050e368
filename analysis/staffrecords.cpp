/*
 * Builds the staff views from the exam archive: one person's card with their exams, their share
 * right per rule set and category, and the next check due per category, and the overview of
 * everyone named in a staff list or in the archive, with last exam, last pass, due date and
 * status. Both open the archive, read the staff settings by category, and stream the exam rows.
 * Names are matched on a key that is trimmed and case-folded. statusOf turns the dates into a
 * status, and sortStaff reorders the overview's rows by one column.
 */
#include "analysis/staffrecords.h"

#include "analysis/analysisdatabase.h"

#include "archive/examstore.h"
#include "archive/sqlstatement.h"
#include "exam/examfiles.h"
#include "exam/resultlog.h"
#include "exam/staffcategory.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace aos::analysis {
namespace {

// Names match as the archive's name search does: in any case, blanks around ignored.
QString nameKey(const QString &name)
{
    // The same key is bound against examinee_key in the card's query and groups the overview's
    // rows, so " ABC " and "abc" are one person.
    return name.trimmed().toCaseFolded();
}

QDate dayOf(const QVariant &milliseconds)
{
    // The timestamp is in milliseconds since the epoch; the day is taken in local time.
    return QDateTime::fromMSecsSinceEpoch(milliseconds.toLongLong()).date();
}

// The names of the staff list of `category`, in its order; none when there is no list.
QStringList listedNames(QLatin1StringView category)
{
    const QString file = examfiles::staffListFile(QString(category));
    // No file means no list, so the category adds no names.
    if (!QFileInfo(file).isFile())
        return {};
    QStringList names;
    // Names are trimmed, and blank ones skipped.
    for (const examfiles::Person &person : examfiles::loadStaffList(file)) {
        if (!person.name.trimmed().isEmpty())
            names << person.name.trimmed();
    }
    return names;
}

bool passes(qint64 answers, qint64 right, const StaffSettings &settings)
{
    // An exam with no answers never passes, whatever the pass mark; otherwise its grade in
    // hundredths is compared with the category's passMark.
    return answers > 0 && resultlog::gradeHundredths({answers, right}) >= settings.passMark;
}

} // namespace

EmployeeCard employeeCard(const archive::ArchiveLocation &location, const QString &name, std::stop_token stop)
{
    EmployeeCard card;
    card.name = name.trimmed();
    const archive::ExamStore store(location, archive::OpenMode::MustExist);
    const QList<StaffSettings> settings = readStaffSettings(location);
    // Newest first, so the first row gives the name's spelling and the first passing exam of each
    // category is its latest pass.
    QSqlQuery query = detail::stream(
        store.database(),
        QStringLiteral("SELECT id, started_at, staff_category, rule_set, grade, answers,"
                       " right_answers, finished, examinee FROM exams WHERE examinee_key = ?"
                       " ORDER BY started_at DESC, id DESC"),
        {nameKey(name)});
    QStringList categories;
    // The categories whose lists name the person come first, compared ignoring case, in the order
    // of staffCategories().
    for (const StaffCategory &category : staffCategories()) {
        if (listedNames(category.key).contains(card.name, Qt::CaseInsensitive))
            categories << QString(category.key);
    }
    QHash<QString, QDate> lastPass;
    // A stop request ends the reading with the card as far as it got, and nothing marks it
    // partial.
    while (query.next() && !stop.stop_requested()) {
        EmployeeExam exam;
        exam.examId = query.value(0).toLongLong();
        exam.startedAt = QDateTime::fromMSecsSinceEpoch(query.value(1).toLongLong());
        exam.staffCategory = query.value(2).toString();
        exam.ruleSet = query.value(3).toString();
        exam.grade = query.value(4).toString();
        exam.answers = query.value(5).toLongLong();
        exam.right = query.value(6).toLongLong();
        exam.finished = query.value(7).toInt() != 0;
        if (card.exams.isEmpty())
            card.name = query.value(8).toString(); // as the newest exam spells it
        exam.passed = passes(exam.answers, exam.right, settingsOf(settings, exam.staffCategory));
        // Only the first pass per category is kept, which by the query's order is the latest.
        if (exam.passed && !lastPass.contains(exam.staffCategory))
            lastPass.insert(exam.staffCategory, exam.startedAt.date());
        // A category seen only in the exams follows the listed ones, in the order its newest exam
        // appears.
        if (!categories.contains(exam.staffCategory))
            categories << exam.staffCategory;

        // A linear search; topics keep the order in which each rule set and category pair first
        // appears, newest first.
        const auto topic = std::find_if(card.topics.begin(), card.topics.end(), [&](const TopicFigures &t) {
            return t.ruleSet == exam.ruleSet && t.staffCategory == exam.staffCategory;
        });
        TopicFigures &figures = topic != card.topics.end()
                                    ? *topic
                                    : card.topics.emplace_back(TopicFigures{exam.ruleSet, exam.staffCategory});
        figures.answers += exam.answers;
        figures.right += exam.right;
        card.exams.append(std::move(exam));
    }
    for (TopicFigures &topic : card.topics)
        topic.share = topic.answers > 0 ? double(topic.right) / topic.answers : 0;
    for (const QString &category : std::as_const(categories)) {
        // A category with no pass gives an invalid date, which is handed to dueDate as it is.
        const QDate pass = lastPass.value(category);
        card.dues.append({category, pass, dueDate(pass, settingsOf(settings, category).intervalMonths)});
    }
    return card;
}

QString statusText(StaffStatus status)
{
    switch (status) {
    case StaffStatus::NeverExamined:
        return QStringLiteral("не проверялся");
    case StaffStatus::Overdue:
        return QStringLiteral("просрочена проверка");
    case StaffStatus::DueSoon:
        return QStringLiteral("проверка в ближайшие 30 дней");
    case StaffStatus::Passed:
        return QStringLiteral("сдал");
    }
    return {};
}

StaffStatus statusOf(const QDate &lastExam, const QDate &due, const QDate &today)
{
    // The checks run in order: no exam at all first, then a missing or past due date, then the
    // coming window. A due date equal to today is not before today, so it gives DueSoon, not
    // Overdue, and one kDueSoonDays ahead is still DueSoon.
    if (!lastExam.isValid())
        return StaffStatus::NeverExamined;
    if (!due.isValid() || due < today)
        return StaffStatus::Overdue;
    if (due <= today.addDays(kDueSoonDays))
        return StaffStatus::DueSoon;
    return StaffStatus::Passed;
}

QList<StaffRow> staffOverview(const archive::ArchiveLocation &location, const QDate &today, std::stop_token stop,
                              const Progress &progress)
{
    const archive::ExamStore store(location, archive::OpenMode::MustExist);
    const QList<StaffSettings> settings = readStaffSettings(location);

    // Rows by category and name key, in the staff lists' order first.
    QList<StaffRow> rows;
    // Maps category and name key to the row's index in rows; it is only used before the sort
    // below, while those indices still hold.
    QHash<std::pair<QString, QString>, qsizetype> rowOf;
    const auto rowFor = [&](const QString &category, const QString &name) -> StaffRow & {
        const std::pair key{category, nameKey(name)};
        if (const auto found = rowOf.constFind(key); found != rowOf.cend())
            return rows[*found];
        rowOf.insert(key, rows.size());
        StaffRow row;
        row.name = name.trimmed();
        row.staffCategory = category;
        // The first spelling seen stays the row's name, so a listed person keeps the list's
        // spelling.
        return rows.emplaceBack(std::move(row));
    };
    for (const StaffCategory &category : staffCategories()) {
        for (const QString &name : listedNames(category.key))
            rowFor(QString(category.key), name);
    }
    // The rows before this count come from the lists and keep the lists' order; only the rows
    // after it are sorted.
    const qsizetype listed = rows.size();

    // The count serves only as the progress total.
    const qint64 total = archive::single(store.database(), QStringLiteral("SELECT COUNT(*) FROM exams")).toLongLong();
    QSqlQuery exams = detail::stream(store.database(),
                                     QStringLiteral("SELECT examinee, staff_category, started_at, grade, answers,"
                                                    " right_answers FROM exams ORDER BY started_at, id"));
    qint64 read = 0;
    while (exams.next() && !stop.stop_requested()) {
        // Progress is reported every 1000 exams read.
        if (progress && ++read % 1000 == 0)
            progress(read, total);
        // An exam imported from an old log has no category, and so no periodic check.
        if (exams.value(1).toString().isEmpty())
            continue;
        // Exams come oldest first, so each row ends holding its latest exam and latest pass.
        StaffRow &row = rowFor(exams.value(1).toString(), exams.value(0).toString());
        const QDate day = dayOf(exams.value(2));
        const qint64 answers = exams.value(4).toLongLong();
        const qint64 right = exams.value(5).toLongLong();
        row.lastExam = day;
        row.lastGrade = exams.value(3).toString();
        // The history keeps only exams with answers, the grade turned from hundredths into a
        // grade.
        if (answers > 0)
            row.history.append({day, resultlog::gradeHundredths({answers, right}) / 100.0});
        if (passes(answers, right, settingsOf(settings, row.staffCategory)))
            row.lastPass = day;
    }
    // Those the archive alone names follow the lists, by category and name.
    const auto categoryIndex = [](const QString &key) {
        const auto categories = staffCategories();
        const auto found = std::find_if(categories.begin(), categories.end(),
                                        [&](const StaffCategory &category) { return category.key == key; });
        // A category key that is not known gives the count of categories, so those rows go after
        // every known one and are then ordered by key text.
        return std::distance(categories.begin(), found);
    };
    std::stable_sort(rows.begin() + listed, rows.end(), [&](const StaffRow &a, const StaffRow &b) {
        const auto first = categoryIndex(a.staffCategory);
        const auto second = categoryIndex(b.staffCategory);
        if (first != second)
            return first < second;
        if (a.staffCategory != b.staffCategory)
            return a.staffCategory < b.staffCategory;
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    for (StaffRow &row : rows) {
        // Every row gets a due date and status, the listed but never examined ones too, whose
        // invalid lastExam makes them NeverExamined.
        row.due = dueDate(row.lastPass, settingsOf(settings, row.staffCategory).intervalMonths);
        row.status = statusOf(row.lastExam, row.due, today);
    }
    if (progress)
        progress(total, total);
    return rows;
}

void sortStaff(QList<StaffRow> &rows, StaffSortKey key, bool ascending)
{
    // Invalid dates (never) sort before every date.
    const auto less = [key](const StaffRow &a, const StaffRow &b) {
        switch (key) {
        case StaffSortKey::Name:
            return QString::localeAwareCompare(a.name, b.name) < 0;
        case StaffSortKey::Category:
            return a.staffCategory < b.staffCategory;
        case StaffSortKey::LastExam:
            // Compares Julian day numbers, so rows are compared by calendar day.
            return a.lastExam.toJulianDay() < b.lastExam.toJulianDay();
        case StaffSortKey::Due:
            return a.due.toJulianDay() < b.due.toJulianDay();
        case StaffSortKey::Status:
            // Compares the enum's numeric values, so statuses sort in their declared order.
            return int(a.status) < int(b.status);
        }
        return false;
    };
    // Descending swaps the arguments rather than negating the result, so rows with equal keys
    // still compare equal and the stable sort keeps their earlier order.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const StaffRow &a, const StaffRow &b) { return ascending ? less(a, b) : less(b, a); });
}

} // namespace aos::analysis
