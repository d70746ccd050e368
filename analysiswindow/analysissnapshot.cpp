/*
 * Turns the analysis results into what the window lists, narrowed to the filter. Question figures
 * become rows, and the flags are merged into them, with flagged questions that have no figures
 * added as rows of their own. The staff list is narrowed by name part and category.
 */
#include "analysiswindow/analysissnapshot.h"

#include <QHash>

namespace aos::analysisview {
namespace {

bool inFilter(const analysis::QuestionKey &question, const QString &ruleSet, const Filter &filter)
{
    // Bank files match regardless of case, and an empty filter bank lets every question through.
    if (!filter.bankFile.isEmpty() && question.bankFile.compare(filter.bankFile, Qt::CaseInsensitive) != 0)
        return false;
    // A question with no known rule set, such as a flag-only one, passes any rule-set filter.
    return filter.ruleSet.isEmpty() || ruleSet.isEmpty() || ruleSet == filter.ruleSet;
}

} // namespace

QList<QuestionRow> questionRows(const analysis::QuestionStatistics &statistics, const Filter &filter)
{
    QList<QuestionRow> rows;
    // Maps each question to its row, so a flag finds the row its figures made.
    QHash<analysis::QuestionKey, qsizetype> rowOf;
    for (const analysis::QuestionFigures &figures : statistics.questions) {
        if (!inFilter(figures.question, figures.ruleSet, filter))
            continue;
        rowOf.insert(figures.question, rows.size());
        rows.append(QuestionRow{figures, {}, {}, 0});
    }
    for (const analysis::QuestionFlag &flag : statistics.flags) {
        auto found = rowOf.constFind(flag.question);
        if (found == rowOf.constEnd()) {
            // Passing an empty rule set means only the bank narrows flag-only questions.
            if (!inFilter(flag.question, {}, filter))
                continue;
            // A question no exam drew has no figures, only its flag.
            analysis::QuestionFigures figures;
            figures.question = flag.question;
            found = rowOf.insert(flag.question, rows.size());
            rows.append(QuestionRow{figures, {}, {}, 0});
        }
        QuestionRow &row = rows[*found];
        // A question flagged several times keeps one row that holds every reason.
        row.flagReasons << flag.reason;
        // A flag without a bank path leaves the path and place set by an earlier flag in place.
        if (!flag.bankPath.isEmpty()) {
            row.bankPath = flag.bankPath;
            row.place = flag.place;
        }
    }
    return rows;
}

QList<analysis::StaffRow> staffRows(QList<analysis::StaffRow> rows, const Filter &filter)
{
    // Spaces around the name part do not narrow the list.
    const QString name = filter.name.trimmed();
    rows.removeIf([&](const analysis::StaffRow &row) {
        return (!name.isEmpty() && !row.name.contains(name, Qt::CaseInsensitive))
               || (!filter.staffCategory.isEmpty() && row.staffCategory != filter.staffCategory);
    });
    return rows;
}

} // namespace aos::analysisview
