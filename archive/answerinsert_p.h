#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <optional>

struct sqlite3_stmt;

namespace aos::archive::detail {

// One row of the answers table, as it goes in.
struct AnswerRow
{
    qint64 examId = 0;
    qint64 position = 0;
    QString uid;
    QVariant answeredAt; // milliseconds, or a null
    QString timeText;
    QString question;
    QString options;
    QString optionContent;
    QString given;
    QString correct;
    QString mark;
};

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

    void insert(const AnswerRow &row);

private:
    void insertNatively(const AnswerRow &row);

    sqlite3_stmt *m_native = nullptr;
    std::optional<QSqlQuery> m_query;
};

} // namespace aos::archive::detail
