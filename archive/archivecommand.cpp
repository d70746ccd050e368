/*
 * Implements the aos-archive command line. runArchiveCommand answers --help and --version before
 * anything else, rejects an unknown command, and passes pending queue entries and the registered
 * exam's log into the archive. It then dispatches to import, export, verify or a command added by
 * a layer above. Each built-in command opens an ExamStore at archiveLocation(); export and verify
 * demand that the archive already exist, while import does not. Exit codes follow one rule
 * throughout: 0 when done, 1 when a file was not imported, a chain broke or a PDF export found
 * nothing, and 2 for a usage error or any AppError reaching the top.
 */
#include "archive/archivecommand.h"

#include "archive/chainheadfile.h"
#include "archive/commandoptions.h"
#include "archive/csvexport.h"
#include "archive/examarchive.h"
#include "archive/examcatchup.h"
#include "archive/examstore.h"
#include "archive/foldercheck.h"
#include "archive/logimport.h"
#include "archive/protocol.h"
#include "platform/apperror.h"
#include "platform/programinfo.h"
#include "platform/safefile.h"

#include <QDir>
#include <QIODevice>
#include <QSysInfo>
#include <QTextDocument>
#include <QTextStream>

#include <algorithm>
#include <utility>

namespace aos {
namespace {

using namespace archive;

// The usage, with the synopsis and the list of commands of the layers above put in.
QString usageText(const QList<ArchiveCommand> &more)
{
    // The synopses and descriptions of added commands are gathered in list order. Each synopsis
    // gets the program prefix and its own line. Descriptions are pasted in as given, so they must
    // carry their own indentation and line ends.
    QString synopses;
    QString descriptions;
    for (const ArchiveCommand &command : more) {
        synopses += u"  aos-archive " + command.synopsis + u'\n';
        descriptions += command.description;
    }
    return QStringLiteral(R"(Использование:
  aos-archive import ФАЙЛ...
  aos-archive export --csv|--pdf [-o ФАЙЛ] [ОТБОР...]
  aos-archive verify [--print-head [N]]
)") + synopses
           + QStringLiteral(R"(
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
  verify           проверить цепочки хешей всех мест и назвать каждый экзамен,
                   который не проходит проверку; конец цепочки места сверяется
                   и с файлом aos-archive-head.json рабочей папки, а последний
                   экзамен папки — с её протоколом result.txt
      --print-head [N]  после проверки вывести для каждого места короткое
                   значение его последнего экзамена (или экзамена № N места),
                   чтобы записать его в бумажный протокол и сверить позже
)") + descriptions
           + QStringLiteral(R"(
ОТБОР экзаменов:
      --name ЧАСТЬ   только экзаменуемые, в Ф.И.О. которых есть эта часть
      --from ДАТА    начатые не раньше этого дня (ДД.ММ.ГГГГ или ГГГГ-ММ-ДД)
      --to ДАТА      начатые не позже этого дня
      --seat МЕСТО   только экзамены этого места (имя компьютера)
      --category КЛЮЧ  только экзамены этой категории персонала (bou, xvo2,
                     xvo3, pred, head, engineer)
      --rules ПРАВИЛА  только экзамены по этим правилам («Правил техники
                     безопасности», «Правил технической эксплуатации»)
      --bank ФАЙЛ    только экзамены по этому банку вопросов (ptb.txt, bou.txt, ...)

  --help           показать эту справку
  --version        показать версию программы

Перед любой командой в архив передаются записи, ожидающие в очереди рабочей
папки, и недостающее из протокола result.txt зарегистрированного экзамена (если
в папке не идёт экзамен).

Код выхода: 0 — выполнено; 1 — протокол не импортирован, цепочка нарушена или
для --pdf не нашлось ни одного экзамена;
2 — команда не выполнена.
)");
}

// The PDF export reads summaries in pages of this many. Each later page starts after the last
// summary of the page before it.
constexpr int kPdfPage = 500;

// Prints the message, a blank line and the usage without any added commands, then gives exit code
// 2.
int usageError(QTextStream &err, const QString &text)
{
    err << "aos-archive: " << text << "\n\n" << usageText({});
    return 2;
}

// Imports one log, and says how it went.
void importLog(ExamStore &store, const QString &file, QTextStream &out)
{
    // The header and operations of the log are read through this stream one at a time. Nothing is
    // stored until apply runs.
    ImportStream stream(file, QSysInfo::machineHostName());
    std::optional<ArchiveOperation> begun = stream.next(); // the exam begun, always first
    const QUuid exam = std::get<BeginExam>(*begun).exam;
    // A log whose exam id is already stored is reported with its archive number and skipped, so a
    // repeated import adds nothing.
    if (const std::optional<qint64> id = store.findExam(exam)) {
        out << file << ": уже в архиве, экзамен № " << *id << '\n';
        return;
    }
    // When the archive already holds exams matching this log's header, the whole log is read into
    // memory first. That way findSameExam can compare every operation before anything is written.
    if (store.holdsExamsOf(stream.header())) {
        // Perhaps the log of an exam the archive got as it ran: compared whole.
        QList<ArchiveOperation> operations{std::move(*begun)};
        while (std::optional<ArchiveOperation> operation = stream.next())
            operations << std::move(*operation);
        if (const std::optional<qint64> id = store.findSameExam(operations)) {
            out << file << ": уже в архиве, экзамен № " << *id << " (записан во время экзамена)\n";
            return;
        }
        store.apply(operations);
    } else {
        // Written while the rest of the log is read.
        store.apply([&] { return begun ? std::exchange(begun, std::nullopt) : stream.next(); });
    }
    // The exam was just applied, so finding it again by its id is expected to succeed, and the
    // result is dereferenced without a check.
    const ExamSummary summary = *store.readSummary(*store.findExam(exam));
    out << file << ": добавлен в архив, экзамен № " << summary.id << " (" << summary.header.examinee << ", ответов "
        << summary.counts.answers << ", оценка "
        << (summary.grade.isEmpty() ? QStringLiteral("не выставлена") : summary.grade) << ")\n";
}

// With no files given, this is a usage error with exit code 2.
int importLogs(const QStringList &files, QTextStream &out, QTextStream &err)
{
    if (files.isEmpty())
        return usageError(err, QStringLiteral("не указано ни одного протокола"));
    ExamStore store(archiveLocation());
    int failed = 0;
    // Each file is tried on its own: an AppError is printed and counted, and the remaining files
    // still run. For example, three files with one failing give exit code 1.
    for (const QString &file : files) {
        try {
            importLog(store, file, out);
        } catch (const AppError &error) {
            err << error.text() << '\n';
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}

int exportExams(const QStringList &options, QTextStream &out, QTextStream &err)
{
    OutputOptions read;
    if (const QString mistake = readOutputOptions(options, read); !mistake.isEmpty())
        return usageError(err, mistake);
    if (read.format == OutputOptions::Format::Unset)
        return usageError(err, QStringLiteral("не указан вид вывода (--csv или --pdf)"));

    // With MustExist, a missing SQLite archive throws AppError, which runArchiveCommand turns into
    // exit code 2.
    const ExamStore store(archiveLocation(), OpenMode::MustExist);
    if (read.format == OutputOptions::Format::Csv) {
        // The CSV text goes either to the stream or, encoded as UTF-8, to the named file through
        // safefile::replace.
        const QString table = examsCsv(store, read.filter);
        if (read.outputFile.isEmpty())
            out << table;
        else
            safefile::replace(read.outputFile, table.toUtf8());
        return 0;
    }

    QList<ExamRecord> exams;
    // Paging stops at the first empty page. An id whose full record readExam cannot give is left
    // out of the PDF.
    for (QList<ExamSummary> page = store.listExams(read.filter, kPdfPage); !page.isEmpty();
         page = store.listExams(read.filter, kPdfPage, &page.constLast())) {
        for (const ExamSummary &summary : std::as_const(page)) {
            if (std::optional<ExamRecord> exam = store.readExam(summary.id))
                exams.append(std::move(*exam));
        }
    }
    // Filters that match nothing are exit code 1 for PDF, although the CSV path returns 0 with
    // only its table.
    if (exams.isEmpty()) {
        err << "aos-archive: нет экзаменов, отвечающих условиям\n";
        return 1;
    }
    const std::unique_ptr<QTextDocument> document = protocolDocument(exams, organisationName());
    const QByteArray pdf = protocolPdf(*document);
    if (!read.outputFile.isEmpty()) {
        safefile::replace(read.outputFile, pdf);
        return 0;
    }
    // Text already buffered in the stream is flushed before the raw PDF bytes go to the same
    // device, so the two cannot interleave. A short write throws, giving exit code 2.
    out.flush();
    if (!out.device() || out.device()->write(pdf) != pdf.size())
        throw AppError(QStringLiteral("aos-archive: не удалось вывести PDF в стандартный вывод"));
    return 0;
}

int verifyArchive(const QStringList &options, QTextStream &out, QTextStream &err)
{
    bool printHead = false;
    qint64 serial = 0;
    // Only --print-head is accepted, optionally followed by a positive number. For example,
    // "--print-head 7" sets serial 7, and a bare "--print-head" leaves 0. "--print-head 0" is
    // rejected as not a number. "--print-head -3" takes -3 as the next option, which is then an
    // unknown parameter.
    for (qsizetype i = 0; i < options.size(); ++i) {
        if (options[i] != u"--print-head")
            return usageError(err, u"неизвестный параметр " + options[i]);
        printHead = true;
        if (i + 1 < options.size() && !options[i + 1].startsWith(u'-')) {
            bool number = false;
            serial = options[++i].toLongLong(&number);
            if (!number || serial <= 0)
                return usageError(err, u"не номер экзамена: " + options[i]);
        }
    }

    const ExamStore store(archiveLocation(), OpenMode::MustExist);
    Verification verification = store.verify();
    // The store's own chain check is joined by the comparison with the working folder's files.
    // Breaks from both are printed and counted together.
    verification.breaks += checkAgainstFolder(store);
    for (const ChainBreak &broken : verification.breaks) {
        out << "место " << broken.host << ", экзамен № " << broken.seatSerial << " места";
        // An archive number is printed only when the break is tied to a stored exam (examId above
        // 0).
        if (broken.examId > 0)
            out << " (№ " << broken.examId << " в архиве)";
        out << ": " << broken.reason << '\n';
    }
    out << "Проверено экзаменов: " << verification.exams << " (импортированных: " << verification.imported
        << "), нарушений цепочки: " << verification.breaks.size() << '\n';
    if (printHead) {
        // serial is 0 when no N was given.
        for (const ChainHead &head : store.chainHeads(serial))
            out << "место " << head.host << ", экзамен № " << head.exams << " места: " << shortHash(head.hash) << '\n';
    }
    return verification.breaks.isEmpty() ? 0 : 1;
}

} // namespace

int runArchiveCommand(const QStringList &arguments, QTextStream &out, QTextStream &err,
                      const QList<ArchiveCommand> &more)
{
    // --help or -h anywhere among the arguments wins, even after a command name, and the usage
    // then includes the added commands.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        out << usageText(more) << '\n' << programinfo::whereText(QDir::currentPath());
        return 0;
    }
    if (arguments.contains(QStringLiteral("--version"))) {
        out << programinfo::versionLine(u"aos-archive");
        return 0;
    }
    if (arguments.isEmpty()) {
        err << "aos-archive: не указана команда\n\n" << usageText(more);
        return 2;
    }
    const QString &command = arguments.first();
    const QStringList rest = arguments.mid(1);
    const auto added = std::find_if(more.cbegin(), more.cend(),
                                    [&](const ArchiveCommand &candidate) { return candidate.name == command; });
    // Built-in names and the added commands' names are both accepted here. Dispatch below tests
    // import and export before the added commands and verify only last. So an added command named
    // import or export never runs, while one named verify would run instead of the built-in one.
    if (command != u"import" && command != u"export" && command != u"verify" && added == more.cend()) {
        err << "aos-archive: неизвестная команда " << command << "\n\n" << usageText(more);
        return 2;
    }
    {
        // The block ends this ExamArchive's lifetime before the command opens its own store.
        ExamArchive pending;
        catchUp(pending);
    }
    // An AppError from any command becomes exit code 2. Failures of single import files are
    // handled inside importLogs and give 1 instead.
    try {
        if (command == u"import")
            return importLogs(rest, out, err);
        if (command == u"export")
            return exportExams(rest, out, err);
        if (added != more.cend())
            return added->run(rest, out, err);
        return verifyArchive(rest, out, err);
    } catch (const AppError &error) {
        err << error.text() << '\n';
        return 2;
    }
}

} // namespace aos
