/*
 * Checks the analysis figures against values worked out by hand and against a direct
 * recomputation. Sample exams are written to the archive with addExams, then questionStatistics,
 * examSetStatistics and the staff functions read them back. Question figures come from seven
 * hand-traced safety exams plus five operating-rules exams that a category filter must keep out.
 * Flags are tested both from figures built in memory and from an archive read against a rewritten
 * bank. A seeded random run compares every figure with plain Pearson and alpha formulas, and the
 * staff tests cover due dates, status bands, archived settings, overview rows and the employee
 * card.
 */
#include "analysis/examsetstatistics.h"
#include "analysis/questionstatistics.h"
#include "analysis/staffrecords.h"
#include "analysis/staffsettings.h"
#include "archive/archivelocation.h"
#include "archive/examstore.h"
#include "bank/questionbank.h"
#include "platform/textfile.h"
#include "support/bankfixture.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include "analysisfixture.h"
#include "sampleexam.h"

#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

using namespace aos;
using namespace aos::analysis;
using aos::test::addExams;
using aos::test::marked;
using aos::test::SampleExam;
using aos::test::sampleQuestion;
using aos::test::WorkingDirectory;

namespace {

// Expected value meaning "no figure": compareOptional then requires an empty optional. This also
// makes the 0/0 results of the recomputation expect none.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
const QString kOperating = QStringLiteral("Правил технической эксплуатации");

// Any category other than bou gets the operating rules' rule set, so set exams differ from the
// safety exams in both category and rule set.
SampleExam exam(const QList<std::pair<QString, int>> &marks, const QString &category = QStringLiteral("bou"))
{
    SampleExam sample;
    sample.staffCategory = category;
    if (category != u"bou")
        sample.ruleSet = kOperating;
    sample.answers = marked(marks);
    return sample;
}

// Seven exams on the safety rules whose figures are worked out by hand below. B is left
// unanswered once; E is drawn once; F always right; G always wrong, by the same option.
QList<SampleExam> handExams()
{
    QList<SampleExam> exams{exam({{"A", 1}, {"B", 1}, {"C", 0}}),
                            exam({{"A", 1}, {"B", 0}, {"C", 0}}),
                            exam({{"A", 0}, {"B", 0}, {"D", 1}}),
                            exam({{"A", 1}, {"C", 1}, {"D", 1}}),
                            exam({{"A", 0}, {"B", 1}, {"D", 0}, {"E", 1}}),
                            exam({{"F", 1}, {"G", 0}}),
                            exam({{"F", 1}, {"G", 0}})};
    // The third exam's second answer is B. Setting its option to 0 leaves B unanswered there: it
    // still counts as drawn and not right, and optionCounts sees one no-answer.
    exams[2].answers[1].second = 0;
    return exams;
}

// Five exams of two questions on the operating rules of "xvo2", for the set's figures.
QList<SampleExam> setExams()
{
    return {exam({{"P", 1}, {"Q", 1}}, QStringLiteral("xvo2")), exam({{"P", 1}, {"Q", 0}}, QStringLiteral("xvo2")),
            exam({{"P", 0}, {"Q", 1}}, QStringLiteral("xvo2")), exam({{"P", 0}, {"Q", 0}}, QStringLiteral("xvo2")),
            exam({{"P", 1}, {"Q", 1}}, QStringLiteral("xvo2"))};
}

// Matches on the full text that sampleQuestion gives a name, and returns null when no entry has
// that text.
const QuestionFigures *findQuestion(const QuestionStatistics &statistics, const QString &name)
{
    for (const QuestionFigures &figures : statistics.questions) {
        if (figures.question.text == u"Вопрос " + name)
            return &figures;
    }
    return nullptr;
}

// A NaN expectation demands an empty optional. Otherwise the value must be present and within
// 1e-6, which absorbs rounding in the square roots and ratios.
void compareOptional(const std::optional<double> &actual, double expected, const char *what)
{
    if (std::isnan(expected)) {
        QVERIFY2(!actual, qPrintable(QStringLiteral("%1: %2, expected none").arg(what).arg(actual.value_or(0))));
        return;
    }
    QVERIFY2(actual, qPrintable(QStringLiteral("%1: none, expected %2").arg(what).arg(expected)));
    QVERIFY2(std::abs(*actual - expected) < 1e-6,
             qPrintable(QStringLiteral("%1: %2, expected %3").arg(what).arg(*actual).arg(expected)));
}

// Keeps the flags of one question in list order, so comparing the result also checks the order in
// which flags come out.
QList<FlagKind> kindsOf(const QList<QuestionFlag> &flags, const QString &text)
{
    QList<FlagKind> kinds;
    for (const QuestionFlag &flag : flags) {
        if (flag.question.text == text)
            kinds << flag.kind;
    }
    return kinds;
}

// The straightforward Pearson correlation and its largest value for the same marginals,
// from every answer held in memory.
struct Pairs
{
    std::vector<double> marks;
    std::vector<double> rests;
};

// Plain average, used here only on non-empty vectors.
double mean(const std::vector<double> &values)
{
    double sum = 0;
    for (const double value : values)
        sum += value;
    return sum / double(values.size());
}

// Sample covariance with n - 1 in the denominator, as the expected standard deviations assume: B's
// marks 1 0 0 1 give a variance of 1/3, the square of its expected sd.
double covariance(const std::vector<double> &a, const std::vector<double> &b)
{
    const double meanA = mean(a);
    const double meanB = mean(b);
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += (a[i] - meanA) * (b[i] - meanB);
    return sum / double(a.size() - 1);
}

} // namespace

