/*
 * Checks the archive against two records kept in the working folder and returns one ChainBreak for
 * each disagreement. checkAgainstFolder reads the recorded chain head and, only when there is one,
 * runs checkHead and then checkLog on it. The head check compares the recorded hash with the
 * archive's chain heads. The log check imports the result log again and compares its answer counts
 * with those of the archived last exam.
 */
#include "archive/foldercheck.h"

#include "archive/chainheadfile.h"
#include "archive/logimport.h"
#include "exam/examfiles.h"
#include "platform/apperror.h"

#include <QFileInfo>

namespace aos::archive {
namespace {

std::optional<ChainBreak> checkHead(const ExamStore &store, const RecordedHead &recorded)
{
    const ChainHead &head = recorded.head;
    // Only a head of the same host counts; when none matches, the loop falls through to the break
    // for a head missing from the archive.
    for (const ChainHead &stored : store.chainHeads(head.exams)) {
        if (stored.host != head.host)
            continue;
        // An unfinished recorded head passes once its host is found; a finished one must also
        // match the stored hash.
        if (!recorded.finished || stored.hash == head.hash)
            return std::nullopt;
        return ChainBreak{head.host, head.exams, 0,
                          u"не совпадает с концом цепочки, записанным в файле " + kChainHeadFile + u" ("
                              + shortHash(head.hash) + u", в архиве " + shortHash(stored.hash) + u")"};
    }
    return ChainBreak{head.host, head.exams, 0,
                      u"записан концом цепочки в файле " + kChainHeadFile + u", но в архиве его нет"};
}

std::optional<ChainBreak> checkLog(const ExamStore &store, const RecordedHead &recorded)
{
    // With no last exam recorded, or no log file in the folder, there is nothing to compare.
    if (recorded.lastExam.isNull() || !QFileInfo::exists(examfiles::kResultLog))
        return std::nullopt;
    ExamHeader header;
    QList<ArchivedAnswer> answers;
    // The host is left empty; only the BeginExam header and every answer are kept, since counting
    // needs nothing else.
    for (const ArchiveOperation &operation : importOperations(QString(examfiles::kResultLog), {})) {
        if (const auto *begin = std::get_if<BeginExam>(&operation))
            header = begin->header;
        else if (const auto *answer = std::get_if<RecordAnswer>(&operation))
            answers.append(answer->content);
    }
    const resultlog::Counts logged = countAnswers(header, answers);
    const std::optional<qint64> id = store.findExam(recorded.lastExam);
    if (!id) {
        return ChainBreak{recorded.head.host, 0, 0,
                          u"последнего экзамена этой папки (" + header.examinee
                              + u", протокол result.txt) в архиве нет: он удалён"};
    }
    const ExamSummary exam = *store.readSummary(*id);
    // The log may already hold a later exam whose writes still wait.
    if (exam.header.examinee != header.examinee || exam.header.logDate != header.logDate)
        return std::nullopt;
    if (exam.counts.answers == logged.answers && exam.counts.right == logged.right)
        return std::nullopt;
    return ChainBreak{recorded.head.host, 0, *id,
                      QStringLiteral("не совпадает с протоколом result.txt: в архиве ответов %1, верных %2; "
                                     "в протоколе ответов %3, верных %4")
                          .arg(exam.counts.answers)
                          .arg(exam.counts.right)
                          .arg(logged.answers)
                          .arg(logged.right)};
}

} // namespace

QList<ChainBreak> checkAgainstFolder(const ExamStore &store)
{
    const std::optional<RecordedHead> recorded = readRecordedHead();
    if (!recorded)
        return {};
    QList<ChainBreak> breaks;
    if (const std::optional<ChainBreak> broken = checkHead(store, *recorded))
        breaks << *broken;
    // Only checkLog is guarded, so an AppError from reading or counting the log drops just its own
    // break and keeps the head check's.
    try {
        if (const std::optional<ChainBreak> broken = checkLog(store, *recorded))
            breaks << *broken;
    } catch (const AppError &) {
        // A log that cannot be read is no evidence either way.
    }
    return breaks;
}

} // namespace aos::archive
