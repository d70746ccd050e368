#include "analysis/questionstatistics.h"

#include "analysis/analysisdatabase.h"
#include "analysis/bankquestions.h"
#include "archive/examfiltersql.h"
#include "archive/sqlstatement.h"
#include "exam/staffcategory.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <map>

namespace aos::analysis {
namespace {

using namespace detail;

// What the archive tells of one question: its answers counted by the option given, and by
// mark and the rest of the exam's score (the exam's right answers besides this one).
struct Tally
{
    QString ruleSet;
    QStringList correct;
    QHash<QString, qint64> given;
    std::map<qint64, std::array<qint64, 2>> byRest; // rest -> answers wrong, right
};

QString percent(double share)
{
    return QLocale(QLocale::Russian).toString(100 * share, 'f', 0) + QStringLiteral(" %");
}

QString decimal(double value)
{
    return QLocale(QLocale::Russian).toString(value, 'f', 2);
}

// The figures of one question from its tally: the mark x (0 or 1) against the rest X.
QuestionFigures figuresOf(const QuestionKey &key, const Tally &tally)
{
    QuestionFigures figures;
    figures.question = key;
    figures.ruleSet = tally.ruleSet;
    double sumRest = 0;
    double sumRestSquares = 0;
    double sumRightRest = 0;
    for (const auto &[rest, marks] : tally.byRest) {
        const qint64 answers = marks[0] + marks[1];
        figures.drawn += answers;
        figures.right += marks[1];
        sumRest += double(rest) * answers;
        sumRestSquares += double(rest) * rest * answers;
        sumRightRest += double(rest) * marks[1];
    }
    const double n = double(figures.drawn);
    if (n == 0)
        return figures;
    const double p = figures.right / n;
    figures.facility = p;
    if (n > 1) {
        figures.standardDeviation = std::sqrt(n * p * (1 - p) / (n - 1));
        const double meanRest = sumRest / n;
        // Sums of products of deviations from the means; the common 1/(n-1) cancels out.
        const double covariance = sumRightRest - figures.right * meanRest;
        const double markSquares = figures.right * (1 - p);
        const double restSquares = sumRestSquares - n * meanRest * meanRest;
        if (markSquares > 1e-12 && restSquares > 1e-9)
            figures.discrimination = covariance / std::sqrt(markSquares * restSquares);
        // The largest covariance the same marks and rests allow: the right marks paired with
        // the highest rests.
        double topRests = 0;
        qint64 left = figures.right;
        for (auto it = tally.byRest.rbegin(); it != tally.byRest.rend() && left > 0; ++it) {
            const qint64 taken = std::min(left, it->second[0] + it->second[1]);
            topRests += double(it->first) * taken;
            left -= taken;
        }
        const double largest = topRests - figures.right * meanRest;
        if (largest > 1e-9)
            figures.efficiency = covariance / largest;
    }

    const QSet<QString> keys(tally.correct.cbegin(), tally.correct.cend());
    for (const QString &option : key.options)
        figures.options.append({option, keys.contains(option), tally.given.value(option)});
    figures.noAnswer = tally.given.value(QString());
    return figures;
}

// The banks the exams of `filter` can draw from.
QStringList banksOf(const archive::ExamFilter &filter)
{
    if (!filter.bankFile.isEmpty())
        return {filter.bankFile};
    const RuleSet safety = safetyRules();
    QStringList banks;
    if (filter.ruleSet.isEmpty() || filter.ruleSet == safety.name)
        banks << safety.bankFile;
    if (filter.ruleSet.isEmpty() || filter.ruleSet == operatingRules(QLatin1StringView()).name) {
        for (const StaffCategory &category : staffCategories()) {
            if (filter.staffCategory.isEmpty() || filter.staffCategory == category.key)
                banks << operatingRules(category.key).bankFile;
        }
    }
    return banks;
}

QuestionFlag flag(FlagKind kind, const QString &reason, const QuestionFigures &figures)
{
    return {kind, reason, figures.question, {}, 0, figures.reliable()};
}

} // namespace

size_t qHash(const QuestionKey &key, size_t seed)
{
    return qHashMulti(seed, key.bankFile, key.text, key.options);
}

QString bankFileOf(const QString &ruleSet, const QString &staffCategory)
{
    const RuleSet safety = safetyRules();
    if (ruleSet == safety.name)
        return safety.bankFile;
    if (ruleSet == operatingRules(QLatin1StringView()).name && !staffCategory.isEmpty())
        return staffCategory + u".txt";
    return {}; // an exam brought in from an old log tells neither
}

QList<QuestionFlag> flagsOf(const QuestionFigures &figures)
{
    QList<QuestionFlag> flags;
    if (figures.drawn == 0)
        return flags;
    if (figures.facility < 0.10) {
        flags << flag(FlagKind::TooHard,
                      u"Слишком трудный: верно ответили " + percent(figures.facility) + u" (меньше 10 %)", figures);
    } else if (figures.facility > 0.95) {
        flags << flag(FlagKind::TooEasy,
                      u"Слишком лёгкий: верно ответили " + percent(figures.facility) + u" (больше 95 %)", figures);
    }
    if (figures.discrimination && *figures.discrimination < 0) {
        flags << flag(FlagKind::NegativeDiscrimination,
                      u"Отрицательная различающая способность " + decimal(*figures.discrimination)
                          + u": знающие отвечают на него хуже остальных",
                      figures);
    } else if (figures.discrimination && *figures.discrimination < 0.15) {
        flags << flag(FlagKind::LowDiscrimination,
                      u"Низкая различающая способность " + decimal(*figures.discrimination)
                          + u" (меньше 0,15): не отличает знающих от незнающих",
                      figures);
    }
    qint64 keyChosen = -1;
    for (const OptionFigures &option : figures.options) {
        if (option.key)
            keyChosen = std::max(keyChosen, option.chosen);
    }
    for (qsizetype i = 0; i < figures.options.size() && keyChosen >= 0; ++i) {
        const OptionFigures &option = figures.options[i];
        if (!option.key && option.chosen > keyChosen) {
            flags << flag(FlagKind::DistractorAboveKey,
                          QStringLiteral("Неверный вариант %1 выбирают чаще правильного (%2 против %3)")
                              .arg(i + 1)
                              .arg(option.chosen)
                              .arg(keyChosen),
                          figures);
        }
    }
    return flags;
}

QuestionStatistics questionStatistics(const archive::ArchiveLocation &location, const archive::ExamFilter &filter,
                                      std::stop_token stop, const Progress &progress)
{
    constexpr qint64 kSteps = 100;
    const auto report = [&](qint64 done) {
        if (progress)
            progress(done, kSteps);
    };
    report(0);
    QuestionStatistics statistics;
    const archive::ExamStore store(location, archive::OpenMode::MustExist);
    const archive::FilterSql condition = archive::filterSql(filter);
    statistics.exams = archive::single(store.database(), u"SELECT COUNT(*) FROM exams" + condition.sql,
                                       condition.values)
                           .toLongLong();

    // One grouped scan of the answers: per question, option given and rest of the score.
    // Texts are grouped byte for byte: PostgreSQL's grouping by its locale's collation costs
    // several times the scan.
    const bool postgres = archive::isPostgres(store.database());
    const QString bytewise = postgres ? QStringLiteral(" COLLATE \"C\"") : QString();
    // Room on the server to group in memory, by hash, rather than sort every answer on
    // disk; the connection is this analysis's own and ends with it.
    if (postgres)
        archive::run(store.database(), QStringLiteral("SET work_mem = '256MB'"));
    // SQLite groups by sorting: let it sort on the machine's other cores too, each sorter in
    // memory of half the archive's usual page cache, so that together they take no more.
    if (!postgres) {
        archive::run(store.database(), QStringLiteral("PRAGMA threads = %1").arg(QThread::idealThreadCount()));
        archive::run(store.database(), QStringLiteral("PRAGMA cache_size = -32768"));
    }
    QSqlQuery query = stream(store.database(),
                             u"SELECT e.rule_set, e.staff_category, a.question" + bytewise + u", a.options" + bytewise
                                 + u", a.correct, a.given" + bytewise
                                 + u", CASE WHEN a.mark = ? THEN 1 ELSE 0 END, e.right_answers, COUNT(*)"
                                   " FROM answers a JOIN exams e ON e.id = a.exam_id"
                                 + condition.sql + u" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8",
                             QVariantList{rightMark()} + condition.values);
    report(50);

    // By bank and content: the same question in exams of several categories is one.
    QHash<QuestionKey, Tally> tallies;
    QHash<QString, QStringList> decoded;
    const auto list = [&decoded](const QString &json) -> const QStringList & {
        auto found = decoded.find(json);
        if (found == decoded.end())
            found = decoded.insert(json, decodeList(json));
        return *found;
    };
    while (query.next()) {
        if (stop.stop_requested()) {
            statistics.stopped = true;
            break;
        }
        const QString ruleSet = query.value(0).toString();
        QuestionKey key{bankFileOf(ruleSet, query.value(1).toString()), query.value(2).toString(),
                        list(query.value(3).toString())};
        Tally &tally = tallies[key];
        if (tally.ruleSet.isEmpty()) {
            tally.ruleSet = ruleSet;
            tally.correct = list(query.value(4).toString());
        }
        const qint64 right = query.value(6).toLongLong();
        const qint64 answers = query.value(8).toLongLong();
        tally.given[query.value(5).toString()] += answers;
        tally.byRest[query.value(7).toLongLong() - right][right] += answers;
    }
    report(80);

    for (auto it = tallies.cbegin(); it != tallies.cend(); ++it)
        statistics.questions.append(figuresOf(it.key(), it.value()));
    std::sort(statistics.questions.begin(), statistics.questions.end(),
              [](const QuestionFigures &a, const QuestionFigures &b) {
                  return std::tie(a.question.bankFile, a.question.text)
                         < std::tie(b.question.bankFile, b.question.text);
              });

    // The banks of the working directory place each flagged question, and name those
    // never drawn.
    QHash<QuestionKey, qint64> places;
    QList<BankQuestion> banked;
    for (const QString &bank : banksOf(filter)) {
        if (stop.stop_requested())
            break;
        for (BankQuestion &question : bankQuestions(bank)) {
            places.insert(question.key, question.place);
            banked.append(std::move(question));
        }
    }
    for (const QuestionFigures &figures : std::as_const(statistics.questions))
        statistics.flags += flagsOf(figures);
    if (!statistics.stopped) {
        for (const BankQuestion &question : std::as_const(banked)) {
            if (!tallies.contains(question.key)) {
                statistics.flags.append({FlagKind::NeverDrawn,
                                         QStringLiteral("Ни разу не выпадал на экзаменах"),
                                         question.key,
                                         {},
                                         question.place,
                                         true});
            }
        }
    }
    for (QuestionFlag &flag : statistics.flags) {
        if (!flag.question.bankFile.isEmpty())
            flag.bankPath = QDir::current().absoluteFilePath(flag.question.bankFile);
        flag.place = places.value(flag.question, 0);
    }
    std::stable_sort(statistics.flags.begin(), statistics.flags.end(),
                     [](const QuestionFlag &a, const QuestionFlag &b) {
                         return std::tie(a.question.bankFile, a.place) < std::tie(b.question.bankFile, b.place);
                     });
    statistics.stopped = statistics.stopped || stop.stop_requested();
    report(kSteps);
    return statistics;
}

} // namespace aos::analysis
