/*
 * Keeps the exam archive behind a named Qt SQL connection of the store's own. The constructor
 * first creates a missing SQLite file, then opens the connection, tunes SQLite, records the file's
 * device and inode, and migrates the schema. Every write first checks that the file is still the
 * one opened, then runs in one transaction. Reads share one filter clause, adding order and
 * paging. Each database step runs through guarded, which rethrows an AppError with what failed and
 * the archive's name.
 */
#include "archive/examstore.h"

#include "archive/archiveschema.h"
#include "archive/attempttables_p.h"
#include "archive/chainverification_p.h"
#include "archive/examfiltersql.h"
#include "archive/examwrites_p.h"
#include "archive/sqlstatement.h"
#include "archive/storedexam_p.h"
#include "platform/apperror.h"

#include <QFile>
#include <QFileInfo>

#include <QSqlDriver>

#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace aos::archive {
namespace {

using namespace detail;

using Condition = FilterSql;

// Every exam query takes its WHERE clause from here, so lists, pages and counts agree on which
// exams match.
Condition conditionOf(const ExamFilter &filter)
{
    return filterSql(filter);
}

QString orderBy(const ExamOrder &order)
{
    QString column;
    // Each of the nine sort keys has a case, so column is always set.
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
    case ExamSortKey::RuleSet:
        column = QStringLiteral("rule_set");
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
    // Ties break by start, then by id, in the same direction. Grade descending gives "grade DESC,
    // started_at DESC, id DESC". Start already leads, so only id is added.
    const QString direction = order.ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    // Whole and unambiguous, so that pages fetched one after the other neither skip nor repeat.
    QString sql = column + direction;
    if (order.key != ExamSortKey::Start)
        sql += u", started_at" + direction;
    return sql + u", id" + direction;
}

// A new SQLite archive is made under a name of its own and linked into place whole, so that a
// run that dies meanwhile leaves no empty file behind: an empty archive file is damaged.
void createSqliteArchive(const ArchiveLocation &location)
{
    ArchiveLocation fresh = location;
    // The temporary name sits beside the target, so the hard link below stays within one file
    // system. The random part keeps concurrent runs apart.
    fresh.sqliteFile = location.sqliteFile + u'.' + QUuid::createUuid().toString(QUuid::Id128) + u".new";
    const QString connection = u"aos-archive-new-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // SQLite keeps -wal and -shm files beside a WAL database, so all three are removed.
    const auto removeFresh = [&fresh] {
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(fresh.sqliteFile + suffix);
    };
    try {
        {
            QSqlDatabase db = openConnection(fresh, connection, OpenMode::CreateIfMissing);
            try {
                // The schema is written in WAL mode. The TRUNCATE checkpoint then folds the log
                // into the main file and empties it, so the linked file holds everything on its
                // own.
                run(db, QStringLiteral("PRAGMA journal_mode = WAL"));
                schema::migrate(db);
                run(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            } catch (const AppError &error) {
                db.close();
                throw AppError(u"Не удалось создать архив экзаменов " + location.name() + u": " + error.text());
            }
            db.close();
        }
        // The connection is removed only after the QSqlDatabase above has gone out of scope, since
        // Qt removes a connection only when no handle to it is left.
        QSqlDatabase::removeDatabase(connection);
        // link() never overwrites an existing name, so an archive made by a concurrent run is
        // kept. EEXIST counts as success, and only the temporary name is dropped.
        const QByteArray from = QFile::encodeName(fresh.sqliteFile);
        // Another run may have made it meanwhile: then that one is the archive.
        if (::link(from.constData(), QFile::encodeName(location.sqliteFile).constData()) != 0 && errno != EEXIST)
            throw AppError(u"Не удалось создать архив экзаменов " + location.name() + u": "
                           + QString::fromLocal8Bit(std::strerror(errno)));
    } catch (...) {
        QSqlDatabase::removeDatabase(connection);
        removeFresh();
        throw;
    }
    // After the link, the archive lives on under its final name, so removing the temporary name
    // deletes nothing of it.
    removeFresh();
}

// A file cut short under the open connection would have the connection's write-ahead log
// copied back into it on closing, ending malformed: the connection closes without that, and
// the log is put aside under a name of its own, so that it is never taken for the log of a
// file restored later.
void keepLogOutOf(const QSqlDatabase &db, const QString &fileName)
{
    // The raw handle is used only when the driver is SQLite's, told by the handle's type name.
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        // With this flag set, SQLite skips the checkpoint it would otherwise run when the
        // connection closes.
        if (sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData()))
            sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    // The suffix carries the current time to the second, so each log put aside gets a name of its
    // own.
    QFile::rename(fileName + u"-wal",
                  fileName + u"-wal.lost-" + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"));
}

} // namespace

// Failures of the database come out naming the archive.
template<typename Operation>
auto ExamStore::guarded(const QString &what, Operation &&operation) const
{
    // Returns whatever the operation returns, so each caller's lambda sets the result type. Only
    // AppError is rewrapped; other exceptions pass unchanged.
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
    const bool sqlite = m_location.kind == ArchiveLocation::Kind::SQLite;
    // Only a missing SQLite file is created here. Every other case must already exist when opened
    // below.
    if (sqlite && mode == OpenMode::CreateIfMissing && !QFileInfo::exists(m_location.sqliteFile))
        createSqliteArchive(m_location);
    m_db = openConnection(m_location, m_connectionName, OpenMode::MustExist);
    try {
        guarded(QStringLiteral("Не удалось открыть архив экзаменов"), [this, sqlite] {
            if (sqlite) {
                run(m_db, QStringLiteral("PRAGMA journal_mode = WAL"));
                // Room for the pages a long log fills, well beyond the 2 MB default: a full
                // cache writes pages out while the transaction is still under way.
                run(m_db, QStringLiteral("PRAGMA cache_size = -65536"));
                struct stat file
                {
                };
                // These are the device and inode checkStillTheFileOpened compares against. If stat
                // fails, they stay 0.
                if (::stat(QFile::encodeName(m_location.sqliteFile).constData(), &file) == 0) {
                    m_device = file.st_dev;
                    m_inode = file.st_ino;
                }
            }
            schema::migrate(m_db);
        });
    } catch (...) {
        // The handle is dropped before its name is removed, so a failed constructor leaves no
        // registered connection behind.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw;
    }
}

ExamStore::~ExamStore()
{
    // Closed and released before its name is removed, so no handle to the connection remains.
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QList<RefusedWrite> ExamStore::apply(std::span<const ArchiveOperation> operations)
{
    auto next = operations.begin();
    // Adapts the span to the generator form: each call gives a copy of the next operation until
    // the end gives nullopt.
    return apply([&]() -> std::optional<ArchiveOperation> {
        return next == operations.end() ? std::nullopt : std::optional(*next++);
    });
}

QList<RefusedWrite> ExamStore::apply(const std::function<std::optional<ArchiveOperation>()> &next)
{
    const QString failure = QStringLiteral("Не удалось записать в архив экзаменов");
    // Kept in optionals so they can be built inside guarded and still used by the steps after it.
    std::optional<SqlTransaction> transaction;
    std::optional<WriteBatch> batch;
    guarded(failure, [&] {
        checkStillTheFileOpened();
        transaction.emplace(m_db);
        batch.emplace(m_db);
    });
    // Each operation is guarded on its own. What next() throws is not rewrapped; it unwinds past
    // the uncommitted transaction, which undoes it.
    while (std::optional<ArchiveOperation> operation = next())
        guarded(failure, [&] { batch->add(std::move(*operation)); });
    guarded(failure, [&] {
        // Sealing runs before the commit, so whatever it writes joins the same transaction.
        batch->seal();
        transaction->commit();
    });
    // Refused writes are known only once sealed. They come back while the accepted writes stay
    // committed.
    return batch->refused();
}

// An open SQLite connection writes on into a file deleted or replaced meanwhile, where no
// one would ever read it again, and a file cut short would end malformed.
void ExamStore::checkStillTheFileOpened() const
{
    if (m_location.kind != ArchiveLocation::Kind::SQLite)
        return;
    struct stat file
    {
    };
    const QByteArray path = QFile::encodeName(m_location.sqliteFile);
    // Checked in order: a missing path, then a different device or inode (the path now names
    // another file), and only then the same file's contents.
    if (::stat(path.constData(), &file) != 0)
        throw AppError(QStringLiteral("файл архива удалён во время работы программы"));
    if (quint64(file.st_dev) != m_device || quint64(file.st_ino) != m_inode)
        throw AppError(QStringLiteral("файл архива заменён другим во время работы программы"));
    if (!isSqliteFile(m_location.sqliteFile)) {
        // Before throwing, the log is kept from being copied back into the damaged file when the
        // connection closes.
        keepLogOutOf(m_db, m_location.sqliteFile);
        throw AppError(QStringLiteral("файл архива усечён или испорчен во время работы программы"));
    }
}

std::optional<qint64> ExamStore::findSameExam(std::span<const ArchiveOperation> imported) const
{
    QList<const examfiles::AnswerBlock *> answers;
    for (const ArchiveOperation &operation : imported) {
        // Only the answers are compared. They are held as pointers into `imported`, which outlives
        // the query.
        if (const auto *answer = std::get_if<RecordAnswer>(&operation))
            answers << &answer->content.logged;
    }
    // The first operation must be a BeginExam; otherwise std::get throws std::bad_variant_access.
    const ExamHeader &header = std::get<BeginExam>(imported.front()).header;
    return guarded(QStringLiteral("Не удалось прочитать архив экзаменов"), [&]() -> std::optional<qint64> {
        // The examinee, log date and answer count narrow the candidates before their answers are
        // read one by one.
        QSqlQuery candidates = run(
            m_db,
            QStringLiteral("SELECT id FROM exams WHERE examinee = ? AND log_date = ? AND answers = ? ORDER BY id"),
            {header.examinee, header.logDate, answers.size()});
        while (candidates.next()) {
            const qint64 id = candidates.value(0).toLongLong();
            QSqlQuery stored = run(
                m_db,
                QStringLiteral(
                    "SELECT time_text, question, given, mark FROM answers WHERE exam_id = ? ORDER BY position"),
                {id});
            bool same = true;
            // Compared answer by answer in position order, stopping at the first difference. The
            // first candidate by id that matches throughout is returned.
            for (qsizetype i = 0; same && stored.next(); ++i) {
                const examfiles::AnswerBlock &block = *answers[i];
                same = stored.value(0).toString() == block.time && stored.value(1).toString() == block.question
                       && stored.value(2).toString() == block.answer && stored.value(3).toString() == block.mark;
            }
            if (same)
                return id;
        }
        return std::nullopt;
    });
}

bool ExamStore::holdsExamsOf(const ExamHeader &header) const
{
    return guarded(QStringLiteral("Не удалось прочитать архив экзаменов"), [&] {
        return single(m_db, QStringLiteral("SELECT 1 FROM exams WHERE examinee = ? AND log_date = ? LIMIT 1"),
                      {header.examinee, header.logDate})
            .isValid();
    });
}

ChainHead ExamStore::chainHead(const QString &host) const
{
    return guarded(QStringLiteral("Не удалось прочитать архив экзаменов"), [&] {
        QSqlQuery seat = run(m_db, QStringLiteral("SELECT exams, last_hash FROM seats WHERE host = ?"), {host});
        // A seat with no row gives zero exams and an empty hash, the start its first exam chains
        // from.
        ChainHead head{host, 0, {}};
        if (seat.next()) {
            head.exams = seat.value(0).toLongLong();
            // The hash is stored as hexadecimal text, so Latin-1 gives back its bytes.
            head.hash = seat.value(1).toString().toLatin1();
        }
        return head;
    });
}

QList<ChainHead> ExamStore::chainHeads(qint64 serial) const
{
    return guarded(QStringLiteral("Не удалось прочитать архив экзаменов"), [&] {
        // With serial 0, the join keeps each seat's last exam: the one whose seat_serial equals
        // the seat's exam count. With serial 3, each seat's third exam is listed, and seats with
        // fewer exams drop out.
        const QString sql = serial > 0
                                ? QStringLiteral("SELECT host, seat_serial, hash FROM exams WHERE seat_serial = ?"
                                                 " ORDER BY host")
                                : QStringLiteral("SELECT e.host, e.seat_serial, e.hash FROM exams e"
                                                 " JOIN seats s ON s.host = e.host AND s.exams = e.seat_serial"
                                                 " ORDER BY e.host");
        QSqlQuery query = serial > 0 ? run(m_db, sql, {serial}) : run(m_db, sql);
        QList<ChainHead> heads;
        while (query.next())
            heads.append(
                {query.value(0).toString(), query.value(1).toLongLong(), query.value(2).toString().toLatin1()});
        return heads;
    });
}

std::optional<qint64> ExamStore::findExam(const QUuid &uid) const
{
    return guarded(QStringLiteral("Не удалось прочитать архив экзаменов"), [&]() -> std::optional<qint64> {
        // Uids are stored without braces, so the lookup formats them the same way.
        const QVariant id = single(m_db, QStringLiteral("SELECT id FROM exams WHERE uid = ?"),
                                   {uid.toString(QUuid::WithoutBraces)});
        return id.isValid() ? std::optional(id.toLongLong()) : std::nullopt;
    });
}

std::optional<ExamSummary> ExamStore::lastExamOfSeat(const QString &host) const
{
    return guarded(QStringLiteral("Не удалось прочитать архив экзаменов"), [&]() -> std::optional<ExamSummary> {
        // The highest seat_serial is the latest exam in the seat's chain.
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
            // Keyset paging on (started_at, id) descending. After an exam started at t with id 42
            // come the exams started before t, or at t with an id below 42. add binds the first
            // value; the other two follow in placeholder order.
            const qint64 started = after->header.startedAt.toMSecsSinceEpoch();
            condition.add(QStringLiteral("(started_at < ? OR (started_at = ? AND id < ?))"), started);
            condition.values << started << after->id;
        }
        // The limit is bound last, after the filter's values, for the placeholder after LIMIT.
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
        // LIMIT comes before OFFSET, and the values follow that order. Offset 50 with limit 25
        // gives the 51st to 75th exams.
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
        // Uses the same condition as the lists, so the count matches the rows they page through.
        return single(m_db, u"SELECT COUNT(*) FROM exams" + condition.sql, condition.values).toLongLong();
    });
}

std::optional<ExamRecord> ExamStore::readExam(qint64 id) const
{
    return guarded(QStringLiteral("Не удалось прочитать архив экзаменов"), [&]() -> std::optional<ExamRecord> {
        // Only the record part of the stored exam is returned.
        if (std::optional<StoredExam> stored = readStoredExam(m_db, id))
            return std::move(stored->record);
        return std::nullopt;
    });
}

std::optional<ExamSummary> ExamStore::readSummary(qint64 id) const
{
    return guarded(QStringLiteral("Не удалось прочитать архив экзаменов"), [&]() -> std::optional<ExamSummary> {
        // Reads the summary columns of the exams table alone, leaving the answers unread.
        QSqlQuery query = run(m_db, u"SELECT " + kSummaryColumns + u" FROM exams WHERE id = ?", {id});
        return query.next() ? std::optional(summaryFrom(query)) : std::nullopt;
    });
}

qint64 ExamStore::writeAttempt(const AttemptRecord &attempt)
{
    return guarded(QStringLiteral("Не удалось записать в архив экзаменов"), [&] {
        // Checked before the transaction opens, as in apply.
        checkStillTheFileOpened();
        SqlTransaction transaction(m_db);
        const qint64 id = insertAttempt(m_db, attempt);
        transaction.commit();
        return id;
    });
}

QList<AttemptSummary> ExamStore::listAttempts(const ExamFilter &filter, qint64 offset, int limit) const
{
    return guarded(QStringLiteral("Не удалось прочитать архив экзаменов"),
                   [&] { return selectAttempts(m_db, filter, offset, limit); });
}

qint64 ExamStore::countAttempts(const ExamFilter &filter) const
{
    return guarded(QStringLiteral("Не удалось прочитать архив экзаменов"),
                   [&] { return detail::countAttempts(m_db, filter); });
}

std::optional<AttemptRecord> ExamStore::readAttempt(qint64 id) const
{
    return guarded(QStringLiteral("Не удалось прочитать архив экзаменов"), [&] { return selectAttempt(m_db, id); });
}

Verification ExamStore::verify(std::stop_token stop) const
{
    // The stop token goes straight to verifyChains, and only its AppError is rewrapped.
    return guarded(QStringLiteral("Не удалось прочитать архив экзаменов"), [&] { return verifyChains(m_db, stop); });
}

} // namespace aos::archive
