/*
 * Tests ExamStore and its helpers against every backend row. The tests check that exams written
 * through ExamArchive, or applied as ArchiveOperation lists, read back matching the result log,
 * and that listing filters, sorts and pages as expected. They also check that verify names each
 * exam whose stored rows were edited behind the store's back. Other tests pin down what existing
 * archives rely on: the exam hash formula, answer uids, the upgrade from schema version 3, refusal
 * of a newer schema, and the JSON text of string lists. finishedExam builds the operations of one
 * complete exam, and m_backend supplies the location and the raw SQL used for tampering.
 */
#include "archive/archiveschema.h"
#include "archive/examarchive.h"
#include "archive/examchain.h"
#include "archive/examstore.h"
#include "archive/storedexam_p.h"
#include "exam/examfiles.h"
#include "exam/resultlog.h"
#include "platform/apperror.h"
#include "platform/clockformat.h"
#include "support/bankfixture.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include "archivebackend.h"
#include "sampleexam.h"
#include "throwawaypostgres.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QTest>
#include <QThread>

using namespace aos;
using namespace aos::archive;
using aos::test::answerTo;
using aos::test::ArchiveBackend;
using aos::test::beginExam;
using aos::test::examHeader;
using aos::test::numberedRecord;
using aos::test::recordAnswer;
using aos::test::WorkingDirectory;

// Lets ExamOrder travel in a QTest data column.
Q_DECLARE_METATYPE(aos::archive::ExamOrder)

namespace {

const QString kSeat = QStringLiteral("seat-a");

// A local time on the hour; the tests pass hours 0 and 23 to put exams at the very start and near
// the end of a day.
QDateTime at(int year, int month, int day, int hour = 10)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0));
}

// A finished exam of `answers` questions, the first answered right, the rest wrong.
QList<ArchiveOperation> finishedExam(const QString &host, const QString &examinee, const QDateTime &start,
                                     int answers = 2)
{
    // A fresh uid on each call, so applying the same arguments twice stores two separate exams.
    const QUuid exam = QUuid::createUuid();
    ExamHeader header = examHeader(examinee, start);
    header.host = host;
    header.logDate = start.date().toString(u"dd.MM.yyyy");
    QList<ArchiveOperation> operations{BeginExam{exam, header}};
    for (int k = 1; k <= answers; ++k) {
        // Choice 2 is the right one for a default numberedRecord and choice 1 a wrong one, as the
        // counts in these tests bear out. Answer k is stamped k minutes after the start, and the
        // finish comes one minute after the last answer.
        ArchivedAnswer answer = answerTo(numberedRecord(k), k == 1 ? 2 : 1);
        answer.answeredAt = start.addSecs(60 * k);
        operations << RecordAnswer{exam, QUuid::createUuid(), answer};
    }
    operations << FinishExam{exam, start.addSecs(60 * (answers + 1))};
    return operations;
}

// Examinee names in list order, so that two listings can be compared by order alone.
QStringList examineesOf(const QList<ExamSummary> &exams)
{
    QStringList names;
    for (const ExamSummary &exam : exams)
        names << exam.header.examinee;
    return names;
}

} // namespace

class TestArchiveStore : public aos::test::BothArchivesTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data();
    void initTestCase();
    void init();
    void cleanup();
    void countsAsTheResultsWindowGrades_data();
    void countsAsTheResultsWindowGrades();
    void keepsListsOfAnyText_data();
    void keepsListsOfAnyText();

    void archivesWhatTheResultLogHolds();
    void keepsAnUnfinishedExamMarked();
    void findsExamsByNameDateAndSeat_data();
    void findsExamsByNameDateAndSeat();
    void pagesThroughExamsNewestFirst();
    void sortsByAColumnPageByPage_data();
    void sortsByAColumnPageByPage();
    void verificationNamesEveryEditedRecord_data();
    void verificationNamesEveryEditedRecord();
    void verificationStopsWhenAsked();
    void theHashOfAnExamStaysAsArchivesHoldIt();
    void answerIdsStayAsArchivesHoldThem();
    void writersAtOnceKeepEveryChainWhole_data();
    void writersAtOnceKeepEveryChainWhole();
    void refusesAnArchiveOfANewerVersion();
    void bringsAnArchiveOfVersion3UpToDate();
};

