#pragma once

#include "archive/examrecord.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <optional>

struct sqlite3_stmt;

namespace aos::archive::detail {

// Inserts answers, prepared once. On SQLite it binds through SQLite's own interface: the
// driver's positional binding costs more than the insert itself (it names and looks up every
// placeholder), and a long log is a million inserts. Elsewhere it goes through the driver.
// Throws AppError with the database's message.
class AnswerInsert
{
public:
    explicit AnswerInsert(const QSqlDatabase &db);
    ~AnswerInsert();

    AnswerInsert(const AnswerInsert &) = delete;
    AnswerInsert &operator=(const AnswerInsert &) = delete;

    // Answer `position` (1-based) of exam `examId`, of id `uid`.
    void insert(qint64 examId, qint64 position, const QUuid &uid, const ArchivedAnswer &answer);

private:
    void insertNatively(qint64 examId, qint64 position, const QUuid &uid, const ArchivedAnswer &answer);

    sqlite3_stmt *m_native = nullptr;
    QByteArray m_utf8; // the texts of the row being inserted
    std::optional<QSqlQuery> m_query;
};

} // namespace aos::archive::detail