// Registered so these types can be QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(aos::analysis::FlagKind)
Q_DECLARE_METATYPE(aos::archive::ExamFilter)
Q_DECLARE_METATYPE(aos::analysis::StaffStatus)

class TestAnalysisFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void questionFigures_data();
    void questionFigures();
    void optionCounts();
    void flagsOfFigures_data();
    void flagsOfFigures();
    void flagsOfArchive();
    void placesInTheShippedBank();
    void setFigures();
    void filters_data();
    void filters();
    void againstStraightforwardComputation();

    void dueDates_data();
    void dueDates();
    void status_data();
    void status();
    void settingsKeptInArchive();
    void staffOverview();
    void employeeCard();

private:
    // Created in init and dropped in cleanup, which QtTest runs around every test function, so
    // each test gets its own directory.
    std::unique_ptr<WorkingDirectory> m_directory;
};

void TestAnalysisFigures::init()
{
    m_directory = std::make_unique<WorkingDirectory>();
}

void TestAnalysisFigures::cleanup()
{
    m_directory.reset();
}

void TestAnalysisFigures::questionFigures_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<qint64>("drawn");
    QTest::addColumn<qint64>("right");
    QTest::addColumn<double>("sd");
    QTest::addColumn<double>("discrimination");
    QTest::addColumn<double>("efficiency");

    // Marks x against the rest of the exam's score X, over the exams that drew the question.
    // A: x 1 1 0 1 0, X 1 0 1 2 2: cov -0.6, sums of squares 1.2 and 2.8; best pairing 5 - 3.6.
    QTest::newRow("mixed, negative") << "A" << 5LL << 3LL << std::sqrt(0.3) << -0.6 / std::sqrt(1.2 * 2.8)
                                     << -0.6 / 1.4;
    // B: every rest 1: no correlation to speak of.
    QTest::newRow("rest constant") << "B" << 4LL << 2LL << std::sqrt(1.0 / 3) << kNone << kNone;
    // C: x 0 0 1, X 2 1 2 (a tie at the top): cov 1/3 over sqrt(2/3 * 2/3); the best pairing 2 - 5/3.
    QTest::newRow("ties, positive") << "C" << 3LL << 1LL << std::sqrt(1.0 / 3) << 0.5 << 1.0;
    // D: x 1 1 0, X 0 2 2: cov -2/3 over sqrt(2/3 * 8/3); best pairing 4 - 8/3.
    QTest::newRow("ties, negative") << "D" << 3LL << 2LL << std::sqrt(1.0 / 3) << -0.5 << -0.5;
    // E is drawn once, and F and G have marks that never vary, so their sd is 0 and neither
    // correlation exists.
    QTest::newRow("drawn once") << "E" << 1LL << 1LL << 0.0 << kNone << kNone;
    QTest::newRow("every answer right") << "F" << 2LL << 2LL << 0.0 << kNone << kNone;
    QTest::newRow("every answer wrong") << "G" << 2LL << 0LL << 0.0 << kNone << kNone;
}

void TestAnalysisFigures::questionFigures()
{
    QFETCH(QString, question);
    QFETCH(qint64, drawn);
    QFETCH(qint64, right);
    QFETCH(double, sd);
    QFETCH(double, discrimination);
    QFETCH(double, efficiency);

    // The set exams go in too, so the bou filter must leave 7 of the 12 exams and only questions A
    // to G.
    addExams(archive::archiveLocation(), handExams() + setExams());
    archive::ExamFilter bou;
    bou.staffCategory = QStringLiteral("bou");
    const QuestionStatistics statistics = questionStatistics(archive::archiveLocation(), bou);
    QCOMPARE(statistics.exams, 7);
    QCOMPARE(statistics.questions.size(), 7);
    const QuestionFigures *figures = findQuestion(statistics, question);
    QVERIFY(figures);
    QCOMPARE(figures->question.bankFile, QStringLiteral("ptb.txt"));
    QCOMPARE(figures->drawn, drawn);
    QCOMPARE(figures->right, right);
    // Facility is the share of right answers: for A, 3 of 5 gives 0.6.
    QCOMPARE(figures->facility, double(right) / double(drawn));
    QVERIFY(std::abs(figures->standardDeviation - sd) < 1e-9);
    compareOptional(figures->discrimination, discrimination, "discrimination");
    compareOptional(figures->efficiency, efficiency, "efficiency");
    // A handful of answers per question must not count as reliable, whatever the figures are.
    QVERIFY(!figures->reliable());
}