void TestArchiveStore::initTestCase_data()
{
    addArchiveRows();
}

void TestArchiveStore::initTestCase()
{
    startServer();
}

void TestArchiveStore::init()
{
    setUpArchive();
}

void TestArchiveStore::cleanup()
{
    tearDownArchive();
}

void TestArchiveStore::archivesWhatTheResultLogHolds()
{
    const QList<QStringList> questions{
        numberedRecord(1, "Basic_Dialog4", 4, "2 0 0"),
        numberedRecord(2, "Basic_Dialog6", 6, "5 0 0"),
        numberedRecord(3, "Basic_Dialog8", 8, "3 7 0"), // two right options
        test::questionRecord("Какой вентиль открыть?", "Picture_Dialog3", "1 0 0", {"v1.bmp", "v2.wmf", "v3.emf"}),
        numberedRecord(5, "Basic_Dialog3", 3, "1 0 0"),
    };
    const int chosen[] = {2, 1, 7, 1, 0}; // three right; none ticked at the last
    m_directory->writeLines("control.txt", test::bankLines(questions));

    // The exam as it runs: each answer logged, then archived.
    ExamArchive archive(kSeat);
    const ExamHeader header = examHeader("Петрова Анна Сергеевна");
    examfiles::startResultLog(header.examinee, header.position);
    const QUuid exam = beginExam(archive, header);
    QList<ArchivedAnswer> given;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        // Each answer is logged before it is archived, the order the running exam keeps, with the
        // current time as its time text.
        given << answerTo(questions[i], chosen[i], clockformat::currentLongTime());
        examfiles::recordAnswer(given.last().logged, 1);
        recordAnswer(archive, exam, given.last());
    }
    archive.finishExam(exam);
    QVERIFY(!archive.hasPending());

    const ExamStore store(m_backend->location());
    const ExamRecord archived = *store.readExam(*store.findExam(exam));
    // The log rebuilt from the archived header and answers must equal result.txt byte for byte,
    // and the archived counts and grade must match what resultlog reads back from that file.
    QCOMPARE(resultLogBytes(archived.summary.header, archived.answers), m_directory->read("result.txt"));
    const resultlog::Counts counted = resultlog::readReport("result.txt").counts;
    QCOMPARE(archived.summary.counts.answers, counted.answers);
    QCOMPARE(archived.summary.counts.right, 3LL);
    QCOMPARE(u" Общая оценка " + archived.summary.grade, resultlog::gradeLine(counted));
    QVERIFY(archived.summary.finished);
    QVERIFY(!archived.summary.imported);
    QCOMPARE(archived.summary.header.host, kSeat);
    QCOMPARE(archived.summary.header.staffCategory, header.staffCategory);
    QCOMPARE(archived.summary.header.ruleSet, header.ruleSet);
    QVERIFY(archived.summary.endedAt >= archived.summary.header.startedAt);
    for (qsizetype i = 0; i < given.size(); ++i) {
        QCOMPARE(archived.answers[i].options, given[i].options);
        QCOMPARE(archived.answers[i].optionContent, given[i].optionContent);
        QCOMPARE(archived.answers[i].logged.correct, given[i].logged.correct);
    }
    QVERIFY(store.verify().breaks.isEmpty());
}

