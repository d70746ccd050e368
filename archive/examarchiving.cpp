#include "archive/examarchiving.h"

#include "archive/examarchive.h"
#include "archive/logimport.h"
#include "platform/apperror.h"
#include "platform/interaction.h"

namespace aos {

ExamArchiving::ExamArchiving(const exam::Session &session, QObject *parent)
    : QObject(parent)
{
    connect(&session, &exam::Session::begun, this,
            reporting([this](const exam::Examinee &examinee, const RuleSet &ruleSet) {
                begin({.examinee = examinee.name,
                       .position = examinee.position,
                       .staffCategory = examinee.staffCategory,
                       .ruleSet = ruleSet.name,
                       // the archive fills in the seat, the start and the log's date
                       .host = {},
                       .startedAt = {},
                       .logDate = {}});
            }));
    connect(&session, &exam::Session::continued, this, reporting(this, &ExamArchiving::continueExam));
    connect(&session, &exam::Session::answered, this, reporting(this, &ExamArchiving::record));
    connect(&session, &exam::Session::finished, this, reporting(this, &ExamArchiving::finish));
}

ExamArchiving::~ExamArchiving() = default;

// Made on first use, so that the archive is the one of the working directory of the exam.
archive::ExamArchive &ExamArchiving::archive()
{
    if (!m_archive) {
        m_archive = std::make_unique<archive::ExamArchive>();
        connect(m_archive.get(), &archive::ExamArchive::unavailable, this,
                reporting([this](const QString &notice) { tellOnce(notice); }));
    }
    return *m_archive;
}

void ExamArchiving::tellOnce(const QString &notice)
{
    // A second step down (queue file to memory) is not worth a second interruption of the exam.
    if (m_told)
        return;
    m_told = true;
    interaction().showMessage(notice);
}

void ExamArchiving::begin(const archive::ExamHeader &header)
{
    m_exam = archive().beginExam(header);
}

void ExamArchiving::continueExam(const QString &examinee)
{
    // The log tells what was asked so far, without the options.
    QList<archive::ArchivedAnswer> logged;
    std::optional<archive::ExamHeader> header;
    try {
        for (const archive::ArchiveOperation &operation :
             archive::importOperations(QString(examfiles::kResultLog), {})) {
            if (const auto *begun = std::get_if<archive::BeginExam>(&operation))
                header = begun->header;
            else if (const auto *answer = std::get_if<archive::RecordAnswer>(&operation))
                logged.append(answer->content);
        }
    } catch (const AppError &) {
        logged.clear(); // no readable log: nothing to add from it
    }

    qsizetype archived = 0;
    if (const auto unfinished = archive().unfinishedExamOf(examinee)) {
        m_exam = unfinished->exam;
        archived = unfinished->answers;
    } else if (header) {
        // The archive knows nothing of this exam: it was begun before the archive came, or
        // its writes were lost with the run.
        header->host.clear();
        header->startedAt = {};
        begin(*header);
    } else {
        return;
    }
    // Answers the log got and the archive did not, when the run broke off between the two.
    for (qsizetype i = archived; i < logged.size(); ++i)
        archive().recordAnswer(m_exam, logged[i]);
}

void ExamArchiving::record(const examfiles::AnswerBlock &logged, const QStringList &options, SlotContent content)
{
    if (m_exam.isNull())
        return;
    archive::ArchivedAnswer answer;
    answer.logged = logged;
    answer.options = options;
    answer.optionContent = content;
    archive().recordAnswer(m_exam, std::move(answer));
}

void ExamArchiving::finish()
{
    if (!m_exam.isNull())
        archive().finishExam(m_exam);
}

} // namespace aos