void TestAnalysisFigures::optionCounts()
{
    addExams(archive::archiveLocation(), handExams());
    const QuestionStatistics statistics = questionStatistics(archive::archiveLocation(), {});
    // B was drawn four times: option 1 twice (exams one and five), option 2 once (exam two) and no
    // option in exam three.
    const QuestionFigures *b = findQuestion(statistics, QStringLiteral("B"));
    QVERIFY(b);
    QCOMPARE(b->options.size(), 4);
    QCOMPARE(b->options[0].text, QStringLiteral("B: ответ 1"));
    QVERIFY(b->options[0].key);
    QVERIFY(!b->options[1].key);
    QCOMPARE(b->options[0].chosen, 2);
    QCOMPARE(b->options[1].chosen, 1);
    QCOMPARE(b->options[2].chosen, 0);
    QCOMPARE(b->noAnswer, 1);
}

void TestAnalysisFigures::flagsOfFigures_data()
{
    QTest::addColumn<double>("facility");
    QTest::addColumn<double>("discrimination");
    QTest::addColumn<qint64>("keyChosen");
    QTest::addColumn<qint64>("wrongChosen");
    QTest::addColumn<QList<FlagKind>>("kinds");

    // Bounds checked here: facility below 0.10 is too hard and above 0.95 too easy, with both
    // bounds themselves sound. Discrimination below 0.15 is low, and below 0 it is negative
    // instead of low. A wrong option is flagged only when it is chosen strictly more often than
    // the key.
    QTest::newRow("sound") << 0.5 << 0.4 << 10LL << 5LL << QList<FlagKind>{};
    QTest::newRow("facility just under 10 %") << 0.099 << 0.4 << 10LL << 5LL << QList{FlagKind::TooHard};
    QTest::newRow("facility 10 %") << 0.10 << 0.4 << 10LL << 5LL << QList<FlagKind>{};
    QTest::newRow("facility 95 %") << 0.95 << 0.4 << 10LL << 5LL << QList<FlagKind>{};
    QTest::newRow("facility over 95 %") << 0.951 << 0.4 << 10LL << 5LL << QList{FlagKind::TooEasy};
    QTest::newRow("discrimination 0.15") << 0.5 << 0.15 << 10LL << 5LL << QList<FlagKind>{};
    QTest::newRow("discrimination under 0.15") << 0.5 << 0.149 << 10LL << 5LL << QList{FlagKind::LowDiscrimination};
    QTest::newRow("discrimination 0") << 0.5 << 0.0 << 10LL << 5LL << QList{FlagKind::LowDiscrimination};
    QTest::newRow("negative") << 0.5 << -0.01 << 10LL << 5LL << QList{FlagKind::NegativeDiscrimination};
    QTest::newRow("distractor as often as key") << 0.5 << 0.4 << 10LL << 10LL << QList<FlagKind>{};
    QTest::newRow("distractor above key") << 0.5 << 0.4 << 10LL << 11LL << QList{FlagKind::DistractorAboveKey};
    // When several flags apply they come in this order: difficulty, then discrimination, then
    // distractor.
    QTest::newRow("all at once") << 0.05 << -0.3 << 1LL << 19LL
                                 << QList{FlagKind::TooHard, FlagKind::NegativeDiscrimination,
                                          FlagKind::DistractorAboveKey};
}

void TestAnalysisFigures::flagsOfFigures()
{
    QFETCH(double, facility);
    QFETCH(double, discrimination);
    QFETCH(qint64, keyChosen);
    QFETCH(qint64, wrongChosen);
    QFETCH(QList<FlagKind>, kinds);

    QuestionFigures figures;
    figures.question = {
        QStringLiteral("ptb.txt"), QStringLiteral("Вопрос"), {QStringLiteral("a"), QStringLiteral("b")}};
    // With forty drawings, every flag from these figures must carry a reason and be marked
    // reliable.
    figures.drawn = 40;
    figures.facility = facility;
    figures.discrimination = discrimination;
    figures.options = {{QStringLiteral("a"), true, keyChosen}, {QStringLiteral("b"), false, wrongChosen}};
    const QList<QuestionFlag> flags = flagsOf(figures);
    QList<FlagKind> actual;
    for (const QuestionFlag &flag : flags) {
        actual << flag.kind;
        QVERIFY(!flag.reason.isEmpty());
        QVERIFY(flag.reliable);
    }
    QCOMPARE(actual, kinds);
}

