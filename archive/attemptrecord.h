#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

// What the exam archive keeps of an attempt at a schema exercise: who worked through which
// exercise in which mode, every check of a stage with its result and the errors it found,
// and how long it took from the start to the last stage.
namespace aos::archive {

// One press of "check" on one stage.
struct AttemptCheck
{
    int stage = 0;      // 1-based, in the exercise's order
    QString stageTitle; // as the exercise names it
    bool passed = false;
    QStringList errors; // what the check found wrong; empty when passed
    QDateTime checkedAt;

    friend bool operator==(const AttemptCheck &, const AttemptCheck &) = default;
};

// The attempt as the archive lists it.
struct AttemptSummary
{
    qint64 id = 0; // given by the archive
    QUuid uid;
    QString trainee;
    QString exercise;      // the exercise's file name without its folder
    QString exerciseTitle; // as the exercise names itself
    QString mode;          // the mode of operation exercised: "Регенерация", ...
    bool graded = false;   // run by the instructor as a test
    QString host;          // the seat
    QDateTime startedAt;
    QDateTime endedAt; // the last check, or invalid when nothing was checked
    int stages = 0;    // how many the exercise has
    int stagesPassed = 0;
    int passedFirstTime = 0; // stages whose first check passed
    int errors = 0;          // checks that failed
    QString grade;           // a graded attempt's mark; empty otherwise

    bool completed() const { return stages > 0 && stagesPassed == stages; }
};

struct AttemptRecord
{
    AttemptSummary summary;
    QList<AttemptCheck> checks; // in the order made
};

// Fills in the counts of `record` from its checks: the stages passed, those passed at the
// first check, the failed checks, the end, and for a graded attempt the mark.
void summarise(AttemptRecord &record);

// The mark of a test run of an exercise, in words: every stage passed at the first check is
// "отлично"; one stage needing a second check (a single error) "хорошо"; every stage passed
// in the end "удовлетворительно"; a stage left unpassed "неудовлетворительно".
QString attemptGrade(const AttemptSummary &summary);

} // namespace aos::archive
