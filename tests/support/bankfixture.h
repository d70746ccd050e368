#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace aos::test {

// The 11 lines of a question record: its text, dialog type name and key line, then the
// content slots given; the slots not given are empty.
QStringList questionRecord(const QString &text, const QString &type, const QString &key, const QStringList &slots);

// Record k of a sample bank: "Вопрос k" with the options "Ответ k.1" to "Ответ k.n".
QStringList numberedRecord(int k, const QString &type = QStringLiteral("Basic_Dialog4"), int options = 4,
                           const QString &key = QStringLiteral("2 0 0"));

// The lines of a bank or exam question file: the count line, then the records.
QStringList bankLines(const QString &countLine, const QList<QStringList> &records);
QStringList bankLines(const QList<QStringList> &records);

// Sample records 1 to n (see numberedRecord()).
QList<QStringList> numberedRecords(const QList<int> &numbers, const QString &type = QStringLiteral("Basic_Dialog4"),
                                   int options = 4);

// The text of the failure `operation` throws; empty when it completes.
QString failureOf(const std::function<void()> &operation);

} // namespace aos::test