void TestAnalysisFigures::flagsOfArchive()
{
    // The bank as it now stands: H was never drawn, A moved to the end since the exams.
    m_directory->writeLines(
        QStringLiteral("ptb.txt"),
        test::bankLines({sampleQuestion("B"), sampleQuestion("C"), sampleQuestion("D"), sampleQuestion("E"),
                         sampleQuestion("F"), sampleQuestion("G"), sampleQuestion("H"), sampleQuestion("A")}));
    addExams(archive::archiveLocation(), handExams());
    const QuestionStatistics statistics = questionStatistics(archive::archiveLocation(), {});
    const QList<QuestionFlag> &flags = statistics.flags;
    // Traced from the hand exams. A and D have r below 0. C's option 2 was chosen twice against
    // the key once. E and F are always right. G is never right and its option 2 was chosen twice.
    // B has facility 0.5 and no discrimination, so it gets no flag.
    QCOMPARE(kindsOf(flags, "Вопрос A"), QList{FlagKind::NegativeDiscrimination});
    QCOMPARE(kindsOf(flags, "Вопрос B"), QList<FlagKind>{});
    QCOMPARE(kindsOf(flags, "Вопрос C"), QList{FlagKind::DistractorAboveKey});
    QCOMPARE(kindsOf(flags, "Вопрос D"), QList{FlagKind::NegativeDiscrimination});
    QCOMPARE(kindsOf(flags, "Вопрос E"), QList{FlagKind::TooEasy});
    QCOMPARE(kindsOf(flags, "Вопрос F"), QList{FlagKind::TooEasy});
    QCOMPARE(kindsOf(flags, "Вопрос G"), (QList{FlagKind::TooHard, FlagKind::DistractorAboveKey}));
    QCOMPARE(kindsOf(flags, "Вопрос H"), QList{FlagKind::NeverDrawn});

    // Each opens the editor at its place in the bank as it is now.
    const QString bankPath = m_directory->path() + u"/ptb.txt";
    for (const QuestionFlag &flag : flags) {
        QCOMPARE(flag.bankPath, bankPath);
        // Places count from 1 in the rewritten bank, so each question's letter position in
        // BCDEFGHA plus one is where it now sits; A is at 8.
        const qint64 expected = QStringLiteral("BCDEFGHA").indexOf(flag.question.text.back()) + 1;
        QCOMPARE(flag.place, expected);
        // Figures from so few exams make every flag unreliable except never drawn, which rests on
        // no sample.
        QCOMPARE(flag.reliable, flag.kind == FlagKind::NeverDrawn);
    }
    // B has no flags, so the index is 0 and this checks the reason of the first flag.
    QCOMPARE(flags[kindsOf(flags, "Вопрос B").size()].reason.isEmpty(), false);
    const auto tooHard = std::find_if(flags.cbegin(), flags.cend(),
                                      [](const QuestionFlag &flag) { return flag.kind == FlagKind::TooHard; });
    // G's facility is 0, shown as a whole percent against the 10 % bound.
    QCOMPARE(tooHard->reason, QStringLiteral("Слишком трудный: верно ответили 0 % (меньше 10 %)"));
}

void TestAnalysisFigures::placesInTheShippedBank()
{
    // The safety rules' bank as shipped (code page 1251, CR LF), two of its questions drawn.
    QVERIFY(QFile::copy(QStringLiteral(AOS_DATA_DIR "/ptb.txt"), QStringLiteral("ptb.txt")));
    TextReader reader(QStringLiteral("ptb.txt"));
    // The bank's first line holds its question count, and records of kRecordLines lines each
    // follow it.
    const qint64 count = reader.readLine().toLongLong();
    QList<QStringList> records;
    while (records.size() < 3) {
        QStringList record;
        for (int line = 0; line < QuestionBank::kRecordLines; ++line)
            record << reader.readLine();
        records << record;
    }
    QList<archive::ArchiveOperation> operations;
    const QUuid id = QUuid::createUuid();
    operations << archive::BeginExam{id,
                                     {"Иванов", "аппаратчик", "bou", "Правил техники безопасности", "seat-a",
                                      QDateTime(QDate(2026, 3, 2), QTime(9, 0)), "02.03.2026"}};
    // Each tuple is answer number, record index and ticked option: record 2 is answered first,
    // record 0 second, and record 1 is never drawn.
    for (const auto &[number, record, chosen] : {std::tuple{1, 2, 1}, std::tuple{2, 0, 2}}) {
        archive::ArchivedAnswer answer = test::answerTo(records[record], chosen);
        answer.answeredAt = QDateTime(QDate(2026, 3, 2), QTime(9, number));
        operations << archive::RecordAnswer{id, archive::answerUid(id, number), answer};
    }
    archive::ExamStore(archive::archiveLocation()).apply(operations);

    const QuestionStatistics statistics = questionStatistics(archive::archiveLocation(), {});
    QCOMPARE(statistics.questions.size(), 2);
    qint64 neverDrawn = 0;
    QHash<QString, qint64> places;
    for (const QuestionFlag &flag : statistics.flags) {
        neverDrawn += flag.kind == FlagKind::NeverDrawn;
        places.insert(flag.question.text, flag.place);
    }
    // Every shipped question except the two drawn ones is flagged as never drawn.
    QCOMPARE(neverDrawn, count - 2);
    // Places follow the records' order in the file, not the answer order: record 0 sits at 1 and
    // record 2 at 3.
    QCOMPARE(places.value(records[0][0]), 1);
    QCOMPARE(places.value(records[2][0]), 3);
}