void TestArchiveStore::keepsAnUnfinishedExamMarked()
{
    QUuid broken;
    {
        // The end of this scope stands for a cut-off run: run is dropped without finishExam.
        ExamArchive run(kSeat); // a run that ends (a crash, a power cut) before the exam does
        broken = beginExam(run, examHeader("Петров Пётр"));
        recordAnswer(run, broken, answerTo(numberedRecord(1), 2));
        recordAnswer(run, broken, answerTo(numberedRecord(2), 1));
    }
    ExamArchive next(kSeat);
    const QUuid later = beginExam(next, examHeader("Сидоров Сидор"));
    recordAnswer(next, later, answerTo(numberedRecord(1), 2));
    next.finishExam(later);
    // The broken-off exam continued afterwards changes an exam before the seat's last one.
    recordAnswer(next, broken, answerTo(numberedRecord(3), 2));

    const ExamStore store(m_backend->location());
    const ExamRecord unfinished = *store.readExam(*store.findExam(broken));
    // Questions 1 and 3 are answered with choice 2 and question 2 is wrong, so two of three are
    // right and the grade is 3.33. With no finish, the summary's end time is the last answer's
    // time.
    QVERIFY(!unfinished.summary.finished);
    QCOMPARE(unfinished.answers.size(), qsizetype(3));
    QCOMPARE(unfinished.summary.counts.right, 2LL);
    QCOMPARE(unfinished.summary.grade, "3.33");
    QCOMPARE(unfinished.summary.endedAt, unfinished.answers.last().answeredAt);
    QVERIFY(store.readExam(*store.findExam(later))->summary.finished);
    QVERIFY(store.verify().breaks.isEmpty());
}

void TestArchiveStore::findsExamsByNameDateAndSeat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QStringList>("examinees");

    // The exams start at 10:00 on 1 March, at 00:00 on 15 March, at 23:00 on 1 April on seat-b,
    // and at 00:00 on 2 April. The date rows therefore show that both bounds take in whole days.
    // The row with a name and a date drops the second exam, which matches the name but starts
    // after the bound.
    const QDate none;
    QTest::newRow("everyone, newest first")
        << "" << none << none << "" << QStringList{"Сидоров_50%", "Петров Пётр", "иванова Мария", "Иванов Иван"};
    QTest::newRow("a part of the name in any case")
        << "ИВАНОВ" << none << none << "" << QStringList{"иванова Мария", "Иванов Иван"};
    QTest::newRow("both days included") << "" << QDate(2026, 3, 15) << QDate(2026, 4, 1) << ""
                                        << QStringList{"Петров Пётр", "иванова Мария"};
    QTest::newRow("name and date") << "иван" << none << QDate(2026, 3, 14) << "" << QStringList{"Иванов Иван"};
    QTest::newRow("wildcards are plain characters") << "_50%" << none << none << "" << QStringList{"Сидоров_50%"};
    QTest::newRow("one seat") << "" << none << none << "seat-b" << QStringList{"Петров Пётр"};
    QTest::newRow("nobody") << "Кузнецов" << none << none << "" << QStringList{};
}

void TestArchiveStore::findsExamsByNameDateAndSeat()
{
    QFETCH(QString, name);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, host);
    QFETCH(QStringList, examinees);

    ExamStore store(m_backend->location());
    store.apply(finishedExam(kSeat, "Иванов Иван", at(2026, 3, 1)));
    store.apply(finishedExam(kSeat, "иванова Мария", at(2026, 3, 15, 0)));
    store.apply(finishedExam("seat-b", "Петров Пётр", at(2026, 4, 1, 23)));
    store.apply(finishedExam(kSeat, "Сидоров_50%", at(2026, 4, 2, 0)));

    // The three trailing filter fields stay empty. The limit of 100 is above the four exams
    // stored, so the list and the count both see every match.
    const ExamFilter filter{name, from, to, host, {}, {}, {}};
    QCOMPARE(examineesOf(store.listExams(filter, 100)), examinees);
    QCOMPARE(store.countExams(filter), qint64(examinees.size()));
}

