/*
 * Builds archived sample exams for the analysis tests. sampleQuestion makes a four-option question
 * record and marked turns right or wrong marks into ticked options. addExams turns each SampleExam
 * into a begin operation, one record per answer and a finish operation, then applies the whole
 * batch through a single ExamStore.
 */
#include "analysisfixture.h"

#include "archive/examstore.h"
#include "support/bankfixture.h"

#include "sampleexam.h"

namespace aos::test {

QStringList sampleQuestion(const QString &name)
{
    QStringList options;
    for (int k = 1; k <= 4; ++k)
        options << QStringLiteral("%1: ответ %2").arg(name).arg(k);
    return questionRecord(u"Вопрос " + name, QStringLiteral("Basic_Dialog4"), QStringLiteral("1 0 0"), options);
}

void addExams(const archive::ArchiveLocation &location, const QList<SampleExam> &exams)
{
    using namespace archive;
    QList<ArchiveOperation> operations;
    for (const SampleExam &sample : exams) {
        const QUuid exam = QUuid::createUuid();
        ExamHeader header{sample.examinee,
                          QStringLiteral("аппаратчик ХВО"),
                          sample.staffCategory,
                          sample.ruleSet,
                          sample.host,
                          sample.start,
                          sample.start.date().toString(u"dd.MM.yyyy")};
        operations << BeginExam{exam, header};
        qsizetype number = 0;
        // Answers are numbered from 1 and stamped one minute apart from the start. The finish
        // comes a minute after the last answer, so an exam with no answers finishes one minute
        // after it starts.
        for (const auto &[question, chosen] : sample.answers) {
            ArchivedAnswer answer = answerTo(sampleQuestion(question), chosen);
            answer.answeredAt = sample.start.addSecs(60 * ++number);
            operations << RecordAnswer{exam, answerUid(exam, number), answer};
        }
        operations << FinishExam{exam, sample.start.addSecs(60 * (number + 1))};
    }
    ExamStore store(location);
    store.apply(operations);
}

QList<std::pair<QString, int>> marked(const QList<std::pair<QString, int>> &marks)
{
    QList<std::pair<QString, int>> answers;
    for (const auto &[question, mark] : marks)
        answers.append({question, mark ? 1 : 2});
    return answers;
}

} // namespace aos::test