void TestAnalysisFigures::setFigures()
{
    addExams(archive::archiveLocation(), handExams() + setExams());
    archive::ExamFilter xvo2;
    xvo2.staffCategory = QStringLiteral("xvo2");
    const ExamSetFigures figures = examSetStatistics(archive::archiveLocation(), xvo2);
    // Grades 5, 2.5, 2.5, 0, 5; right answers 2 1 1 0 2; places 1 and 2 each right 3 of 5.
    QCOMPARE(figures.exams, 5);
    // Grades come back sorted ascending, so the median of five is the middle one, 2.5.
    QCOMPARE(figures.grades, (QList<double>{0, 2.5, 2.5, 5, 5}));
    QCOMPARE(figures.mean, 3.0);
    QCOMPARE(figures.median, 2.5);
    QVERIFY(std::abs(figures.standardDeviation - std::sqrt(17.5 / 4)) < 1e-9);
    // Third and fourth moments 11.25/5 and 113.125/5 about the mean, with the small-sample
    // corrections.
    compareOptional(figures.skewness, 25 * -2.25 / 12 / std::pow(4.375, 1.5), "skewness");
    compareOptional(figures.kurtosis, 25 * (6 * 22.625 - 3 * 4 * 3.5 * 3.5) / 24 / (4.375 * 4.375), "kurtosis");
    // Places' variances 0.3 each against the score variance 0.7.
    compareOptional(figures.alpha, 2 * (1 - 0.6 / 0.7), "alpha");
    compareOptional(figures.errorRatio, std::sqrt(1 - 2 * (1 - 0.6 / 0.7)), "error ratio");
    // The standard error is the error ratio sqrt(1 - alpha) times the grade sd sqrt(4.375).
    compareOptional(figures.standardError, std::sqrt(1 - 2 * (1 - 0.6 / 0.7)) * std::sqrt(17.5 / 4), "standard error");
    QCOMPARE(figures.passed, 2); // 3.50 by default
    QCOMPARE(figures.passRate, 0.4);
    QVERIFY(!figures.reliable());

    // A set with one exam has a mean and nothing to spread.
    archive::ExamFilter one;
    one.staffCategory = QStringLiteral("xvo2");
    // The cutoff lies before every sample, so nothing passes the filter. The result has no exams,
    // no optional figures and a pass rate of 0.
    one.to = QDate(2000, 1, 1);
    const ExamSetFigures none = examSetStatistics(archive::archiveLocation(), one);
    QCOMPARE(none.exams, 0);
    QVERIFY(!none.alpha && !none.skewness && !none.kurtosis);
    QCOMPARE(none.passRate, 0.0);
}

void TestAnalysisFigures::filters_data()
{
    QTest::addColumn<archive::ExamFilter>("filter");
    QTest::addColumn<qint64>("exams");
    QTest::addColumn<QStringList>("questions");

    const QStringList handQuestions{"A", "B", "C", "D", "E", "F", "G"};
    archive::ExamFilter filter;
    // With no criterion set, all 12 exams and all nine questions are counted, the safety letters
    // before P and Q.
    QTest::newRow("everything") << filter << 12LL << handQuestions + QStringList{"P", "Q"};
    filter.bankFile = QStringLiteral("xvo2.txt");
    QTest::newRow("bank") << filter << 5LL << QStringList{"P", "Q"};
    filter = {};
    filter.ruleSet = QStringLiteral("Правил техники безопасности");
    QTest::newRow("rule set") << filter << 7LL << handQuestions;
    filter = {};
    filter.host = QStringLiteral("seat-b");
    QTest::newRow("seat") << filter << 1LL << QStringList{"P", "Q"};
    filter = {};
    // Matches Петров Пётр although the case differs and only part of the name is given.
    filter.name = QStringLiteral("ПЕТР");
    QTest::newRow("name") << filter << 1LL << QStringList{"P", "Q"};
    filter = {};
    // Only the moved last exam starts on 3 March.
    filter.from = QDate(2026, 3, 3);
    QTest::newRow("days") << filter << 1LL << QStringList{"P", "Q"};
}

void TestAnalysisFigures::filters()
{
    QFETCH(archive::ExamFilter, filter);
    QFETCH(qint64, exams);
    QFETCH(QStringList, questions);

    // The last set exam gets another seat, examinee and day, so the seat, name and day rows each
    // pick out exactly that exam.
    QList<SampleExam> samples = handExams() + setExams();
    samples.last().host = QStringLiteral("seat-b");
    samples.last().examinee = QStringLiteral("Петров Пётр");
    samples.last().start = samples.last().start.addDays(1);
    addExams(archive::archiveLocation(), samples);
    const QuestionStatistics statistics = questionStatistics(archive::archiveLocation(), filter);
    QCOMPARE(statistics.exams, exams);
    QStringList names;
    for (const QuestionFigures &figures : statistics.questions)
        names << figures.question.text.mid(QStringLiteral("Вопрос ").size());
    QCOMPARE(names, questions);
    QCOMPARE(examSetStatistics(archive::archiveLocation(), filter).exams, exams);
}

