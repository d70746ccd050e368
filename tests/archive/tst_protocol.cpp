/*
 * Tests the printed exam protocol. `sampleExam` builds an `ExamRecord` whose counts and grade come
 * from `countAnswers` and `gradeOf`. `protocolDocument` lays the records out, `protocolPdf`
 * renders them, and `test::pdfText` reads the text back with a form feed between pages. Setting
 * `AOS_SCREENSHOTS` also saves some of the PDFs for a person to inspect.
 */
#include "archive/protocol.h"
#include "support/bankfixture.h"
#include "support/pdftext.h"
#include "support/screenshots.h"
#include "support/testmain.h"

#include "sampleexam.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

using namespace aos;
using namespace aos::archive;
using aos::test::answerTo;
using aos::test::numberedRecord;

namespace {

const QString kOrganisation = QStringLiteral("АО «Энергия», химический цех ТЭЦ-2");

// An exam of `questions` answers, every third one wrong, started on 5 March 2026 at 9:00.
ExamRecord sampleExam(int questions, bool finished = true)
{
    ExamRecord exam;
    // Id 7 is what the protocol prints as its number, "ПРОТОКОЛ № 7".
    exam.summary.id = 7;
    exam.summary.header = test::examHeader(QStringLiteral("Ёлкина Анна Петровна"),
                                           QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    exam.summary.header.host = QStringLiteral("seat-a");
    exam.summary.header.logDate = QStringLiteral("05.03.2026");
    for (int k = 1; k <= questions; ++k)
        exam.answers << answerTo(numberedRecord(k), k % 3 == 0 ? 1 : 2);
    // With the 9:00 start this gives "09:00 – 09:42" and a duration of 42 min 30 s.
    exam.summary.endedAt = QDateTime(QDate(2026, 3, 5), QTime(9, 42, 30));
    exam.summary.finished = finished;
    // The grade is derived from these counts, so the two lines must run in this order after every
    // answer is added.
    exam.summary.counts = countAnswers(exam.summary.header, exam.answers);
    exam.summary.grade = gradeOf(exam.summary.counts);
    return exam;
}

QString pdfOf(const QList<ExamRecord> &exams, const QString &organisation = kOrganisation)
{
    const std::unique_ptr<QTextDocument> document = protocolDocument(exams, organisation);
    return test::pdfText(protocolPdf(*document));
}

// The text with runs of blanks made one, as pdftotext's layout spaces columns out.
QString simplified(const QString &text)
{
    return QString(text).replace(QRegularExpression("[ \\t]+"), " ");
}

} // namespace

class TestProtocol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printsTheExamForTheCommissionToSign();
    void keepsEveryQuestionOfALongExamAndSignsAtTheEnd();
    void saysWhenTheExamWasNotFinished();
    void startsEachExamOnAPageOfItsOwn();
    void keepsTheSignaturesOnOnePage_data();
    void keepsTheSignaturesOnOnePage();
    void tellsTheDuration_data();
    void tellsTheDuration();
};

void TestProtocol::printsTheExamForTheCommissionToSign()
{
    const QString text = simplified(pdfOf({sampleExam(3)}));
    for (const QString &part : {kOrganisation,
                                QStringLiteral("ПРОТОКОЛ № 7"),
                                QStringLiteral("проверки знаний"),
                                QStringLiteral("Ёлкина Анна Петровна"),
                                QStringLiteral("аппаратчик ХВО"),
                                QStringLiteral("БОУ"),
                                QStringLiteral("Правила техники безопасности"),
                                QStringLiteral("05.03.2026"),
                                QStringLiteral("09:00 – 09:42"),
                                QStringLiteral("42 мин 30 с"),
                                QStringLiteral("Вопрос 3"),
                                QStringLiteral("Ответ 3.1"),
                                QStringLiteral("Ответ 3.2"),
                                QStringLiteral("Ошибка"),
                                QStringLiteral("Верно"),
                                QStringLiteral("Всего ответов: 3, верных: 2"),
                                QStringLiteral("Общая оценка: 3.33"),
                                QStringLiteral("Председатель комиссии"),
                                QStringLiteral("Члены комиссии"),
                                QStringLiteral("(подпись)"),
                                QStringLiteral("(Ф.И.О.)")})
        QVERIFY2(text.contains(part), qPrintable(part + "\n---\n" + text));
    // A finished exam must carry no "not finished" note.
    QVERIFY(!text.contains("не завершён"));
}