void TestArchiveStore::pagesThroughExamsNewestFirst()
{
    ExamStore store(m_backend->location());
    // Five exams at 10:00; the two on day 2 share their start time, so paging must order them by
    // more than the start, or one could be skipped or repeated across a page edge.
    for (int day : {3, 1, 2, 2, 5}) // two on the same morning
        store.apply(finishedExam(kSeat, QStringLiteral("Экзаменуемый %1").arg(day), at(2026, 5, day)));

    const QList<ExamSummary> all = store.listExams({}, 100);
    QList<ExamSummary> paged;
    // Each page after the first continues after the last summary of the page before. Pages of 2
    // over five exams come as 2, 2 and 1, and then an empty page ends the loop.
    for (QList<ExamSummary> page = store.listExams({}, 2); !page.isEmpty();
         page = store.listExams({}, 2, &page.constLast())) {
        QVERIFY(page.size() <= 2);
        paged << page;
    }
    QCOMPARE(examineesOf(paged), examineesOf(all));
    QCOMPARE(paged.size(), qsizetype(5));
    QCOMPARE(all.first().header.startedAt, at(2026, 5, 5));
    QCOMPARE(all.last().header.startedAt, at(2026, 5, 1));
}

void TestArchiveStore::sortsByAColumnPageByPage_data()
{
    QTest::addColumn<ExamOrder>("order");
    QTest::addColumn<QStringList>("examinees");
    // Ascending by name puts Ё between Е and Ж and ignores case. The two equal names then fall
    // back to their start time in the sort's direction: the 2 May exam comes first ascending and
    // the 4 May exam first descending. By answers descending the counts run 4, 3, then the two
    // with 2 newest first, then 1.
    QTest::newRow("name, Ё beside Е, alike by start")
        << ExamOrder{ExamSortKey::Examinee, true}
        << QStringList{"Егоров Пётр", "ёлкин Иван", "Ёлкин Иван", "Жуков Олег", "Яковлев Ян"};
    QTest::newRow("name backwards") << ExamOrder{ExamSortKey::Examinee, false}
                                    << QStringList{"Яковлев Ян", "Жуков Олег", "Ёлкин Иван", "ёлкин Иван",
                                                   "Егоров Пётр"};
    QTest::newRow("most answers first, then newest")
        << ExamOrder{ExamSortKey::Answers, false}
        << QStringList{"Жуков Олег", "Ёлкин Иван", "Яковлев Ян", "ёлкин Иван", "Егоров Пётр"};
}

void TestArchiveStore::sortsByAColumnPageByPage()
{
    QFETCH(ExamOrder, order);
    QFETCH(QStringList, examinees);
    ExamStore store(m_backend->location());
    store.apply(finishedExam(kSeat, "Жуков Олег", at(2026, 5, 1), 4));
    store.apply(finishedExam(kSeat, "ёлкин Иван", at(2026, 5, 2), 2));
    store.apply(finishedExam(kSeat, "Яковлев Ян", at(2026, 5, 3), 2));
    store.apply(finishedExam("seat-b", "Ёлкин Иван", at(2026, 5, 4), 3));
    store.apply(finishedExam(kSeat, "Егоров Пётр", at(2026, 5, 5), 1));

    QCOMPARE(examineesOf(store.listExams({}, order, 0, 100)), examinees);
    QList<ExamSummary> paged;
    // Offsets 0, 2 and 4 with pages of 2 fetch the five exams as 2, 2 and 1, and together they
    // must equal the single unpaged listing.
    for (qint64 offset = 0; offset < 6; offset += 2)
        paged << store.listExams({}, order, offset, 2);
    QCOMPARE(examineesOf(paged), examinees);
    // A name filter in capitals matches both spellings that differ only in the case of Ё.
    QCOMPARE(examineesOf(store.listExams({"ЁЛКИН", {}, {}, {}, {}, {}, {}}, order, 0, 100)).size(), 2);
}

