#pragma once

#include "bank/answerkey.h"

#include <QList>
#include <QString>

#include <array>

namespace aos::exchange {

// A question of a bank as the exchange formats see it: its record's eleven lines, decoded.
struct BankQuestion
{
    QString text;
    QString dialogType;           // exactly as on line R2
    AnswerKey key;                // line R3
    std::array<QString, 8> slots; // option texts, or picture or formula file names

    friend bool operator==(const BankQuestion &, const BankQuestion &) = default;
};

// The records of a bank file, as many as its count line promises and the file holds.
// Throws AppError when the file cannot be read.
QList<BankQuestion> readBankQuestions(const QString &fileName);

// The bytes of a bank holding `questions`: the count line and eleven lines per record, in
// code page 1251 with CR LF line ends.
QByteArray bankBytes(const QList<BankQuestion> &questions);

// The key line as the bank writes it: "2 0 0".
QString keyLine(const AnswerKey &key);

// Characters of `questions` that code page 1251 cannot hold, one line per place, in
// Russian; empty when every character can be written.
QStringList unencodableCharacters(const QList<BankQuestion> &questions);

} // namespace aos::exchange
