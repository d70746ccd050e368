/*
 * Derives an attempt's counts, end time and mark from its list of checks, taken in the order they
 * were made.
 */
#include "archive/attemptrecord.h"

#include <QSet>

namespace aos::archive {

void summarise(AttemptRecord &record)
{
    AttemptSummary &summary = record.summary;
    QSet<int> checked;
    QSet<int> passed;
    summary.passedFirstTime = 0;
    summary.errors = 0;
    for (const AttemptCheck &check : std::as_const(record.checks)) {
        // Only a stage's first check can count here; checks of stage 2 as fail then pass give no
        // first-time pass and one error.
        if (!checked.contains(check.stage) && check.passed)
            ++summary.passedFirstTime;
        checked.insert(check.stage);
        if (check.passed)
            passed.insert(check.stage);
        else
            ++summary.errors;
    }
    // A set, so a stage that passed several times counts once.
    summary.stagesPassed = int(passed.size());
    // The end is the time of the last check in the list.
    summary.endedAt = record.checks.isEmpty() ? QDateTime() : record.checks.constLast().checkedAt;
    summary.grade = summary.graded ? attemptGrade(summary) : QString();
}

QString attemptGrade(const AttemptSummary &summary)
{
    if (!summary.completed())
        return QStringLiteral("неудовлетворительно");
    if (summary.passedFirstTime == summary.stages && summary.errors == 0)
        return QStringLiteral("отлично");
    if (summary.passedFirstTime >= summary.stages - 1 && summary.errors <= 1)
        return QStringLiteral("хорошо");
    return QStringLiteral("удовлетворительно");
}

} // namespace aos::archive
