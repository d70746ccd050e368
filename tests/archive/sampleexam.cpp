/*
 * Builds the inputs a test writes to an archive from a bank fixture record, and writes them the
 * way a running exam does. beginExam and recordAnswer share one answer counter per exam, so answer
 * numbering carries on across ExamArchive objects.
 */
#include "sampleexam.h"

#include "bank/answerkey.h"
#include "bank/dialogtype.h"

#include <QHash>

namespace aos::test {

archive::ArchivedAnswer answerTo(const QStringList &record, int chosen, const QString &time)
{
    const DialogType *type = findDialogType(record[1]);
    const AnswerKey key = answerKeyFromLine(record[2]);
    const QStringList options = record.mid(3, type->optionCount);

    QStringList correct;
    // Keys are 1-based and 0 marks an unused slot. For example, key1 = 2 with the others 0 gives
    // correct = {options[1]}; options.value yields an empty string for a key past the options.
    for (const int k : {key.key1, key.key2, key.key3}) {
        if (k != 0)
            correct << options.value(k - 1);
    }
    // Choosing 0 is never right, even though unused key slots hold 0.
    const bool right = chosen != 0 && (chosen == key.key1 || chosen == key.key2 || chosen == key.key3);
    return {{time, record[0], chosen > 0 ? options[chosen - 1] : QString(), correct,
             right ? QStringLiteral("Верно") : QStringLiteral("Ошибка")},
            options,
            type->slots,
            {}};
}

archive::ExamHeader examHeader(const QString &examinee, const QDateTime &startedAt)
{
    return {examinee,
            QStringLiteral("аппаратчик ХВО"),
            QStringLiteral("bou"),
            QStringLiteral("Правила техники безопасности"),
            {},
            startedAt,
            {}};
}

QUuid beginExam(archive::ExamArchive &archive, const archive::ExamHeader &header)
{
    const QUuid exam = QUuid::createUuid();
    archive.beginExam(exam, header);
    return exam;
}

void recordAnswer(archive::ExamArchive &archive, const QUuid &exam, const archive::ArchivedAnswer &answer)
{
    static QHash<QUuid, qsizetype> s_answers;
    archive.recordAnswer(exam, ++s_answers[exam], answer);
}

} // namespace aos::test
