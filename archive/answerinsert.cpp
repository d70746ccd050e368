#include "archive/answerinsert_p.h"

#include "archive/sqlstatement.h"
#include "archive/storedexam_p.h"
#include "platform/apperror.h"
#include "platform/utf8.h"

#include <QSqlDriver>

#include <array>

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

void AnswerInsert::insert(qint64 examId, qint64 position, const QUuid &uid, const ArchivedAnswer &answer)
{
    if (m_native) {
        insertNatively(examId, position, uid, answer);
        return;
    }
    const examfiles::AnswerBlock &logged = answer.logged;
    runPrepared(*m_query, {examId, position, uid.toString(QUuid::WithoutBraces), columnFromTime(answer.answeredAt),
                           logged.time, logged.question, encodeList(answer.options), contentName(answer.optionContent),
                           logged.answer, encodeList(logged.correct), logged.mark});
}

void AnswerInsert::insertNatively(qint64 examId, qint64 position, const QUuid &uid, const ArchivedAnswer &answer)
{
    // Every text in the archive's own encoding, one after the other in one buffer kept from
    // row to row, and bound where it lies: SQLite's conversion from UTF-16 is slower than
    // Qt's, and a byte array of its own for each column cost an allocation and a copy more.
    m_utf8.clear();
    std::array<qsizetype, 9> ends{};
    qsizetype *end = ends.data();
    const auto added = [&] { *++end = m_utf8.size(); };
    m_utf8 += uid.toByteArray(QUuid::WithoutBraces);
    added();
    const examfiles::AnswerBlock &logged = answer.logged;
    for (const QString *text : {&logged.time, &logged.question}) {
        utf8::append(m_utf8, *text);
        added();
    }
    appendList(m_utf8, answer.options);
    added();
    utf8::append(m_utf8, contentName(answer.optionContent));
    added();
    utf8::append(m_utf8, logged.answer);
    added();
    appendList(m_utf8, logged.correct);
    added();
    utf8::append(m_utf8, logged.mark);
    added();

    // An empty text binds as an empty text, as on the driver's path: no text is NULL.
    const auto bindText = [&](int column, size_t text) {
        sqlite3_bind_text(m_native, column, m_utf8.constData() + ends[text], int(ends[text + 1] - ends[text]),
                          SQLITE_STATIC);
    };
    sqlite3_bind_int64(m_native, 1, examId);
    sqlite3_bind_int64(m_native, 2, position);
    bindText(3, 0);
    if (answer.answeredAt.isValid())
        sqlite3_bind_int64(m_native, 4, answer.answeredAt.toMSecsSinceEpoch());
    else
        sqlite3_bind_null(m_native, 4);
    for (size_t text = 1; text < ends.size() - 1; ++text)
        bindText(int(text) + 4, text);

    // Every parameter is bound anew for each row, so none is cleared.
    const int stepped = sqlite3_step(m_native);
    sqlite3_reset(m_native);
    if (stepped != SQLITE_DONE)
        failNatively(sqlite3_db_handle(m_native));
}

} // namespace aos::archive::detail
