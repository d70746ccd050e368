/*
 * Builds the text lines of sample question banks for tests. questionRecord lays out one record,
 * numberedRecord and numberedRecords fill records with numbered sample texts, and bankLines puts a
 * count line in front of the records. failureOf turns a thrown AppError into its text, so tests
 * can compare failures as plain strings.
 */
#include "support/bankfixture.h"

#include "bank/questionbank.h"
#include "platform/apperror.h"

namespace aos::test {

QStringList questionRecord(const QString &text, const QString &type, const QString &key, const QStringList &slots)
{
    QStringList lines{text, type, key};
    // The number of slots is always exactly kContentSlots. A missing slot comes out empty because
    // QStringList::value gives an empty string for an index out of range, and any extra slots past
    // kContentSlots are dropped.
    for (int slot = 0; slot < QuestionBank::kContentSlots; ++slot)
        lines << slots.value(slot);
    return lines;
}

QStringList numberedRecord(int k, const QString &type, int options, const QString &key)
{
    QStringList texts;
    // For example, k = 3 with options = 2 gives "Ответ 3.1" and "Ответ 3.2", and every later slot
    // stays empty.
    for (int option = 1; option <= options; ++option)
        texts << QStringLiteral("Ответ %1.%2").arg(k).arg(option);
    return questionRecord(QStringLiteral("Вопрос %1").arg(k), type, key, texts);
}

QStringList bankLines(const QString &countLine, const QList<QStringList> &records)
{
    QStringList lines{countLine};
    for (const QStringList &record : records)
        lines << record;
    return lines;
}

QStringList bankLines(const QList<QStringList> &records)
{
    // The count line is the real number of records, so a test that needs a wrong count line uses
    // the other overload.
    return bankLines(QString::number(records.size()), records);
}

QList<QStringList> numberedRecords(const QList<int> &numbers, const QString &type, int options)
{
    QList<QStringList> records;
    for (const int k : numbers)
        records << numberedRecord(k, type, options);
    return records;
}

QString failureOf(const std::function<void()> &operation)
{
    try {
        // Only AppError is caught; any other exception passes on to the test.
        operation();
    } catch (const AppError &error) {
        return error.text();
    }
    return {};
}

} // namespace aos::test
