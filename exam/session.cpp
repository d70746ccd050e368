#include "exam/session.h"

#include "bank/questionbank.h"
#include "exam/examlock.h"
#include "exam/interruptedexam.h"
#include "exam/registeredexam.h"
#include "platform/apperror.h"
#include "platform/clockformat.h"
#include "platform/textfile.h"

namespace aos::exam {
namespace {

Session *s_current = nullptr;

const QString kRight = QStringLiteral("Верно");
const QString kWrong = QStringLiteral("Ошибка");

QString underWayText(const QString &examinee)
{
    return QStringLiteral("Идёт экзамен: %1. Регистрация закрыта до его окончания.").arg(examinee);
}

} // namespace

QString Question::optionText(int option) const
{
    return option >= 1 ? options.value(option - 1) : QString();
}

Session::Session(QObject *parent)
    : QObject(parent)
{
    Q_ASSERT(!s_current);
    s_current = this;
}

Session::~Session()
{
    if (s_current == this)
        s_current = nullptr;
}

Session *Session::current()
{
    return s_current;
}

QString Session::registrationClosedText() const
{
    return underWayText(m_examinee.name);
}

void Session::registerExaminee(const Examinee &examinee, const RuleSet &ruleSet, qint64 questionCount)
{
    // A second registration would begin the log afresh under the running exam.
    if (m_inProgress)
        throw AppError(registrationClosedText());
    examlock::acquire();
    // The log first, the record of the registration last: until it stands, naming the
    // same person as the log, a broken-off registration is not taken for an interrupted exam.
    const QUuid exam = QUuid::createUuid();
    examfiles::startResultLog(examinee.name, examinee.position);
    examfiles::writeExamineeName(examinee.name);
    examfiles::writeRegisteredExam(
        {exam, examinee.name, examinee.staffCategory, ruleSet.name, QDateTime::currentDateTimeUtc()});

    m_exam = exam;
    m_examinee = examinee;
    m_ruleSet = ruleSet;
    m_questionsLeft = questionCount;
    m_answersGiven = 0;
    m_handedOver = false;
    setInProgress(true);
    Q_EMIT begun(m_exam, m_examinee, m_ruleSet);
}

void Session::continueInterrupted(const examfiles::InterruptedExam &exam)
{
    if (m_inProgress)
        throw AppError(registrationClosedText());
    examlock::acquire();
    examfiles::prepareToContinue(exam);

    // Of the rule set, the registration kept the name alone.
    m_exam = exam.exam;
    m_examinee = {exam.name, {}, {}};
    m_ruleSet = {};
    m_ruleSet.name = exam.ruleSet;
    m_questionsLeft = exam.remaining;
    m_answersGiven = exam.answered;
    m_handedOver = false;
    setInProgress(true);
    Q_EMIT continued(m_exam, exam.name, exam.answered);
}

void Session::setInProgress(bool inProgress)
{
    if (m_inProgress == inProgress)
        return;
    m_inProgress = inProgress;
    Q_EMIT progressChanged(inProgress);
}

const Question *Session::openQuestion(TextReader &examFile, qint64 place, const QString &shownText,
                                      const QString &title)
{
    if (place > 1)
        examFile.skipLines((place - 1) * QuestionBank::kRecordLines);
    examFile.readLine(); // the question text: the list's text is shown instead
    const DialogType *type = findDialogType(examFile.readLine());
    if (!type || !type->examinable())
        return nullptr;

    Question question{place, shownText, title, type, answerKeyFromLine(examFile.readLine()), {}};
    for (int option = 1; option <= type->optionCount; ++option)
        question.options << examFile.readLine();
    m_question = std::move(question);
    return &m_question;
}

qint64 Session::beginAnswer()
{
    examlock::acquire();
    return examfiles::remainingCount();
}

QString Session::markFor(int chosen, const QString &standingMark) const
{
    if (m_question.key.isEmpty())
        return standingMark;
    return m_question.key.accepts(chosen) ? kRight : kWrong;
}

void Session::recordAnswer(int chosen, const QString &mark, qint64 remaining, SlotContent content)
{
    const AnswerKey &key = m_question.key;
    QStringList correct{m_question.optionText(key.key1)};
    for (const int further : {key.key2, key.key3}) {
        if (further != 0)
            correct << m_question.optionText(further);
    }
    const examfiles::AnswerBlock block{clockformat::currentLongTime(), m_question.text, m_question.optionText(chosen),
                                       correct, mark};
    // Logged and removed from the exam question file together, or neither: a failure leaves
    // the exam as it is, to answer again.
    examfiles::recordAnswer(block, remaining > 0 ? m_question.place : 0);
    ++m_answersGiven;

    // The archive follows the log; the answer that empties the exam file is the last.
    Q_EMIT answered(block, m_question.options, content);
    if (remaining <= 1) {
        setInProgress(false);
        Q_EMIT finished();
    }
    if (remaining > 0) {
        m_questionsLeft = remaining;
        m_handedOver = true;
    }
}

} // namespace aos::exam