void TestArchiveStore::verificationNamesEveryEditedRecord_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("broken"); // host and seat serial of each exam reported

    // The test body stores seat-a serials 1 to 3 on 1 to 3 June and seat-b serial 1. Editing a
    // field breaks only its own exam. Removing exam 2 shows at exam 3, whose link no longer meets
    // its predecessor. Removing the last exam is still reported as serial 3. Moving an exam
    // reports the gap it leaves and the foreign serial 2 on seat-b. A rehashed edit passes its own
    // check but breaks exam 3's link.
    const QString second = QStringLiteral("(SELECT id FROM exams WHERE host = 'seat-a' AND seat_serial = 2)");
    QTest::newRow("nothing changed") << QStringList{} << QStringList{};
    QTest::newRow("an answer's text") << QStringList{u"UPDATE answers SET given = 'Ответ 1.2' WHERE exam_id = "
                                                     + second}
                                      << QStringList{"seat-a 2"};
    QTest::newRow("a grade") << QStringList{"UPDATE exams SET grade = '5.00' WHERE host = 'seat-a' AND seat_serial = 1"}
                             << QStringList{"seat-a 1"};
    QTest::newRow("an examinee")
        << QStringList{"UPDATE exams SET examinee = 'Другой' WHERE host = 'seat-a' AND seat_serial = 3"}
        << QStringList{"seat-a 3"};
    QTest::newRow("an answer removed") << QStringList{u"DELETE FROM answers WHERE position = 2 AND exam_id = " + second}
                                       << QStringList{"seat-a 2"};
    QTest::newRow("an exam removed from the middle")
        << QStringList{u"DELETE FROM answers WHERE exam_id = " + second,
                       "DELETE FROM exams WHERE host = 'seat-a' AND seat_serial = 2"}
        << QStringList{"seat-a 3"};
    QTest::newRow("the last exam removed") << QStringList{"DELETE FROM answers WHERE exam_id = (SELECT id FROM exams "
                                                          "WHERE host = 'seat-a' AND seat_serial "
                                                          "= 3)",
                                                          "DELETE FROM exams WHERE host = 'seat-a' AND seat_serial = 3"}
                                           << QStringList{"seat-a 3"};
    QTest::newRow("an exam moved to another seat")
        << QStringList{"UPDATE exams SET host = 'seat-b', seat_serial = 2 WHERE host = 'seat-a' AND seat_serial = 2"}
        << QStringList{"seat-a 3", "seat-b 2"};
    QTest::newRow("a hash made anew for the edit")
        << QStringList{u"UPDATE answers SET given = 'Ответ 1.2' WHERE exam_id = " + second, "RESEAL seat-a 2"}
        << QStringList{"seat-a 3"};
}

void TestArchiveStore::verificationNamesEveryEditedRecord()
{
    QFETCH(QStringList, edits);
    QFETCH(QStringList, broken);

    ExamStore store(m_backend->location());
    for (int day = 1; day <= 3; ++day)
        store.apply(finishedExam(kSeat, "Иванов Иван", at(2026, 6, day)));
    store.apply(finishedExam("seat-b", "Петров Пётр", at(2026, 6, 1)));

    for (const QString &edit : edits) {
        if (edit.startsWith(u"RESEAL")) {
            // Someone who knows how the hash is made, making it anew for an edited exam.
            const qint64 id = store.listExams({{}, QDate(2026, 6, 2), QDate(2026, 6, 2), kSeat, {}, {}, {}}, 1)
                                  .first()
                                  .id;
            const QVariantList values{id};
            m_backend->tamper("UPDATE exams SET hash = ? WHERE id = ?",
                              {QString::fromLatin1(archive::chain::examHash(
                                   m_backend->value("SELECT prev_hash FROM exams WHERE id = ?", values).toByteArray(),
                                   *store.readExam(id), 2)),
                               id});
        } else {
            m_backend->tamper(edit);
        }
    }

    QStringList reported;
    // One exam can yield several breaks, so each host and serial is kept once, in the order it is
    // first seen.
    for (const ChainBreak &chainBreak : store.verify().breaks) {
        const QString exam = chainBreak.host + u' ' + QString::number(chainBreak.seatSerial);
        if (!reported.contains(exam))
            reported << exam;
    }
    QCOMPARE(reported, broken);
}

