#include "archive/examstore.h"

#include "archive/archiveschema.h"
#include "archive/chainverification_p.h"
#include "archive/examwrites_p.h"
#include "archive/sqlstatement.h"
#include "archive/storedexam_p.h"
#include "platform/apperror.h"

namespace aos::archive {
namespace {

using namespace detail;

// The WHERE clause of a filter and the values it binds, in order.
struct Condition
{
    QString sql;
    QVariantList values;

    void add(const QString &term, const QVariant &value)
    {
        sql += (sql.isEmpty() ? u" WHERE " : u" AND ") + term;
        values << value;
    }
};

QString likePattern(const QString &part)
{
    QString escaped = part.toCaseFolded();
    escaped.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    return u'%' + escaped + u'%';
}

qint64 startOfDay(const QDate &day)
{
    return day.startOfDay().toMSecsSinceEpoch();
}

Condition conditionOf(const ExamFilter &filter)
{
    Condition condition;
    if (!filter.name.isEmpty())
        condition.add(QStringLiteral("examinee_key LIKE ? ESCAPE '\\'"), likePattern(filter.name));
    if (filter.from.isValid())
        condition.add(QStringLiteral("started_at >= ?"), startOfDay(filter.from));
    if (filter.to.isValid())
        condition.add(QStringLiteral("started_at < ?"), startOfDay(filter.to.addDays(1)));
    if (!filter.host.isEmpty())
        condition.add(QStringLiteral("host = ?"), filter.host);
    return condition;
}

QString orderBy(const ExamOrder &order)
{
    QString column;
    switch (order.key) {
    case ExamSortKey::Start:
        column = QStringLiteral("started_at");
        break;
    case ExamSortKey::Examinee:
        // Ё in its place in the alphabet, beside Е, not after Я as its code point would put it.
        column = QStringLiteral("replace(examinee_key, 'ё', 'е')");
        break;
    case ExamSortKey::Position:
        column = QStringLiteral("position");
        break;
    case ExamSortKey::StaffCategory:
        column = QStringLiteral("staff_category");
        break;
    case ExamSortKey::Answers:
        column = QStringLiteral("answers");
        break;
    case ExamSortKey::Right:
        column = QStringLiteral("right_answers");
        break;
    case ExamSortKey::Grade:
        column = QStringLiteral("grade");
        break;
    case ExamSortKey::Finished:
        column = QStringLiteral("finished");
        break;
    }
    const QString direction = order.ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    // Whole and unambiguous, so that pages fetched one after the other neither skip nor repeat.
    QString sql = column + direction;
    if (order.key != ExamSortKey::Start)
        sql += u", started_at" + direction;
    return sql + u", id" + direction;
}

} // namespace

// Failures of the database come out naming the archive.
template<typename Operation>
auto ExamStore::guarded(const QString &what, Operation &&operation) const
{
    try {
        return operation();
    } catch (const AppError &error) {
        throw AppError(what + u' ' + m_location.name() + u": " + error.text());
    }
}

ExamStore::ExamStore(const ArchiveLocation &location, OpenMode mode)
    : m_location(location)
    , m_connectionName(u"aos-archive-" + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    m_db = openConnection(m_location, m_connectionName, mode);
    try {
        guarded(QStringLiteral("Не удалось открыть архив экзаменов"), [this] {
            if (!isPostgres(m_db))
                run(m_db, QStringLiteral("PRAGMA journal_mode = WAL"));
            schema::migrate(m_db);
        });
    } catch (...) {
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw;
    }
}

ExamStore::~ExamStore()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void ExamStore::apply(std::span<const ArchiveOperation> operations)
{
    guarded(QStringLiteral("Не удалось записать в архив экзаменов"), [&] {
        SqlTransaction transaction(m_db);
        for (const ArchiveOperation &operation : operations)
            applyOperation(m_db, operation);
        transaction.commit();
    });
}

std::optional<qint64> ExamStore::findExam(const QUuid &uid) const
{
    return guarded(QStringLiteral("Не удалось прочитать архив экзаменов"), [&]() -> std::optional<qint64> {
        const QVariant id = single(m_db, QStringLiteral("SELECT id FROM exams WHERE uid = ?"),
                                   {uid.toString(QUuid::WithoutBraces)});
        return id.isValid() ? std::optional(id.toLongLong()) : std::nullopt;
    });
}

std::optional<ExamSummary> ExamStore::lastExamOfSeat(const QString &host) const
{
    return guarded(QStringLiteral("Не удалось прочитать архив экзаменов"), [&]() -> std::optional<ExamSummary> {
        QSqlQuery query = run(
            m_db, u"SELECT " + kSummaryColumns + u" FROM exams WHERE host = ? ORDER BY seat_serial DESC LIMIT 1",
            {host});
        return query.next() ? std::optional(summaryFrom(query)) : std::nullopt;
    });
}

QList<ExamSummary> ExamStore::listExams(const ExamFilter &filter, int limit, const ExamSummary *after) const
{
    return guarded(QStringLiteral("Не удалось прочитать архив экзаменов"), [&] {
        Condition condition = conditionOf(filter);
        if (after) {
            const qint64 started = after->header.startedAt.toMSecsSinceEpoch();
            condition.add(QStringLiteral("(started_at < ? OR (started_at = ? AND id < ?))"), started);
            condition.values << started << after->id;
        }
        QSqlQuery query = run(m_db,
                              u"SELECT " + kSummaryColumns + u" FROM exams" + condition.sql
                                  + u" ORDER BY started_at DESC, id DESC LIMIT ?",
                              condition.values + QVariantList{limit});
        QList<ExamSummary> exams;
        while (query.next())
            exams.append(summaryFrom(query));
        return exams;
    });
}

QList<ExamSummary> ExamStore::listExams(const ExamFilter &filter, const ExamOrder &order, qint64 offset,
                                        int limit) const
{
    return guarded(QStringLiteral("Не удалось прочитать архив экзаменов"), [&] {
        const Condition condition = conditionOf(filter);
        QSqlQuery query = run(m_db,
                              u"SELECT " + kSummaryColumns + u" FROM exams" + condition.sql + u" ORDER BY "
                                  + orderBy(order) + u" LIMIT ? OFFSET ?",
                              condition.values + QVariantList{limit, offset});
        QList<ExamSummary> exams;
        while (query.next())
            exams.append(summaryFrom(query));
        return exams;
    });
}

qint64 ExamStore::countExams(const ExamFilter &filter) const
{
    return guarded(QStringLiteral("Не удалось прочитать архив экзаменов"), [&] {
        const Condition condition = conditionOf(filter);
        return single(m_db, u"SELECT COUNT(*) FROM exams" + condition.sql, condition.values).toLongLong();
    });
}

std::optional<ExamRecord> ExamStore::readExam(qint64 id) const
{
    return guarded(QStringLiteral("Не удалось прочитать архив экзаменов"), [&]() -> std::optional<ExamRecord> {
        if (std::optional<StoredExam> stored = readStoredExam(m_db, id))
            return std::move(stored->record);
        return std::nullopt;
    });
}

Verification ExamStore::verify(std::stop_token stop) const
{
    return guarded(QStringLiteral("Не удалось прочитать архив экзаменов"), [&] { return verifyChains(m_db, stop); });
}

} // namespace aos::archive