void TestAnalysisFigures::againstStraightforwardComputation()
{
    // 80 exams of 8 questions from a bank of 20, each examinee of their own ability.
    QRandomGenerator random(20260314);
    QList<SampleExam> samples;
    std::map<QString, Pairs> pairs;
    std::vector<std::vector<double>> places(8);
    std::vector<double> scores;
    std::vector<double> grades;
    for (int e = 0; e < 80; ++e) {
        const double ability = random.generateDouble();
        QList<std::pair<QString, int>> marks;
        QStringList drawn;
        while (drawn.size() < 8) {
            // Eight distinct names from 0 to 19, drawing again whenever a name repeats.
            const QString name = QString::number(random.bounded(20));
            if (!drawn.contains(name))
                drawn << name;
        }
        int total = 0;
        for (const QString &name : drawn) {
            // A right answer has a chance of ability times 0.5 up to 0.975, rising with the
            // question number. This makes marks follow the rest of the score, so discrimination
            // has something to measure.
            const int mark = random.generateDouble() < ability * (0.5 + name.toInt() / 40.0) ? 1 : 0;
            marks.append({name, mark});
            total += mark;
        }
        for (qsizetype k = 0; k < marks.size(); ++k) {
            pairs[marks[k].first].marks.push_back(marks[k].second);
            // The rest leaves out the question's own mark, as in the hand traces.
            pairs[marks[k].first].rests.push_back(total - marks[k].second);
            // places[k] collects the marks at position k of each exam; alpha is computed over
            // these.
            places[k].push_back(marks[k].second);
        }
        scores.push_back(total);
        // The grade is on the 0 to 5 scale, rounded to hundredths: 5 right of 8 gives 3.125,
        // stored as 3.13.
        grades.push_back(std::round(5.0 * total / 8 * 100) / 100);
        samples << exam(marks);
    }
    addExams(archive::archiveLocation(), samples);
    const QuestionStatistics statistics = questionStatistics(archive::archiveLocation(), {});
    QCOMPARE(statistics.questions.size(), qsizetype(pairs.size()));
    for (const auto &[name, question] : pairs) {
        const QuestionFigures *figures = findQuestion(statistics, name);
        QVERIFY(figures);
        QCOMPARE(figures->drawn, qint64(question.marks.size()));
        QVERIFY(std::abs(figures->facility - mean(question.marks)) < 1e-9);
        const double markVariance = covariance(question.marks, question.marks);
        const double restVariance = covariance(question.rests, question.rests);
        QVERIFY(std::abs(figures->standardDeviation - std::sqrt(markVariance)) < 1e-9);
        const double cov = covariance(question.marks, question.rests);
        compareOptional(figures->discrimination, cov / std::sqrt(markVariance * restVariance), "discrimination");
        // Sorting both lists pairs low with low and high with high, which gives the largest
        // covariance these marginals allow; efficiency is the observed covariance over it. When a
        // question's marks never vary, both quotients are 0/0 and the figure must be absent.
        std::vector<double> sortedMarks = question.marks;
        std::vector<double> sortedRests = question.rests;
        std::sort(sortedMarks.begin(), sortedMarks.end());
        std::sort(sortedRests.begin(), sortedRests.end());
        compareOptional(figures->efficiency, cov / covariance(sortedMarks, sortedRests), "efficiency");
    }

    const ExamSetFigures set = examSetStatistics(archive::archiveLocation(), {});
    QCOMPARE(set.exams, 80);
    QVERIFY(std::abs(set.mean - mean(grades)) < 1e-9);
    QVERIFY(std::abs(set.standardDeviation - std::sqrt(covariance(grades, grades))) < 1e-9);
    std::sort(grades.begin(), grades.end());
    // With 80 grades, the median is the mean of the 40th and 41st.
    QCOMPARE(set.median, (grades[39] + grades[40]) / 2);
    double placeVariances = 0;
    for (const std::vector<double> &place : places)
        placeVariances += covariance(place, place);
    // Alpha over 8 places is 8/7 times one minus the summed place variances over the score
    // variance.
    compareOptional(set.alpha, 8.0 / 7 * (1 - placeVariances / covariance(scores, scores)), "alpha");
    // Eighty exams must count as reliable, unlike the five in setFigures.
    QVERIFY(set.reliable());
}

void TestAnalysisFigures::dueDates_data()
{
    QTest::addColumn<QDate>("lastPass");
    QTest::addColumn<int>("months");
    QTest::addColumn<QDate>("due");

    // The due date adds whole months to the last pass and falls back to the month's last day when
    // that day does not exist. No pass gives no date.
    QTest::newRow("a year") << QDate(2025, 6, 10) << 12 << QDate(2026, 6, 10);
    QTest::newRow("across the new year") << QDate(2025, 12, 15) << 1 << QDate(2026, 1, 15);
    QTest::newRow("31 January + 1 month") << QDate(2026, 1, 31) << 1 << QDate(2026, 2, 28);
    QTest::newRow("31 January + 1 month, leap") << QDate(2024, 1, 31) << 1 << QDate(2024, 2, 29);
    QTest::newRow("29 February + 12 months") << QDate(2024, 2, 29) << 12 << QDate(2025, 2, 28);
    QTest::newRow("29 February + 48 months") << QDate(2024, 2, 29) << 48 << QDate(2028, 2, 29);
    QTest::newRow("never passed") << QDate() << 12 << QDate();
}

