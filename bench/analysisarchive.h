/*
 * Generates synthetic exams and their answers straight into the archive's tables, using one
 * prepared insert per table inside a single transaction. Each exam draws kDrawn distinct questions
 * out of kBank. The examinee's random ability and the question's index together set the chance of
 * a right answer, so higher-numbered questions are answered right more often. The generator has a
 * fixed seed, so a given exam count yields the same marks on every run, while the uids are new
 * each time. The hash columns stay empty.
 */
#pragma once

// An archive of many exams for the analysis's benchmarks: each of 20 questions drawn from a
// bank of 1,000, right more often for abler examinees and easier questions.

#include "archive/archivelocation.h"
#include "archive/examstore.h"
#include "archive/sqlstatement.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace aos::bench {

inline constexpr int kBank = 1000;
// Must not exceed kBank, or the loop that draws distinct questions never ends.
inline constexpr int kDrawn = 20;

inline QString question(int k)
{
    // The text varies only with k, so the answers to one bank question share one question text.
    return QStringLiteral("Вопрос %1: что делают при проскоке жёсткости за Na-катионитным фильтром?").arg(k);
}

inline QString options(int k)
{
    // A JSON array of four options. Option 1 is the one stored as correct for every question.
    return QStringLiteral("[\"Открыть дренаж %1\",\"Закрыть вход %1\",\"Вызвать мастера смены %1\","
                          "\"Ничего не делать %1\"]")
        .arg(k);
}

// The archive's tables filled straight, as many exams would leave them: the analysis reads
// no hash, so none is worked out.
inline void fillArchive(int exams)
{
    archive::ExamStore store(archive::archiveLocation());
    const QSqlDatabase &db = store.database();
    // The fixed seed makes the abilities, the draws and the marks repeat from run to run.
    QRandomGenerator random(20261214);
    archive::SqlTransaction transaction(db);
    QSqlQuery exam = archive::prepare(
        db, QStringLiteral("INSERT INTO exams (id, uid, host, seat_serial, examinee, examinee_key,"
                           " position, staff_category, rule_set, log_date, started_at, ended_at,"
                           " finished, imported, answers, right_answers, grade, prev_hash, hash)"
                           " VALUES (?, ?, ?, ?, ?, ?, 'аппаратчик ХВО', 'bou',"
                           " 'Правил техники безопасности', '01.03.2026', ?, ?, 1, 0, ?, ?, ?,"
                           " '', '')"));
    QSqlQuery answer = archive::prepare(
        db, QStringLiteral("INSERT INTO answers (exam_id, position, uid, answered_at, time_text,"
                           " question, options, option_content, given, correct, mark)"
                           " VALUES (?, ?, ?, ?, '10:15:00', ?, ?, 'text', ?, ?, ?)"));
    // Exams start 600,000 ms (ten minutes) apart from this point, and each ends 900,000 ms (15
    // minutes) after its start.
    const qint64 start = QDateTime(QDate(2016, 1, 1), QTime(8, 0)).toMSecsSinceEpoch();
    for (int n = 1; n <= exams; ++n) {
        const double ability = random.generateDouble();
        QList<int> drawn;
        while (drawn.size() < kDrawn) {
            const int k = int(random.bounded(kBank));
            if (!drawn.contains(k))
                drawn << k;
        }
        int right = 0;
        QList<std::pair<int, int>> chosen;
        for (const int k : std::as_const(drawn)) {
            // The chance of a right answer is ability * (0.6 + 0.4 * k / kBank). For example,
            // ability 0.5 on question 500 gives 0.5 * 0.8 = 0.4. The term 0.4 * k is a double, so
            // no integer division takes place.
            const bool ok = random.generateDouble() < ability * (0.6 + 0.4 * k / kBank);
            // A right answer stores option 1; a wrong one picks option 2, 3 or 4 evenly.
            chosen.append({k, ok ? 1 : 2 + int(random.bounded(3))});
            right += ok;
        }
        // Names repeat every 500 exams and seats cycle over four, so each examinee sits many
        // exams.
        const QString name = QStringLiteral("Работник %1").arg(n % 500);
        const qint64 at = start + qint64(n) * 600'000;
        // The grade is five times the share of right answers, rounded to hundredths. For example,
        // 15 right gives (15000 + 20) / 40 = 375, which is printed as "3.75".
        archive::runPrepared(exam,
                             {n, QUuid::createUuid().toString(QUuid::WithoutBraces),
                              QStringLiteral("seat-%1").arg(n % 4), n, name, name.toCaseFolded(), at, at + 900'000,
                              kDrawn, right, QString::number((1000 * right + kDrawn) / (2 * kDrawn) / 100.0, 'f', 2)});
        for (int p = 0; p < kDrawn; ++p) {
            // chosen follows the drawn order, so answer position p + 1 pairs with the p-th drawn
            // question.
            const auto [k, option] = chosen[p];
            // option - 1 indexes the four texts in the same order as options(k).
            const QString optionText = (QStringList{
                QStringLiteral("Открыть дренаж %1"), QStringLiteral("Закрыть вход %1"),
                QStringLiteral("Вызвать мастера смены %1"), QStringLiteral("Ничего не делать %1")})[option - 1]
                                           .arg(k);
            // Answers are stamped 30 s apart. The mark is right exactly when option 1 was given,
            // which matches the stored correct option.
            archive::runPrepared(answer,
                                 {n, p + 1, QUuid::createUuid().toString(QUuid::WithoutBraces), at + 30'000 * p,
                                  question(k), options(k), optionText, QStringLiteral("[\"Открыть дренаж %1\"]").arg(k),
                                  option == 1 ? QStringLiteral("Верно") : QStringLiteral("Ошибка")});
        }
    }
    // Every exam and answer is inserted before this single commit.
    transaction.commit();
}

} // namespace aos::bench
