#include "archive/answerinsert_p.h"

#include "archive/sqlstatement.h"
#include "platform/apperror.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace aos::archive::detail {
namespace {

const QString kInsertAnswer = QStringLiteral(
    "INSERT INTO answers (exam_id, position, uid, answered_at, time_text, question, options, option_content, given,"
    " correct, mark) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(handle.constData());
    return nullptr;
}

[[noreturn]] void failNatively(sqlite3 *connection)
{
    throw AppError(QString::fromUtf8(sqlite3_errmsg(connection)));
}

} // namespace

AnswerInsert::AnswerInsert(const QSqlDatabase &db)
{
    if (sqlite3 *connection = sqliteHandle(db)) {
        const QByteArray sql = kInsertAnswer.toUtf8();
        if (sqlite3_prepare_v2(connection, sql.constData(), int(sql.size()), &m_native, nullptr) != SQLITE_OK)
            failNatively(connection);
    } else {
        m_query = prepare(db, kInsertAnswer);
    }
}

AnswerInsert::~AnswerInsert()
{
    sqlite3_finalize(m_native);
}

void AnswerInsert::insert(const AnswerRow &row)
{
    if (m_native) {
        insertNatively(row);
        return;
    }
    runPrepared(*m_query, {row.examId, row.position, row.uid, row.answeredAt, row.timeText, row.question, row.options,
                           row.optionContent, row.given, row.correct, row.mark});
}

void AnswerInsert::insertNatively(const AnswerRow &row)
{
    sqlite3_stmt *statement = m_native;
    int column = 0;
    // In the archive's own encoding: SQLite's conversion from UTF-16 is slower than Qt's.
    // A null QString binds as an empty text, as on the driver's path: no text is NULL.
    const auto bindText = [&](const QString &text) {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(statement, ++column, utf8.isNull() ? "" : utf8.constData(), int(utf8.size()),
                          SQLITE_TRANSIENT);
    };
    sqlite3_bind_int64(statement, ++column, row.examId);
    sqlite3_bind_int64(statement, ++column, row.position);
    bindText(row.uid);
    if (row.answeredAt.isNull())
        sqlite3_bind_null(statement, ++column);
    else
        sqlite3_bind_int64(statement, ++column, row.answeredAt.toLongLong());
    for (const QString *text :
         {&row.timeText, &row.question, &row.options, &row.optionContent, &row.given, &row.correct, &row.mark})
        bindText(*text);

    const int stepped = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (stepped != SQLITE_DONE)
        failNatively(sqlite3_db_handle(statement));
}

} // namespace aos::archive::detail