void TestProtocol::keepsEveryQuestionOfALongExamAndSignsAtTheEnd()
{
    const std::unique_ptr<QTextDocument> document = protocolDocument({sampleExam(100)}, kOrganisation);
    const QByteArray pdf = protocolPdf(*document);
    // Kept for a person to look at, as the windows' screenshots are.
    if (const QString folder = qEnvironmentVariable("AOS_SCREENSHOTS"); !folder.isEmpty()) {
        QFile file(folder + "/protocol.pdf");
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size());
    }
    const QString text = test::pdfText(pdf);
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    // A hundred answers must overflow onto more than two pages.
    QVERIFY(pages.size() > 2);
    for (int k = 1; k <= 100; ++k)
        QVERIFY2(text.contains(QStringLiteral("Вопрос %1 ").arg(k)), qPrintable(QString::number(k)));
    // The commission's block comes after the last answer.
    QVERIFY(pages.constLast().contains("Председатель комиссии"));
    QVERIFY(simplified(text).contains("Общая оценка: 3.35"));
}

void TestProtocol::saysWhenTheExamWasNotFinished()
{
    // An empty organisation is passed, so nothing is printed above the title.
    const QString text = pdfOf({sampleExam(2, false)}, {});
    QVERIFY(text.contains("Экзамен не завершён"));
    QVERIFY(text.startsWith(QStringLiteral("ПРОТОКОЛ")) || text.trimmed().startsWith(QStringLiteral("ПРОТОКОЛ")));
}

void TestProtocol::startsEachExamOnAPageOfItsOwn()
{
    ExamRecord second = sampleExam(1);
    // The second exam's id and examinee are changed, so each page can be told apart by its
    // content.
    second.summary.id = 8;
    second.summary.header.examinee = QStringLiteral("Иванов Иван Иванович");
    const QStringList pages = pdfOf({sampleExam(1), second}).split(u'\f', Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].contains("Ёлкина") && !pages[0].contains("Иванов"));
    QVERIFY(pages[1].contains("ПРОТОКОЛ № 8") && pages[1].contains("Иванов Иван Иванович"));
    // The organisation heading is repeated on every exam's page, not only the first.
    QVERIFY(pages[1].contains(kOrganisation));
}

void TestProtocol::keepsTheSignaturesOnOnePage_data()
{
    QTest::addColumn<int>("questions");
    // Enough counts that the end of a page falls into the signatures somewhere, the
    // three-question protocol the commission met among them.
    for (const int questions : {1, 2, 3, 4, 5, 6, 8, 10, 14, 20, 30})
        QTest::addRow("%d questions", questions) << questions;
}

void TestProtocol::keepsTheSignaturesOnOnePage()
{
    QFETCH(int, questions);
    const std::unique_ptr<QTextDocument> document = protocolDocument({sampleExam(questions)}, kOrganisation);
    const QByteArray pdf = protocolPdf(*document);
    // Only the three-question protocol is saved.
    if (const QString folder = qEnvironmentVariable("AOS_SCREENSHOTS"); !folder.isEmpty() && questions == 3) {
        QFile file(folder + "/protocol-3.pdf");
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size());
    }
    const QStringList pages = test::pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
    const QString &last = pages.constLast();
    // Each part of the signature block must be on the last page and on no earlier one. So the
    // block moves to a new page as one piece.
    for (const QString part : {"Комиссия", "Председатель комиссии", "Члены комиссии", "С результатами ознакомлен(а)"})
        QVERIFY2(last.contains(part) && !pages.first(pages.size() - 1).join(u'\f').contains(part),
                 qPrintable(part + QStringLiteral(" not whole on the last page:\n") + last));
    // Moved whole, not lost or doubled: every answer is printed once.
    const QString text = pages.join(u'\f');
    for (int k = 1; k <= questions; ++k)
        QCOMPARE(text.count(QStringLiteral("Вопрос %1 ").arg(k)), 1);
}

void TestProtocol::tellsTheDuration_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    // Seconds are padded to two digits even when there are no whole minutes.
    QTest::newRow("under a minute") << 7 << "0 мин 07 с";
    QTest::newRow("minutes") << 42 * 60 + 30 << "42 мин 30 с";
    // 3959 s is 1 h 5 min 59 s; once there are hours, seconds are dropped and minutes padded.
    QTest::newRow("hours") << 3600 + 5 * 60 + 59 << "1 ч 05 мин";
    // An end before the start gives empty text instead of a negative duration.
    QTest::newRow("ended before it began") << -5 << "";
}

void TestProtocol::tellsTheDuration()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    const QDateTime start(QDate(2026, 3, 5), QTime(9, 0));
    QCOMPARE(durationText(start, start.addSecs(seconds)), text);
    // With no start time, the duration is empty as well.
    QCOMPARE(durationText({}, start), QString());
}

AOS_TEST_MAIN(TestProtocol)
#include "tst_protocol.moc"