void TestArchiveStore::theHashOfAnExamStaysAsArchivesHoldIt()
{
    // Every archive written so far holds hashes made this way: a change in the content's
    // layout or in the digest would have `verify` report every exam as edited.
    ExamRecord exam;
    exam.summary.id = 7;
    exam.summary.uid = QUuid(QStringLiteral("0f2c6c1e-9a0e-4f58-a2a4-2b7f1d9a5c31"));
    exam.summary.header = examHeader("Иванов Иван Иванович", at(2026, 6, 1));
    exam.summary.header.host = kSeat;
    exam.summary.finished = true;
    exam.summary.endedAt = at(2026, 6, 1, 11);
    for (int k = 1; k <= 2; ++k) {
        ArchivedAnswer answer = answerTo(numberedRecord(k), k);
        answer.answeredAt = at(2026, 6, 1).addSecs(60 * k);
        exam.answers << answer;
    }
    exam.summary.counts = countAnswers(exam.summary.header, exam.answers);
    exam.summary.grade = gradeOf(exam.summary.counts);

    // With a fixed previous hash and a fixed record, the digest is a constant. The first check
    // states the formula: SHA-256 in hex over the previous hash followed by the canonical content.
    const QByteArray previous = "5d41402abc4b2a76b9719d911017c592";
    const QByteArray hash = chain::examHash(previous, exam, 3);
    QCOMPARE(hash, QCryptographicHash::hash(QByteArray(previous + chain::canonicalContent(exam, 3)),
                                            QCryptographicHash::Sha256)
                       .toHex());
    // The constant guards the canonical layout itself, which the formula check alone would not
    // catch, since both sides use the same canonicalContent.
    QCOMPARE(hash, QByteArray("87dcce3a167c3d7e6640719ff58697f2677b489b6c53ef3c77864af972ad3b54"));
}

// The ids of answers already archived or waiting in a queue file are made again to recognise
// an answer written twice: the way they are made must not change.
void TestArchiveStore::answerIdsStayAsArchivesHoldThem()
{
    // answerUid must be a name-based version 5 uuid, with the exam uid as namespace and the answer
    // number in decimal as name. 12345678901 needs more than 32 bits, so any narrowing of the
    // number would show, and a null exam uid must still give a result.
    const QUuid exam(QStringLiteral("{6f1c2a9e-4b3d-4c8e-9a7f-2d5e8b0c1a34}"));
    for (const qsizetype number :
         {qsizetype(1), qsizetype(2), qsizetype(10), qsizetype(999'999), qsizetype(12'345'678'901)})
        QCOMPARE(answerUid(exam, number), QUuid::createUuidV5(exam, QByteArray::number(number)));
    QCOMPARE(answerUid(exam, 1).toString(QUuid::WithoutBraces), "c7b51b68-f7c2-5140-89d7-ef77cafcd846");
    QCOMPARE(answerUid(QUuid(), 7), QUuid::createUuidV5(QUuid(), QByteArray("7")));
}

void TestArchiveStore::verificationStopsWhenAsked()
{
    // The archive window closes without waiting for the check of years of exams.
    ExamStore store(m_backend->location());
    store.apply(finishedExam(kSeat, "Иванов Иван", at(2026, 6, 1)));
    // The stop is requested before verify starts, so verify reports that it stopped and that no
    // exam was checked; a call without a token checks the one stored exam.
    std::stop_source stop;
    stop.request_stop();
    const Verification stopped = store.verify(stop.get_token());
    QVERIFY(stopped.stopped);
    QCOMPARE(stopped.exams, 0);
    const Verification whole = store.verify();
    QVERIFY(!whole.stopped);
    QCOMPARE(whole.exams, 1);
}

void TestArchiveStore::writersAtOnceKeepEveryChainWhole_data()
{
    QTest::addColumn<QStringList>("seats");
    QTest::newRow("two seats") << QStringList{"seat-1", "seat-2"};
    QTest::newRow("one seat from two folders") << QStringList{"seat-1", "seat-1"};
}

