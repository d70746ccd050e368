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
// once a run.
class ExamArchiving : public QObject
{
    Q_OBJECT

public:
    explicit ExamArchiving(const exam::Session &session, QObject *parent = nullptr);
    ~ExamArchiving() override;

    // The exam being written; null before the first begin().
    QUuid currentExam() const { return m_exam; }

private:
    // A new exam. Leaves the exam before it unfinished when it was not finished.
    void begin(const archive::ExamHeader &header);
    // An interrupted exam goes on: the archive's unfinished exam of `examinee` when it
    // has one, otherwise a new one holding the answers the result log already has.
    void continueExam(const QString &examinee);
    // An answer as the result log got it, with the options the examinee was shown.
    void record(const examfiles::AnswerBlock &logged, const QStringList &options, SlotContent content);
    void finish();

    archive::ExamArchive &archive();
    void tellOnce(const QString &notice);

    std::unique_ptr<archive::ExamArchive> m_archive;
    QUuid m_exam;
    bool m_told = false;
};

} // namespace aos
