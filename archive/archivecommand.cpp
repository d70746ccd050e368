#include "archive/archivecommand.h"

#include "archive/csvexport.h"
#include "archive/examstore.h"
#include "archive/logimport.h"
#include "archive/protocol.h"
#include "platform/apperror.h"
#include "platform/safefile.h"

#include <QIODevice>
#include <QSysInfo>
#include <QTextDocument>
#include <QTextStream>

namespace aos {
namespace {

using namespace archive;

const QString kUsage = QStringLiteral(R"(Использование:
  aos-archive import ФАЙЛ...
  aos-archive export --csv|--pdf [-o ФАЙЛ] [--name ЧАСТЬ] [--from ДАТА] [--to ДАТА] [--seat МЕСТО]
  aos-archive verify

Архив экзаменов хранит каждый экзамен: кто, по каким правилам, где и когда сдавал,
каждый вопрос с вариантами, данный и правильный ответы, отметку, число верных ответов
и общую оценку; экзамен, прерванный или брошенный, остаётся в архиве незавершённым.

Архив находится в файле aos-archive.sqlite рабочей папки. Если в рабочей папке есть
файл aos-archive.ini с ключами host, port, database, user, архив хранится в базе
PostgreSQL; пароль в этот файл не пишется: его берут из ~/.pgpass или переменной
PGPASSWORD. Ключ organisation того же файла — название организации в заголовке
протоколов; файл только с этим ключом оставляет архив в aos-archive.sqlite.

Каждый экзамен заверен хешем SHA-256 его содержимого и предыдущего экзамена того же
места (компьютера), так что изменённая или удалённая запись видна при проверке.

  import ФАЙЛ...   добавить в архив старые протоколы (result.txt); они отмечаются
                   как импортированные и до импорта не заверены; протокол,
                   добавленный раньше, второй раз не добавляется
  export --csv     вывести экзамены таблицей CSV (UTF-8 с меткой порядка байтов,
                   поля через «;») в стандартный вывод или в файл -o ФАЙЛ
  export --pdf     вывести протоколы экзаменов (A4, каждый с новой страницы, с местом
                   для подписей комиссии) документом PDF в стандартный вывод или
                   в файл -o ФАЙЛ
      --name ЧАСТЬ   только экзаменуемые, в Ф.И.О. которых есть эта часть
      --from ДАТА    начатые не раньше этого дня (ДД.ММ.ГГГГ или ГГГГ-ММ-ДД)
      --to ДАТА      начатые не позже этого дня
      --seat МЕСТО   только экзамены этого места (имя компьютера)
  verify           проверить цепочки хешей всех мест и назвать каждый экзамен,
                   который не проходит проверку
  --help           показать эту справку

Код выхода: 0 — выполнено; 1 — протокол не импортирован, цепочка нарушена или
для --pdf не нашлось ни одного экзамена;
2 — команда не выполнена.
)");

constexpr int kPdfPage = 500;

int usageError(QTextStream &err, const QString &text)
{
    err << "aos-archive: " << text << "\n\n" << kUsage;
    return 2;
}

QDate dateArgument(const QString &text)
{
    for (const QString &format : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        if (const QDate date = QDate::fromString(text, format); date.isValid())
            return date;
    }
    throw AppError(u"aos-archive: не дата: " + text);
}

int importLogs(const QStringList &files, QTextStream &out, QTextStream &err)
{
    if (files.isEmpty())
        return usageError(err, QStringLiteral("не указано ни одного протокола"));
    ExamStore store(archiveLocation());
    int failed = 0;
    for (const QString &file : files) {
        try {
            const QList<ArchiveOperation> operations = importOperations(file, QSysInfo::machineHostName());
            const QUuid exam = std::get<BeginExam>(operations.first()).exam;
            if (const std::optional<qint64> id = store.findExam(exam)) {
                out << file << ": уже в архиве, экзамен № " << *id << '\n';
                continue;
            }
            store.apply(operations);
            const ExamSummary summary = store.readExam(*store.findExam(exam))->summary;
            out << file << ": добавлен в архив, экзамен № " << summary.id << " (" << summary.header.examinee
                << ", ответов " << summary.counts.answers << ", оценка "
                << (summary.grade.isEmpty() ? QStringLiteral("не выставлена") : summary.grade) << ")\n";
        } catch (const AppError &error) {
            err << error.text() << '\n';
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}

int exportExams(const QStringList &options, QTextStream &out, QTextStream &err)
{
    enum class Format { None, Csv, Pdf } format = Format::None;
    QString outputFile;
    ExamFilter filter;
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString &option = options[i];
        if (option == u"--csv" || option == u"--pdf") {
            const Format chosen = option == u"--csv" ? Format::Csv : Format::Pdf;
            if (format != Format::None && format != chosen)
                return usageError(err, QStringLiteral("укажите что-то одно: --csv или --pdf"));
            format = chosen;
            continue;
        }
        const bool takesValue = option == u"-o" || option == u"--name" || option == u"--from" || option == u"--to"
                                || option == u"--seat";
        if (!takesValue)
            return usageError(err, u"неизвестный параметр " + option);
        if (i + 1 == options.size())
            return usageError(err, u"после " + option + u" не указано значение");
        const QString &value = options[++i];
        if (option == u"-o")
            outputFile = value;
        else if (option == u"--name")
            filter.name = value;
        else if (option == u"--from")
            filter.from = dateArgument(value);
        else if (option == u"--to")
            filter.to = dateArgument(value);
        else
            filter.host = value;
    }
    if (format == Format::None)
        return usageError(err, QStringLiteral("не указан вид вывода (--csv или --pdf)"));

    const ExamStore store(archiveLocation(), OpenMode::MustExist);
    if (format == Format::Csv) {
        const QString table = examsCsv(store, filter);
        if (outputFile.isEmpty())
            out << table;
        else
            safefile::replace(outputFile, table.toUtf8());
        return 0;
    }

    QList<ExamRecord> exams;
    for (QList<ExamSummary> page = store.listExams(filter, kPdfPage); !page.isEmpty();
         page = store.listExams(filter, kPdfPage, &page.constLast())) {
        for (const ExamSummary &summary : std::as_const(page)) {
            if (std::optional<ExamRecord> exam = store.readExam(summary.id))
                exams.append(std::move(*exam));
        }
    }
    if (exams.isEmpty()) {
        err << "aos-archive: нет экзаменов, отвечающих условиям\n";
        return 1;
    }
    const std::unique_ptr<QTextDocument> document = protocolDocument(exams, organisationName());
    const QByteArray pdf = protocolPdf(*document);
    if (!outputFile.isEmpty()) {
        safefile::replace(outputFile, pdf);
        return 0;
    }
    out.flush();
    if (!out.device() || out.device()->write(pdf) != pdf.size())
        throw AppError(QStringLiteral("aos-archive: не удалось вывести PDF в стандартный вывод"));
    return 0;
}

int verifyArchive(QTextStream &out)
{
    const ExamStore store(archiveLocation(), OpenMode::MustExist);
    const Verification verification = store.verify();
    for (const ChainBreak &broken : verification.breaks) {
        out << "место " << broken.host << ", экзамен № " << broken.seatSerial << " места";
        if (broken.examId > 0)
            out << " (№ " << broken.examId << " в архиве)";
        out << ": " << broken.reason << '\n';
    }
    out << "Проверено экзаменов: " << verification.exams << " (импортированных: " << verification.imported
        << "), нарушений цепочки: " << verification.breaks.size() << '\n';
    return verification.breaks.isEmpty() ? 0 : 1;
}

} // namespace

int runArchiveCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        out << kUsage;
        return 0;
    }
    if (arguments.isEmpty())
        return usageError(err, QStringLiteral("не указана команда"));
    const QString &command = arguments.first();
    const QStringList rest = arguments.mid(1);
    try {
        if (command == u"import")
            return importLogs(rest, out, err);
        if (command == u"export")
            return exportExams(rest, out, err);
        if (command == u"verify") {
            if (!rest.isEmpty())
                return usageError(err, QStringLiteral("у verify нет параметров"));
            return verifyArchive(out);
        }
    } catch (const AppError &error) {
        err << error.text() << '\n';
        return 2;
    }
    return usageError(err, u"неизвестная команда " + command);
}

} // namespace aos