void TestAnalysisFigures::dueDates()
{
    QFETCH(QDate, lastPass);
    QFETCH(int, months);
    QFETCH(QDate, due);
    QCOMPARE(dueDate(lastPass, months), due);
}

void TestAnalysisFigures::status_data()
{
    QTest::addColumn<QDate>("lastExam");
    QTest::addColumn<QDate>("due");
    QTest::addColumn<StaffStatus>("status");

    // Today is fixed at 1 March 2026. A due date before today is overdue, today up to 30 days
    // ahead is due soon, and later is passed. An exam without a pass counts as overdue, and no
    // exam at all as never examined.
    const QDate today(2026, 3, 1);
    QTest::newRow("never examined") << QDate() << QDate() << StaffStatus::NeverExamined;
    QTest::newRow("examined, never passed") << QDate(2026, 2, 1) << QDate() << StaffStatus::Overdue;
    QTest::newRow("due yesterday") << QDate(2025, 2, 28) << today.addDays(-1) << StaffStatus::Overdue;
    QTest::newRow("due today") << QDate(2025, 3, 1) << today << StaffStatus::DueSoon;
    QTest::newRow("due in 30 days") << QDate(2025, 3, 31) << today.addDays(30) << StaffStatus::DueSoon;
    QTest::newRow("due in 31 days") << QDate(2025, 4, 1) << today.addDays(31) << StaffStatus::Passed;
}

void TestAnalysisFigures::status()
{
    QFETCH(QDate, lastExam);
    QFETCH(QDate, due);
    QFETCH(StaffStatus, status);
    QCOMPARE(statusOf(lastExam, due, QDate(2026, 3, 1)), status);
}

void TestAnalysisFigures::settingsKeptInArchive()
{
    addExams(archive::archiveLocation(), {});
    // The folder's pass mark is the default until the instructor sets one in the archive.
    m_directory->writeLines(QStringLiteral("aos-results.ini"), {"[General]", "pass_mark=4"});
    QList<StaffSettings> settings = readStaffSettings(archive::archiveLocation());
    // There is one row per staff category, six in all. Pass marks are kept in hundredths of a
    // grade, so the folder's 4 reads as 400, with 12 months.
    QCOMPARE(settings.size(), 6);
    QCOMPARE(settingsOf(settings, "bou"), (StaffSettings{"bou", 400, 12}));

    writeStaffSettings(archive::archiveLocation(), {"xvo3", 375, 6});
    // A second write for the same category replaces the first instead of adding a row.
    writeStaffSettings(archive::archiveLocation(), {"xvo3", 425, 24});
    settings = readStaffSettings(archive::archiveLocation());
    QCOMPARE(settingsOf(settings, "xvo3"), (StaffSettings{"xvo3", 425, 24}));
    QCOMPARE(settingsOf(settings, "bou"), (StaffSettings{"bou", 400, 12}));

    // A pass mark above 500 or an interval of 0 months is refused with an error, and the refused
    // writes leave bou as it was.
    QVERIFY(!test::failureOf([] { writeStaffSettings(archive::archiveLocation(), {"bou", 501, 12}); }).isEmpty());
    QVERIFY(!test::failureOf([] { writeStaffSettings(archive::archiveLocation(), {"bou", 350, 0}); }).isEmpty());
    QCOMPARE(settingsOf(readStaffSettings(archive::archiveLocation()), "bou"), (StaffSettings{"bou", 400, 12}));
}

namespace {

// Two questions: A is always right and B is right only on a pass, so a pass grades 5.00 and a
// failure 2.50.
SampleExam staffExam(const QString &name, const QDate &day, bool pass, const QString &category = "bou")
{
    SampleExam sample = exam({{"A", 1}, {"B", pass ? 1 : 0}}, category);
    sample.examinee = name;
    sample.start = QDateTime(day, QTime(9, 0));
    return sample;
}

// Five staff of three lines each, followed by three empty lines.
void writeStaffList(const WorkingDirectory &directory)
{
    QStringList lines;
    for (const char *name :
         {"Петров Пётр Петрович", "Сидоров Сидор", "Иванов Иван Иванович", "Кузнецов Кузьма", "Смирнов Семён"})
        lines << name << "аппаратчик ХВО"
              << "5";
    lines << ""
          << ""
          << "";
    directory.writeLines(QStringLiteral("bou_surname.txt"), lines);
}

} // namespace

