#pragma once

#include "bank/answerkey.h"
#include "bank/dialogtype.h"
#include "exam/examfiles.h"
#include "exam/staffcategory.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

namespace aos {
class TextReader;
}

namespace aos::examfiles {
struct InterruptedExam;
}

namespace aos::exam {

// The person registration names for an exam.
struct Examinee
{
    QString name;
    QString position;
    QString staffCategory; // the category key: "bou", "xvo2", ...
};

// The question on screen: what the examinee is shown and what the answer is judged against.
struct Question
{
    qint64 place = 0; // of its record in the exam question file, 1-based
    QString text;     // as the question list shows it
    QString title;    // the heading the question window shows
    const DialogType *type = nullptr;
    AnswerKey key;
    QStringList options; // option texts, or picture file names, option 1 first

    // The text of option `option` (1-based); empty for 0 or a number past the options.
    QString optionText(int option) const;
};

// The running exam of this run, from registration (or the continuation of an interrupted
// exam) to its last answer: who is examined on which rule set, how many questions are left,
// the question on screen. The windows show it and hand it what the examinee does; the exam
// files are written from it, and the archive follows its signals. One session lives at a
// time (see current()).
class Session : public QObject
{
    Q_OBJECT

public:
    explicit Session(QObject *parent = nullptr);
    ~Session() override;

    // The session of this run; null while none lives.
    static Session *current();

    // Registers the examinee of a new exam of `questionCount` drawn questions: the result log
    // is begun afresh, the examinee file written and the exam recorded as registered under a
    // new identity. Throws AppError when a file cannot be written, or while an exam is in
    // progress (which would lose its answers); the session is then left as it was. The record stays until the archive holds the whole exam (see ExamArchiving).
    void registerExaminee(const Examinee &examinee, const RuleSet &ruleSet, qint64 questionCount);
    // Takes up an interrupted exam: the files are made ready to go on. Throws AppError as above.
    // Both begin the exam in progress; begun() or continued() then tells the rest of the run.
    void continueInterrupted(const examfiles::InterruptedExam &exam);

    // The exam's identity, made at registration: the archive knows the exam by it.
    const QUuid &examId() const { return m_exam; }
    const QString &examineeName() const { return m_examinee.name; }
    const RuleSet &ruleSet() const { return m_ruleSet; }
    // The rule set's name until an answer is handed over; then the title its question showed.
    const QString &ruleSetTitle() const { return m_handedOver ? m_question.title : m_ruleSet.name; }
    // The count the continue window shows: the drawn questions at registration, after an
    // answer the count before the answered question left the exam question file.
    qint64 questionsLeft() const { return m_questionsLeft; }
    // The answers the result log holds for this exam, those before an interruption included.
    qint64 answersGiven() const { return m_answersGiven; }
    // Whether a question window has handed the exam back since registration.
    bool answerHandedOver() const { return m_handedOver; }
    // Whether an exam is under way: from its registration, or the continuation of an
    // interrupted one, until its last answer is recorded. While it is, the station belongs
    // to the examinee: no second registration, no training, no results.
    bool inProgress() const { return m_inProgress; }
    // Why no exam may be registered or continued now: whose exam is under way.
    QString registrationClosedText() const;

    // Reads the record at `place` from `examFile`, an exam question file positioned after its
    // count line, and makes it the question on screen, shown as `shownText` under `title`.
    // Returns null when its dialog type names no exam window; nothing changes then.
    const Question *openQuestion(TextReader &examFile, qint64 place, const QString &shownText, const QString &title);
    const Question &question() const { return m_question; }

    // The first step of an answer: takes the exam lock and returns how many questions the
    // exam question file still holds (0: the exam is over already).
    qint64 beginAnswer();
    // The mark the answer `chosen` (1-based, 0 for none) earns; a question without a key
    // keeps `standingMark`, the mark its window showed last.
    QString markFor(int chosen, const QString &standingMark) const;
    // Logs the answer with `mark` and removes its question from the exam question file,
    // together or not at all (AppError), `remaining` being what beginAnswer() returned. The
    // archive is told; the answer that empties the file finishes the exam.
    void recordAnswer(int chosen, const QString &mark, qint64 remaining, SlotContent content);

Q_SIGNALS:
    // The exam as the archive follows it.
    void begun(const QUuid &exam, const aos::exam::Examinee &examinee, const aos::RuleSet &ruleSet);
    // `answered`: the answers the result log holds as the exam goes on.
    void continued(const QUuid &exam, const QString &examinee, qint64 answered);
    void answered(const aos::examfiles::AnswerBlock &logged, const QStringList &options, aos::SlotContent content);
    void finished();
    // The exam in progress has begun (registered or continued) or ended.
    void progressChanged(bool inProgress);

private:
    void setInProgress(bool inProgress);

    QUuid m_exam;
    Examinee m_examinee;
    RuleSet m_ruleSet;
    qint64 m_questionsLeft = 0;
    qint64 m_answersGiven = 0;
    bool m_handedOver = false;
    bool m_inProgress = false;
    Question m_question;
};

} // namespace aos::exam