void TestArchiveStore::writersAtOnceKeepEveryChainWhole()
{
    QFETCH_GLOBAL(ArchiveBackend::Kind, backend);
    if (backend == ArchiveBackend::Kind::SQLite)
        QSKIP("a SQLite archive lies in one working directory, whose exam lock lets one exam write at a time");
    QFETCH(QStringList, seats);
    // Each thread opens its own ExamStore on the shared location and applies five exams of five
    // answers one operation at a time, so the writers' operations interleave. In the row with one
    // seat twice, both threads extend the same chain.
    constexpr int kExams = 5;

    const ArchiveLocation location = m_backend->location();
    QMutex mutex;
    QStringList failures;
    std::vector<std::unique_ptr<QThread>> writers;
    for (const QString &seat : seats) {
        writers.emplace_back(QThread::create([&, seat] {
            try {
                ExamStore store(location);
                for (int exam = 0; exam < kExams; ++exam) {
                    for (const ArchiveOperation &operation : finishedExam(seat, "Иванов Иван", at(2026, 7, 1), 5))
                        store.apply(operation);
                }
            } catch (const AppError &error) {
                const QMutexLocker locker(&mutex);
                failures << error.text();
            }
        }));
    }
    for (const auto &writer : writers)
        writer->start();
    for (const auto &writer : writers)
        writer->wait();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));

    // Every exam of every writer must be stored, and the chains must verify without a break.
    const Verification verification = ExamStore(location).verify();
    QCOMPARE(verification.exams, qint64(seats.size() * kExams));
    QVERIFY(verification.breaks.isEmpty());
}

void TestArchiveStore::refusesAnArchiveOfANewerVersion()
{
    {
        // Opening the store once creates the schema that the tamper below marks as version 99.
        // Opening again must fail with an error that speaks of a newer version of the program.
        const ExamStore created(m_backend->location());
    }
    m_backend->tamper("UPDATE archive_schema SET version = 99");
    const QString failure = test::failureOf([this] { ExamStore store(m_backend->location()); });
    QVERIFY2(failure.contains(u"более новой версией программы"), qPrintable(failure));
}

// Version 3 kept every answer's id unique across the archive; version 4 checks it within its
// exam. An archive of version 3 keeps its answers and chains, and its exams go on as before.
void TestArchiveStore::bringsAnArchiveOfVersion3UpToDate()
{
    // Before the downgrade the archive holds a finished exam of three answers and an unfinished
    // one with answers 1 and 2, both given choice 1. Their ids come from answerUid, so a replay
    // yields the same ids; five answers are stored in all.
    const QUuid unfinished = QUuid::createUuid();
    const auto answer = [&unfinished](int k, int chosen) {
        ArchivedAnswer given = answerTo(numberedRecord(k), chosen);
        given.answeredAt = at(2026, 3, 3).addSecs(60 * k);
        return RecordAnswer{unfinished, answerUid(unfinished, k), given};
    };
    QList<ArchiveOperation> writes = finishedExam(kSeat, "Петрова Анна", at(2026, 3, 2), 3);
    writes << BeginExam{unfinished, examHeader("Сидоров Пётр", at(2026, 3, 3))};
    for (int k = 1; k <= 2; ++k)
        writes << answer(k, 1);
    {
        ExamStore store(m_backend->location());
        store.apply(writes);
    }
    // Turns the archive back into version 3. On PostgreSQL a unique constraint on uid is added.
    // SQLite cannot add a constraint with ALTER TABLE, so the table is built again with uid
    // UNIQUE, filled, and renamed over the old one.
    if (m_backend->kind() == ArchiveBackend::Kind::PostgreSQL) {
        m_backend->tamper("ALTER TABLE answers ADD CONSTRAINT answers_uid_key UNIQUE (uid)");
    } else {
        m_backend->tamper("CREATE TABLE answers_v3 (exam_id BIGINT NOT NULL REFERENCES exams (id),"
                          " position INTEGER NOT NULL, uid TEXT NOT NULL UNIQUE, answered_at BIGINT NOT NULL,"
                          " time_text TEXT NOT NULL, question TEXT NOT NULL, options TEXT NOT NULL,"
                          " option_content TEXT NOT NULL, given TEXT NOT NULL, correct TEXT NOT NULL,"
                          " mark TEXT NOT NULL, PRIMARY KEY (exam_id, position))");
        m_backend->tamper("INSERT INTO answers_v3 SELECT * FROM answers");
        m_backend->tamper("DROP TABLE answers");
        m_backend->tamper("ALTER TABLE answers_v3 RENAME TO answers");
    }
    m_backend->tamper("UPDATE archive_schema SET version = 3");

    // Opening the store upgrades it: the version becomes schema::kVersion and the unique index on
    // uid is gone, leaving one index on answers.
    ExamStore store(m_backend->location());
    QCOMPARE(m_backend->value("SELECT version FROM archive_schema").toInt(), schema::kVersion);
    const QString uidIndexes = m_backend->kind() == ArchiveBackend::Kind::PostgreSQL
                                   ? "SELECT count(*) FROM pg_indexes WHERE tablename = 'answers'"
                                   : "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'answers'";
    QCOMPARE(m_backend->value(uidIndexes).toInt(), 1); // the primary key's alone
    QCOMPARE(m_backend->value("SELECT count(*) FROM answers").toInt(), 5);
    // Answer 2 again, as a queue delivered twice would write it, then answer 3.
    store.apply(QList<ArchiveOperation>{answer(2, 1), answer(3, 2), FinishExam{unfinished, at(2026, 3, 3, 11)}});
    const ExamRecord continued = *store.readExam(*store.findExam(unfinished));
    QCOMPARE(continued.answers.size(), 3);
    QCOMPARE(continued.summary.counts.right, 1LL);
    QVERIFY(continued.summary.finished);
    const Verification verification = store.verify();
    QCOMPARE(verification.exams, 2LL);
    QVERIFY(verification.breaks.isEmpty());
}

