/*
 * Checks each seat's hash chain in the archive against itself and against the seat's own record of
 * where it ends. Exams are read sorted by host and serial. One SeatWalk per host tracks the serial
 * and hash reached so far and reports gaps, links to a changed predecessor, and content that no
 * longer hashes to its stored value. The walk then compares that end with the seat's record.
 * Records left over afterwards belong to seats with no exams in the table and are checked alone.
 */
#include "archive/chainverification_p.h"

#include "archive/examchain.h"
#include "archive/sqlstatement.h"
#include "archive/storedexam_p.h"

#include <QHash>

namespace aos::archive::detail {
namespace {

struct SeatEnd
{
    qint64 exams = 0;
    QByteArray lastHash;
};

// Where each seat says its chain ends.
QHash<QString, SeatEnd> seatEnds(const QSqlDatabase &db)
{
    QHash<QString, SeatEnd> ends;
    QSqlQuery seats = run(db, QStringLiteral("SELECT host, exams, last_hash FROM seats"));
    while (seats.next())
        ends.insert(seats.value(0).toString(), {seats.value(1).toLongLong(), seats.value(2).toString().toLatin1()});
    return ends;
}

// Walks one seat's exams in chain order.
class SeatWalk
{
public:
    SeatWalk(QString host, Verification &result)
        : m_host(std::move(host))
        , m_result(result)
    {
    }

    void check(const StoredExam &exam)
    {
        const qint64 id = exam.record.summary.id;
        // The walk starts from a default SeatEnd, serial 0 with an empty hash: a seat whose first
        // exam has serial 2 reports a missing exam № 1.
        if (exam.seatSerial != m_reached.exams + 1) {
            addBreak(exam.seatSerial, id,
                     QStringLiteral("перед ним на месте недостаёт экзаменов (ожидался № %1)").arg(m_reached.exams + 1));
        } else if (exam.previousHash != m_reached.lastHash) {
            addBreak(exam.seatSerial, id, QStringLiteral("не продолжает цепочку: предыдущий экзамен места изменён"));
        }
        // Checked apart from the link, so one exam can report both a broken link and altered
        // content.
        if (chain::examHash(exam.previousHash, exam.record, exam.seatSerial) != exam.hash)
            addBreak(exam.seatSerial, id, QStringLiteral("содержимое изменено после записи"));
        // The walk moves on to this exam even after a break, so one gap is reported once, not
        // again at every later exam.
        m_reached = {exam.seatSerial, exam.hash};
    }

    // The seat's own record of its end against the chain walked.
    void finish(const SeatEnd &recorded)
    {
        // E.g. recorded 5 and reached 3: exams 4 and 5 are gone from the end, reported at serial 4
        // with no exam id.
        if (recorded.exams > m_reached.exams) {
            addBreak(m_reached.exams + 1, 0,
                     QStringLiteral("в конце цепочки недостаёт экзаменов (записано %1, найдено %2)")
                         .arg(recorded.exams)
                         .arg(m_reached.exams));
        } else if (recorded.exams != m_reached.exams || recorded.lastHash != m_reached.lastHash) {
            addBreak(m_reached.exams, 0, QStringLiteral("конец цепочки не совпадает с записью места"));
        }
    }

private:
    void addBreak(qint64 serial, qint64 id, const QString &reason)
    {
        m_result.breaks.append({m_host, serial, id, reason});
    }

    QString m_host;
    Verification &m_result;
    SeatEnd m_reached;
};

} // namespace

Verification verifyChains(const QSqlDatabase &db, std::stop_token stop)
{
    Verification result;
    QHash<QString, SeatEnd> ends = seatEnds(db);
    std::optional<SeatWalk> walk;
    QString host;
    // take() removes the seat from ends, so the loop after the walk sees only seats with no exams
    // left in the table.
    auto finishSeat = [&] {
        if (walk)
            walk->finish(ends.take(host));
    };

    QSqlQuery exams = run(db, QStringLiteral("SELECT id, host FROM exams ORDER BY host, seat_serial, id"));
    while (exams.next()) {
        // A stop returns what was found so far, with stopped set.
        if (stop.stop_requested()) {
            result.stopped = true;
            return result;
        }
        if (!walk || exams.value(1).toString() != host) {
            finishSeat();
            host = exams.value(1).toString();
            walk.emplace(host, result);
        }
        const StoredExam exam = *readStoredExam(db, exams.value(0).toLongLong());
        walk->check(exam);
        ++result.exams;
        result.imported += exam.record.summary.imported;
    }
    finishSeat();
    // Seats whose every exam is gone.
    for (auto end = ends.cbegin(); end != ends.cend(); ++end) {
        if (end->exams > 0)
            SeatWalk(end.key(), result).finish(*end);
    }
    return result;
}

} // namespace aos::archive::detail
