/*
 * Reads and writes question bank files as lists of decoded records, and checks records against
 * code page 1251. readBankQuestions() decodes a count line and then, for each record, the text,
 * dialog type, key line and eight slot lines. bankBytes() writes the same layout back through
 * TextLines, with keyLine() giving the key line. unencodableCharacters() names, for each question
 * and place, the characters that cannot be written.
 */
#include "exchange/bankquestions.h"

#include "bank/numbers.h"
#include "platform/codepage.h"
#include "platform/textfile.h"

namespace aos::exchange {

QList<BankQuestion> readBankQuestions(const QString &fileName)
{
    TextReader reader(fileName);
    const qint64 count = toNumber(cp1251::decode(reader.readLineView()));
    QList<BankQuestion> questions;
    // Stops at the promised count or at the end of the file, whichever comes first, so a short
    // file yields fewer records instead of empty ones.
    for (qint64 k = 0; k < count && !reader.atEnd(); ++k) {
        BankQuestion question;
        question.text = cp1251::decode(reader.readLineView());
        question.dialogType = cp1251::decode(reader.readLineView());
        question.key = answerKeyFromLine(cp1251::decode(reader.readLineView()));
        for (QString &slot : question.slots)
            slot = cp1251::decode(reader.readLineView());
        questions.append(question);
    }
    return questions;
}

QString keyLine(const AnswerKey &key)
{
    return QStringLiteral("%1 %2 %3").arg(key.key1).arg(key.key2).arg(key.key3);
}

QByteArray bankBytes(const QList<BankQuestion> &questions)
{
    TextLines lines;
    lines.add(QString::number(questions.size()));
    for (const BankQuestion &question : questions) {
        lines.add(question.text);
        lines.add(question.dialogType);
        lines.add(keyLine(question.key));
        for (const QString &slot : question.slots)
            lines.add(slot);
    }
    return lines.bytes();
}

QStringList unencodableCharacters(const QList<BankQuestion> &questions)
{
    QStringList findings;
    // Reports 1-based places: the second slot of the third question shows as question 3, option 2.
    const auto check = [&findings](qsizetype number, const QString &where, const QString &text) {
        if (const QStringList lacking = cp1251::unencodable(text); !lacking.isEmpty())
            findings.append(QStringLiteral("вопрос %1, %2: знаки вне кодовой страницы 1251: %3")
                                .arg(number)
                                .arg(where, lacking.join(u' ')));
    };
    for (qsizetype i = 0; i < questions.size(); ++i) {
        const BankQuestion &question = questions[i];
        check(i + 1, QStringLiteral("текст вопроса"), question.text);
        for (size_t slot = 0; slot < question.slots.size(); ++slot)
            check(i + 1, QStringLiteral("вариант %1").arg(slot + 1), question.slots[slot]);
    }
    return findings;
}

} // namespace aos::exchange