void TestAnalysisFigures::staffOverview()
{
    writeStaffList(*m_directory);
    // Today is 1 March 2026 with 12-month intervals. Сидоров's pass of 10 January 2025 fell due on
    // 10 January 2026, and Иванов's of 20 March 2025 falls due in 19 days. Смирнов only failed and
    // Петров sat nothing. Rows follow the list's order, Орлов, who is not on the list, comes after
    // it, and the xvo2 exam gives Сидоров a separate row.
    addExams(archive::archiveLocation(),
             {staffExam("Сидоров Сидор", {2025, 1, 10}, true), staffExam("Иванов Иван Иванович", {2025, 3, 20}, true),
              staffExam("иванов иван иванович", {2025, 9, 1}, false), staffExam("Кузнецов Кузьма", {2026, 2, 1}, true),
              staffExam("Смирнов Семён", {2026, 2, 2}, false), staffExam("Орлов Олег", {2026, 2, 3}, true),
              staffExam("Сидоров Сидор", {2026, 1, 5}, true, "xvo2")});
    const QList<StaffRow> rows = aos::analysis::staffOverview(archive::archiveLocation(), QDate(2026, 3, 1));

    QStringList seen;
    for (const StaffRow &row : rows)
        seen << row.staffCategory + u' ' + row.name + u' ' + statusText(row.status);
    QCOMPARE(seen,
             (QStringList{"bou Петров Пётр Петрович не проверялся", "bou Сидоров Сидор просрочена проверка",
                          "bou Иванов Иван Иванович проверка в ближайшие 30 дней", "bou Кузнецов Кузьма сдал",
                          "bou Смирнов Семён просрочена проверка", "bou Орлов Олег сдал", "xvo2 Сидоров Сидор сдал"}));
    // The lower-case exam is merged into Иванов's row. His last exam is that failure with grade
    // 2.50, while the due date still counts from the earlier pass, and history is oldest first.
    const StaffRow &ivanov = rows[2];
    QCOMPARE(ivanov.lastExam, QDate(2025, 9, 1));
    QCOMPARE(ivanov.lastGrade, QStringLiteral("2.50"));
    QCOMPARE(ivanov.lastPass, QDate(2025, 3, 20));
    QCOMPARE(ivanov.due, QDate(2026, 3, 20));
    QCOMPARE(ivanov.history.size(), 2);
    QCOMPARE(ivanov.history.first(), (std::pair{QDate(2025, 3, 20), 5.0}));

    // A longer interval and a higher pass mark, set for every seat in the archive.
    writeStaffSettings(archive::archiveLocation(), {"bou", 500, 24});
    QList<StaffRow> later = aos::analysis::staffOverview(archive::archiveLocation(), QDate(2026, 3, 1));
    // With 24 months, Сидоров's pass falls due on 10 January 2027 and counts as passed again; a
    // 5.00 grade still meets the mark of 500.
    QCOMPARE(later[1].due, QDate(2027, 1, 10));
    QCOMPARE(statusText(later[1].status), QStringLiteral("сдал"));

    // Sorting by due date puts rows without a date first.
    sortStaff(later, StaffSortKey::Due);
    QCOMPARE(later.first().due, QDate());
    QVERIFY(std::is_sorted(later.cbegin(), later.cend(), [](const StaffRow &a, const StaffRow &b) {
        return a.due.toJulianDay() < b.due.toJulianDay();
    }));
    // Descending by name, Смирнов Семён comes first.
    sortStaff(later, StaffSortKey::Name, false);
    QCOMPARE(later.first().name, QStringLiteral("Смирнов Семён"));
}

void TestAnalysisFigures::employeeCard()
{
    writeStaffList(*m_directory);
    addExams(archive::archiveLocation(), {staffExam("Иванов Иван Иванович", {2025, 3, 20}, true),
                                          staffExam("ИВАНОВ ИВАН ИВАНОВИЧ", {2025, 9, 1}, false),
                                          staffExam("Иванов Иван Иванович", {2025, 10, 1}, true, "xvo3"),
                                          staffExam("Сидоров Сидор", {2025, 1, 10}, true)});
    // The name matches despite the surrounding spaces and different case, while Сидоров's exam is
    // left out.
    const EmployeeCard card = aos::analysis::employeeCard(archive::archiveLocation(), " иванов иван иванович ");
    QCOMPARE(card.name, QStringLiteral("Иванов Иван Иванович"));
    QCOMPARE(card.exams.size(), 3);
    // Exams run newest first: the xvo3 pass, then the 2.50 failure, then the first pass.
    QCOMPARE(card.exams[0].startedAt.date(), QDate(2025, 10, 1));
    QCOMPARE(card.exams[1].grade, QStringLiteral("2.50"));
    QVERIFY(!card.exams[1].passed);
    QVERIFY(card.exams[2].passed);
    QCOMPARE(card.topics.size(), 2);
    // Topic order is not fixed here, so bou is picked by category. Its two exams give 4 answers, 3
    // of them right.
    const TopicFigures &safety = card.topics[0].staffCategory == u"bou" ? card.topics[0] : card.topics[1];
    QCOMPARE(safety.answers, 4);
    QCOMPARE(safety.right, 3);
    QCOMPARE(safety.share, 0.75);
    // There is one due per category with a pass, bou first, each 12 months after that category's
    // last pass.
    QCOMPARE(card.dues.size(), 2);
    QCOMPARE(card.dues[0].staffCategory, QStringLiteral("bou"));
    QCOMPARE(card.dues[0].lastPass, QDate(2025, 3, 20));
    QCOMPARE(card.dues[0].due, QDate(2026, 3, 20));
    QCOMPARE(card.dues[1].staffCategory, QStringLiteral("xvo3"));
    QCOMPARE(card.dues[1].due, QDate(2026, 10, 1));
}

AOS_TEST_MAIN(TestAnalysisFigures)

#include "tst_analysisfigures.moc"
