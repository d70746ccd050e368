#include "archive/examarchiving.h"

#include "archive/examarchive.h"
#include "archive/examcatchup.h"
#include "exam/registeredexam.h"
#include "platform/apperror.h"
#include "platform/interaction.h"

namespace aos {
namespace {

QString lostText(qsizetype writes)
{
    return QStringLiteral("Архив экзаменов и файл очереди недоступны: записей экзамена, не попавших в архив, — %1. "
                          "При закрытии программы они будут потеряны.\n\nПолный протокол экзамена сохранён в файле "
                          "result.txt. При следующем запуске в этой папке программа сама перенесёт из него в архив "
                          "недостающее; не начинайте новый экзамен, пока архив не станет доступен.")
        .arg(writes);
}

} // namespace

ExamArchiving::ExamArchiving(const exam::Session &session, QObject *parent)
    : QObject(parent)
{
    {
        // Quietly: what still waits is told when the next exam meets the same trouble.
        archive::ExamArchive earlier;
        connect(&earlier, &archive::ExamArchive::setAside, this, reporting(this, &ExamArchiving::tell));
        archive::catchUp(earlier);
    }
    connect(&session, &exam::Session::begun, this,
            reporting([this](const QUuid &exam, const exam::Examinee &examinee, const RuleSet &ruleSet) {
                begin(exam, {.examinee = examinee.name,
                             .position = examinee.position,
                             .staffCategory = examinee.staffCategory,
                             .ruleSet = ruleSet.name,
                             // the archive fills in the seat, the start and the log's date
                             .host = {},
                             .startedAt = {},
                             .logDate = {}});
            }));
    connect(&session, &exam::Session::continued, this,
            reporting([this](const QUuid &exam, const QString &, qint64 answered) { continueExam(exam, answered); }));
    connect(&session, &exam::Session::answered, this, reporting(this, &ExamArchiving::record));
    connect(&session, &exam::Session::finished, this, reporting(this, &ExamArchiving::finish));
}

ExamArchiving::~ExamArchiving() = default;

// Made on first use, so that the archive is the one of the working directory of the exam.
archive::ExamArchive &ExamArchiving::archive()
{
    if (!m_archive) {
        m_archive = std::make_unique<archive::ExamArchive>();
        connect(m_archive.get(), &archive::ExamArchive::unavailable, this, reporting(this, &ExamArchiving::tell));
        connect(m_archive.get(), &archive::ExamArchive::setAside, this, reporting(this, &ExamArchiving::tell));
    }
    return *m_archive;
}

void ExamArchiving::tell(const QString &notice)
{
    interaction().showMessage(notice);
}

void ExamArchiving::begin(const QUuid &exam, const archive::ExamHeader &header)
{
    m_exam = exam;
    m_answers = 0;
    archive().beginExam(exam, header);
}

void ExamArchiving::continueExam(const QUuid &exam, qint64 answered)
{
    m_exam = exam;
    m_answers = answered;
    const std::optional<examfiles::RegisteredExam> registered = examfiles::readRegisteredExam();
    if (!registered || registered->exam != exam)
        return;
    try {
        archive().write(archive::registeredExamWrites(*registered, archive().host(), false));
    } catch (const AppError &) {
        // No readable log: the exam goes on, and its record is brought up to date later.
    }
}

void ExamArchiving::record(const examfiles::AnswerBlock &logged, const QStringList &options, SlotContent content)
{
    if (m_exam.isNull())
        return;
    archive::ArchivedAnswer answer;
    answer.logged = logged;
    answer.options = options;
    answer.optionContent = content;
    archive().recordAnswer(m_exam, ++m_answers, std::move(answer));
}

void ExamArchiving::finish()
{
    if (m_exam.isNull())
        return;
    archive::ExamArchive &exams = archive();
    exams.finishExam(m_exam);
    // One more try of each before the run ends, for writes that live in memory only.
    if (exams.heldInMemory() > 0 && !exams.sendPending() && !exams.moveHeldToQueue()) {
        tell(lostText(exams.heldInMemory()));
        return;
    }
    examfiles::clearRegisteredExam();
}

} // namespace aos
