/*
 * Rebuilds an interrupted exam's writes from its result log and replays them through ExamArchive
 * when a run starts. registeredExamWrites turns the log's begin and answers into writes for the
 * registered exam's id and can add a finish. catchUp first sends what waits, then writes these
 * operations. It removes the registration only when the log is the whole exam and no write is left
 * in memory.
 */
#include "archive/examcatchup.h"

#include "archive/examarchive.h"
#include "archive/logimport.h"
#include "exam/examfiles.h"
#include "exam/examlock.h"
#include "platform/apperror.h"

namespace aos::archive {

QList<ArchiveOperation> registeredExamWrites(const examfiles::RegisteredExam &registered, const QString &host,
                                             bool finish)
{
    const QList<ArchiveOperation> logged = importOperations(QString(examfiles::kResultLog), host);
    QList<ArchiveOperation> writes;
    qsizetype answers = 0;
    QDateTime lastAnswer = registered.registeredAt;
    for (const ArchiveOperation &operation : logged) {
        if (const auto *begin = std::get_if<BeginExam>(&operation)) {
            // A begin for another examinee rejects the whole log, so nothing from it is written.
            if (begin->header.examinee != registered.examinee)
                throw AppError(QStringLiteral("протокол %1 относится не к зарегистрированному экзамену")
                                   .arg(examfiles::kResultLog));
            ExamHeader header = begin->header;
            // The registration overrides the log's category, rule set and, when valid, its start
            // time.
            header.staffCategory = registered.staffCategory;
            header.ruleSet = registered.ruleSet;
            if (registered.registeredAt.isValid())
                header.startedAt = registered.registeredAt;
            writes << BeginExam{registered.exam, header, false};
        } else if (const auto *answer = std::get_if<RecordAnswer>(&operation)) {
            // Answers are numbered 1, 2, 3… in log order, and answerUid gets the same exam and
            // number that live recording uses. A replayed answer therefore gets the same uid.
            ++answers;
            lastAnswer = answer->content.answeredAt;
            writes << RecordAnswer{registered.exam, answerUid(registered.exam, answers), answer->content};
        }
    }
    if (finish)
        writes << FinishExam{registered.exam, lastAnswer.isValid() ? lastAnswer : QDateTime::currentDateTimeUtc()};
    return writes;
}

void catchUp(ExamArchive &archive)
{
    const std::optional<examfiles::RegisteredExam> registered = examfiles::readRegisteredExam();
    // With no registration and nothing pending, the archive is not touched at all.
    if (!registered && !archive.hasPending())
        return;
    try {
        examlock::ensureNoOtherExam();
    } catch (const AppError &) {
        return; // that run writes its own exam
    }
    // The result is ignored: whatever the archive cannot take still waits and is queued again by
    // the write below.
    archive.sendPending();
    if (!registered)
        return;
    try {
        bool whole = false;
        try {
            // An unreadable remaining count is treated as not whole, so the exam is not finished.
            whole = examfiles::remainingCount() == 0;
        } catch (const AppError &) {
        }
        archive.write(registeredExamWrites(*registered, archive.host(), whole));
        if (whole && archive.heldInMemory() == 0)
            examfiles::clearRegisteredExam();
    } catch (const AppError &) {
        // A log that cannot be read adds nothing; its record stays for the next try.
    }
}

} // namespace aos::archive