void TestArchiveStore::countsAsTheResultsWindowGrades_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("mark");
    QTest::newRow("plain, right") << "Вопрос"
                                  << "Верно";
    QTest::newRow("plain, wrong") << "Вопрос"
                                  << "Ошибка";
    QTest::newRow("a mark with a blank after it") << "Вопрос"
                                                  << "Верно ";
    QTest::newRow("a question that breaks its line") << "Вопрос\r\n Оценка           Верно"
                                                     << "Ошибка";
    QTest::newRow("a question with an empty line in it") << "Вопрос\r\n\r\nещё"
                                                         << "Верно";
}

void TestArchiveStore::countsAsTheResultsWindowGrades()
{
    QFETCH(QString, question);
    QFETCH(QString, mark);
    // Each row sets the first answer's question and mark, and counting from the archived answers
    // must match counting the log text built from them. The cases include a trailing blank on the
    // mark, a question holding a line that looks like a mark line, and an empty line inside a
    // question.
    QList<ArchivedAnswer> answers{answerTo(numberedRecord(1), 2), answerTo(numberedRecord(2), 1)};
    answers[0].logged.question = question;
    answers[0].logged.mark = mark;
    const ExamHeader header = examHeader("Петрова Анна Сергеевна");
    const resultlog::Counts counted = countAnswers(header, answers);
    const resultlog::Counts graded = resultlog::countAnswers(resultLogBytes(header, answers));
    QCOMPARE(counted.answers, graded.answers);
    QCOMPARE(counted.right, graded.right);
}

void TestArchiveStore::keepsListsOfAnyText_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("Cyrillic") << QStringList{"Открыть дренаж", "Ёмкость «Б»"};
    QTest::newRow("quotes and slashes") << QStringList{"\"x\" \\ /", ""};
    QTest::newRow("control characters") << QStringList{"a\r\nb\tc\b\f", QString(QChar(1)) + QChar(0x1f)};
}

void TestArchiveStore::keepsListsOfAnyText()
{
    QFETCH(QStringList, texts);
    // encodeList must give the same text as Qt's compact JSON array, and decodeList must return
    // the list unchanged, including empty lists, empty strings and control characters.
    const QString json = detail::encodeList(texts);
    QCOMPARE(json, QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact)));
    QCOMPARE(detail::decodeList(json), texts);
}

AOS_TEST_MAIN(TestArchiveStore)
#include "tst_archivestore.moc"
