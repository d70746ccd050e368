#pragma once

#include "archive/examrecord.h"
#include "bank/dialogtype.h"
#include "exam/examfiles.h"
#include "exam/session.h"

#include <QObject>
#include <QStringList>
#include <QUuid>

#include <memory>

namespace aos {

namespace archive {
class ExamArchive;
}

// The running exam as the exam archive keeps it, beside the result log: it follows an exam
// session, begun at registration (or taken up again when an interrupted exam is continued),
// an answer with every answer the log gets, finished with the last one. The archive never
// holds the exam up: what it cannot take waits (see ExamArchive), and the instructor is told
// once for each step down. Made as the run starts, it first brings the archive up to date
// with what an earlier run left (see catchUp()).
class ExamArchiving : public QObject
{
    Q_OBJECT

public:
    explicit ExamArchiving(const exam::Session &session, QObject *parent = nullptr);
    ~ExamArchiving() override;

    // The exam being written; null before the first begin().
    QUuid currentExam() const { return m_exam; }

private:
    void begin(const QUuid &exam, const archive::ExamHeader &header);
    // An interrupted exam goes on: the archive gets what the result log holds beyond it
    // (all of it, when the archive lacks the exam).
    void continueExam(const QUuid &exam, qint64 answered);
    // An answer as the result log got it, with the options the examinee was shown.
    void record(const examfiles::AnswerBlock &logged, const QStringList &options, SlotContent content);
    // The last answer: the exam ends in the archive or, failing it, in the queue file, and
    // the record of its registration goes; when both fail, the record stays, so that the
    // next run brings the archive up to date from the result log.
    void finish();

    archive::ExamArchive &archive();
    void tell(const QString &notice);

    std::unique_ptr<archive::ExamArchive> m_archive;
    QUuid m_exam;
    qsizetype m_answers = 0; // of the exam being written, as numbered in its log
};

} // namespace aos
