/*
 * Reads a bank file's records in order and keeps the examinable ones as keys with their 1-based
 * place. Places count every record, including the ones skipped.
 */
#include "analysis/bankquestions.h"

#include "bank/dialogtype.h"
#include "bank/questionbank.h"
#include "platform/textfile.h"

#include <QFileInfo>

namespace aos::analysis::detail {

QList<BankQuestion> bankQuestions(const QString &bankFile)
{
    if (!QFileInfo(bankFile).isFile())
        return {};
    QList<BankQuestion> questions;
    TextReader reader(bankFile);
    const qint64 count = QuestionBank(bankFile).count();
    reader.skipLines(1);
    for (qint64 place = 1; place <= count && !reader.atEnd(); ++place) {
        QString text = reader.readLine();
        const DialogType *type = findDialogType(reader.readLine());
        reader.skipLines(1); // the answer key
        QStringList slots;
        for (int slot = 0; slot < QuestionBank::kContentSlots; ++slot)
            slots << reader.readLine();
        // Every field of the record is read before this check, so a skipped record still leaves
        // the reader at the start of the next one.
        if (!type || !type->examinable())
            continue;
        questions.append({{bankFile, std::move(text), slots.mid(0, type->optionCount)}, place});
    }
    return questions;
}

} // namespace aos::analysis::detail
