#include "archive/logimport.h"

#include "exam/resultlog.h"
#include "platform/apperror.h"
#include "platform/sha256.h"
#include "platform/textfile.h"

#include <QFileInfo>
#include <QLocale>

namespace aos::archive {
namespace {

// Ids of imports are name-based (version 5) in a namespace of their own.
const QUuid kImportNamespace(QStringLiteral("5a0b7d8e-3c1f-4e62-9b57-0d2a6f4c8e11"));
constexpr qsizetype kContinuationIndent = 18;

QString after(const QString &line, QStringView prefix)
{
    return line.startsWith(prefix) ? line.mid(prefix.size()) : line;
}

bool isContinuation(const QString &line)
{
    return line.size() >= kContinuationIndent && line.first(kContinuationIndent).count(u' ') == kContinuationIndent;
}

QDate dateFrom(const QString &text)
{
    const QLocale locale;
    for (const QString &format : {locale.dateFormat(QLocale::ShortFormat), QStringLiteral("dd.MM.yyyy")}) {
        QDate date = locale.toDate(text.trimmed(), format);
        if (date.isValid())
            return date.year() < 1950 ? date.addYears(100) : date; // two-digit years
    }
    return {};
}

QTime timeFrom(const QString &text)
{
    // The log's own form, "H:mm:ss", read directly: the general parser costs more than the
    // rest of an answer's import.
    const QStringView time = QStringView(text).trimmed();
    if (time.size() >= 7 && time.size() <= 8 && time[time.size() - 3] == u':' && time[time.size() - 6] == u':') {
        bool hoursRead = false, minutesRead = false, secondsRead = false;
        const int hours = time.first(time.size() - 6).toInt(&hoursRead);
        const int minutes = time.sliced(time.size() - 5, 2).toInt(&minutesRead);
        const int seconds = time.last(2).toInt(&secondsRead);
        if (hoursRead && minutesRead && secondsRead && QTime::isValid(hours, minutes, seconds))
            return QTime(hours, minutes, seconds);
    }
    for (const char *format : {"H:mm:ss", "h:mm:ss AP", "h:mm:ss ap"}) {
        if (const QTime time = QTime::fromString(text.trimmed(), QLatin1StringView(format)); time.isValid())
            return time;
    }
    return QTime(0, 0);
}

// The answer blocks, walked as the results window walks them.
struct ParsedLog
{
    ExamHeader header;
    QList<ArchivedAnswer> answers;
    bool endsWhole = true;
};

ParsedLog parse(TextReader reader, const QString &fileName)
{
    ParsedLog log;
    const QString dateLine = reader.readLine();
    const QStringView dateCaption = kLogDatePrefix.chopped(2); // the blanks after it may vary
    if (!dateLine.startsWith(dateCaption))
        throw AppError(fileName + u": это не протокол экзамена (нет строки «Дата сдачи»)");
    log.header.logDate = dateLine.mid(dateCaption.size()).trimmed();
    log.header.examinee = reader.readLine();
    log.header.position = reader.readLine();

    while (!reader.atEnd()) {
        const QString first = reader.readLine();
        if (first.isEmpty())
            break;
        examfiles::AnswerBlock block;
        block.time = after(first, u" Время ");
        block.question = after(reader.readLine(), u" Вопрос ");
        block.answer = after(reader.readLine(), u" Ответ был сделан ");
        block.correct << after(reader.readLine(), u" Правильный ответ ");
        QString line = reader.readLine();
        for (; isContinuation(line); line = reader.readLine())
            block.correct << line.mid(kContinuationIndent);
        block.mark = after(line, u" Оценка           ");
        log.endsWhole = reader.readLine() == QString(40, u'=');
        log.answers.append({block, {}, SlotContent::OptionText, {}});
    }
    return log;
}

} // namespace

QList<ArchiveOperation> importOperations(const QString &fileName, const QString &host)
{
    const TextReader reader(fileName);
    ParsedLog log = parse(reader, fileName);
    const resultlog::Counts parsed = countAnswers(log.header, log.answers);
    const resultlog::Counts counted = resultlog::countAnswers(reader.content());
    if (parsed.answers != counted.answers || parsed.right != counted.right)
        throw AppError(fileName + u": ответы протокола не удаётся разобрать так, как их считает окно результатов");

    const QDate date = dateFrom(log.header.logDate);
    const QDate day = date.isValid() ? date : QFileInfo(fileName).lastModified().date();
    // The day's start looked up in the time zone once; each answer's time is counted from it,
    // since a time zone lookup an answer would cost more than the rest of the import.
    const QDateTime midnight = QDateTime(day, QTime(0, 0)).toUTC();
    const auto atTime = [&midnight](const QString &text) {
        return midnight.addSecs(QTime(0, 0).secsTo(timeFrom(text)));
    };
    log.header.host = host;
    log.header.startedAt = log.answers.isEmpty() ? midnight : atTime(log.answers.first().logged.time);

    const QUuid exam = QUuid::createUuidV5(kImportNamespace, Sha256::hash(reader.content()));
    QList<ArchiveOperation> operations{BeginExam{exam, log.header, true}};
    operations.reserve(log.answers.size() + 2);
    QDateTime last = log.header.startedAt;
    for (qsizetype i = 0; i < log.answers.size(); ++i) {
        ArchivedAnswer &answer = log.answers[i];
        answer.answeredAt = last = atTime(answer.logged.time);
        operations << RecordAnswer{exam, answerUid(exam, i + 1), std::move(answer)};
    }
    if (log.endsWhole)
        operations << FinishExam{exam, last};
    return operations;
}

} // namespace aos::archive
