#pragma once

#include "archive/examrecord.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <optional>

// Reading exams back from the archive's tables, shared by its reads, writes and checks.
namespace aos::archive::detail {

// An exam with its place in its seat's chain.
struct StoredExam
{
    ExamRecord record;
    qint64 seatSerial = 0;
    QByteArray previousHash;
    QByteArray hash;
};

// The columns of exams that make a summary, for "SELECT <kSummaryColumns> FROM exams ...".
extern const QString kSummaryColumns;
ExamSummary summaryFrom(const QSqlQuery &query);

std::optional<StoredExam> readStoredExam(const QSqlDatabase &db, qint64 id);

// Lists of texts as the tables keep them: a JSON array; appendList() writes it in UTF-8.
QString encodeList(const QStringList &texts);
void appendList(QByteArray &json, const QStringList &texts);
QStringList decodeList(const QString &json);

QDateTime timeFromColumn(const QVariant &milliseconds); // invalid for a null
QVariant columnFromTime(const QDateTime &time);         // a null for an invalid time

} // namespace aos::archive::detail
