/*
 * Computes the figures of a set of exams in two passes over the archive. examSetSpread streams the
 * filtered exams once for the grades, the pass count and the variance of right answers.
 * addExamSetConsistency then runs one grouped query over their answers for Cronbach's alpha, which
 * needs the scoreVariance left by the first pass. examSetStatistics chains the two and skips the
 * second after a stop request. Each pass opens its own store from the location.
 */
#include "analysis/examsetstatistics.h"

#include "analysis/analysisdatabase.h"
#include "analysis/staffsettings.h"
#include "archive/examfiltersql.h"
#include "archive/sqlstatement.h"
#include "exam/resultlog.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace aos::analysis {
namespace {

using namespace detail;

// The grades' spread, with the sample moments' corrections for small sets.
void addMoments(ExamSetFigures &figures)
{
    // The grades must already be sorted for the median: 3, 4, 4, 5 gives (4 + 4) / 2 = 4.
    const QList<double> &grades = figures.grades;
    const double n = double(grades.size());
    if (n == 0)
        return;
    double sum = 0;
    for (const double grade : grades)
        sum += grade;
    figures.mean = sum / n;
    const qsizetype middle = grades.size() / 2;
    figures.median = grades.size() % 2 ? grades[middle] : (grades[middle - 1] + grades[middle]) / 2;
    double m2 = 0;
    double m3 = 0;
    double m4 = 0;
    for (const double grade : grades) {
        const double d = grade - figures.mean;
        m2 += d * d;
        m3 += d * d * d;
        m4 += d * d * d * d;
    }
    m2 /= n;
    m3 /= n;
    m4 /= n;
    // A single exam has a mean and a median but no spread, since n − 1 would be zero.
    if (n < 2)
        return;
    const double k2 = n * m2 / (n - 1);
    figures.standardDeviation = std::sqrt(k2);
    // When all grades are alike, k2 is near zero, and dividing by it would blow up the skewness
    // and kurtosis.
    if (k2 <= 1e-12)
        return;
    // The (n − 2) and (n − 3) in the denominators are why skewness needs at least three grades and
    // kurtosis at least four.
    if (n >= 3) {
        const double k3 = n * n * m3 / ((n - 1) * (n - 2));
        figures.skewness = k3 / std::pow(k2, 1.5);
    }
    if (n >= 4) {
        const double k4 = n * n * ((n + 1) * m4 - 3 * (n - 1) * m2 * m2) / ((n - 1) * (n - 2) * (n - 3));
        figures.kurtosis = k4 / (k2 * k2);
    }
}

// Cronbach's alpha over the places of the exam: each place is one item whatever question
// was drawn there, against the spread of the exams' right answers.
void addConsistency(ExamSetFigures &figures, const QSqlDatabase &db, const archive::FilterSql &condition)
{
    const double scoreVariance = figures.scoreVariance;
    QSqlQuery places = stream(db,
                              u"SELECT a.position, COUNT(*), SUM(CASE WHEN a.mark = ? THEN 1 ELSE 0 END)"
                              " FROM answers a JOIN exams e ON e.id = a.exam_id"
                                  + condition.sql + u" GROUP BY a.position",
                              QVariantList{rightMark()} + condition.values);
    qint64 items = 0;
    double itemVariances = 0;
    // Each row is one place in the exam, with n answers and p the share of them that are right;
    // its item variance uses the n/(n−1) correction. For example, 10 answers with 7 right give 10
    // × 0.7 × 0.3 / 9 ≈ 0.233. A place answered only once adds nothing.
    while (places.next()) {
        const double n = places.value(1).toDouble();
        const double p = places.value(2).toDouble() / n;
        ++items;
        if (n > 1)
            itemVariances += n * p * (1 - p) / (n - 1);
    }
    if (items < 2 || scoreVariance <= 1e-12)
        return;
    // With 20 places, item variances summing to 3 and a score variance of 12, this gives 20/19 ×
    // 0.75 ≈ 0.789.
    const double alpha = double(items) / (items - 1) * (1 - itemVariances / scoreVariance);
    figures.alpha = alpha;
    // Alpha can exceed 1 when there are many items, so 1 − alpha is clamped at zero to keep the
    // root defined.
    figures.errorRatio = std::sqrt(std::max(0.0, 1 - alpha));
    figures.standardError = *figures.errorRatio * figures.standardDeviation;
}

} // namespace

ExamSetFigures examSetSpread(const archive::ArchiveLocation &location, const archive::ExamFilter &filter,
                             std::stop_token stop, const Progress &progress)
{
    ExamSetFigures figures;
    const archive::ExamStore store(location, archive::OpenMode::MustExist);
    const QList<StaffSettings> settings = readStaffSettings(location);
    const archive::FilterSql condition = archive::filterSql(filter);
    // The count is read first only to scale the progress reports.
    const qint64 total = archive::single(store.database(), u"SELECT COUNT(*) FROM exams" + condition.sql,
                                         condition.values)
                             .toLongLong();
    QSqlQuery exams = stream(store.database(),
                             u"SELECT staff_category, answers, right_answers FROM exams" + condition.sql,
                             condition.values);
    qint64 read = 0;
    double scoreSum = 0;
    double scoreSquares = 0;
    while (exams.next()) {
        if (stop.stop_requested())
            break;
        // Progress is reported every 1000 rows, and completion once more after the loop.
        if (progress && ++read % 1000 == 0)
            progress(read, total);
        const qint64 answers = exams.value(1).toLongLong();
        const qint64 right = exams.value(2).toLongLong();
        // Exams without answers are left out of every figure, including the exam count.
        if (answers <= 0)
            continue;
        const qint64 hundredths = resultlog::gradeHundredths({answers, right});
        figures.grades.append(hundredths / 100.0);
        // The grade in hundredths is compared with the category's passMark, which must use the
        // same hundredths scale.
        figures.passed += hundredths >= settingsOf(settings, exams.value(0).toString()).passMark;
        scoreSum += double(right);
        scoreSquares += double(right) * right;
    }
    figures.exams = figures.grades.size();
    // Sorted after reading, because the median and the histogram need ascending order.
    std::sort(figures.grades.begin(), figures.grades.end());
    addMoments(figures);
    if (figures.exams > 0)
        figures.passRate = double(figures.passed) / figures.exams;
    if (figures.exams > 1) {
        const double n = double(figures.exams);
        // The sample variance comes from the running sums: right answers of 8, 10 and 12 give (308
        // − 900/3) / 2 = 4.
        figures.scoreVariance = (scoreSquares - scoreSum * scoreSum / n) / (n - 1);
    }
    // Completion is reported even when a stop cut the reading short.
    if (progress)
        progress(total, total);
    return figures;
}

void addExamSetConsistency(ExamSetFigures &figures, const archive::ArchiveLocation &location,
                           const archive::ExamFilter &filter)
{
    // With one exam or none there is no score variance, so alpha stays none. consistencyRead is
    // still set, so dashes replace the ellipsis.
    if (figures.exams > 1) {
        const archive::ExamStore store(location, archive::OpenMode::MustExist);
        addConsistency(figures, store.database(), archive::filterSql(filter));
    }
    figures.consistencyRead = true;
}

ExamSetFigures examSetStatistics(const archive::ArchiveLocation &location, const archive::ExamFilter &filter,
                                 std::stop_token stop, const Progress &progress)
{
    ExamSetFigures figures = examSetSpread(location, filter, stop, progress);
    if (!stop.stop_requested())
        addExamSetConsistency(figures, location, filter);
    return figures;
}

} // namespace aos::analysis
