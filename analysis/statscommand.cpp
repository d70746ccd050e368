/*
 * Runs the archive's "stats" subcommand. runStats parses the options through readOutputOptions,
 * with takePart claiming the part flags. For PDF it hands off to writeReport; otherwise it builds
 * a table of strings for the chosen part and writes it as CSV or as tab-separated text, to a file
 * or to standard output. staffOverview takes no filter, so the staff part first computes the whole
 * overview as of today and then narrows it with ofFilter. Usage mistakes return 2 and success
 * returns 0; archive failures leave as AppError.
 */
#include "analysis/statscommand.h"

#include "analysis/analysisreport.h"
#include "analysis/analysistables.h"
#include "analysis/reportcharts.h"
#include "archive/archivelocation.h"
#include "archive/commandoptions.h"
#include "archive/csvexport.h"
#include "archive/examstore.h"
#include "archive/protocol.h"
#include "platform/apperror.h"
#include "platform/safefile.h"

#include <QDate>
#include <QIODevice>
#include <QTextStream>

namespace aos::analysis {
namespace {

// None means that no part flag has been seen yet. runStats returns before either switch when part
// is None, so the switches' None cases, merged with Staff, only keep every enumerator covered.
enum class Part { None, Questions, Exams, Staff };

int mistake(QTextStream &err, const QString &text)
{
    err << "aos-archive stats: " << text << "\n(aos-archive --help покажет параметры)\n";
    // Exit code 2 marks a usage mistake, as distinct from 0 for success.
    return 2;
}

// The table as text: the cells of a row after one another, a tab between them.
QString plainText(const QList<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows)
        text += row.join(u'\t') + u'\n';
    return text;
}

// The staff of the filter's category, whose names hold its name part.
QList<StaffRow> ofFilter(const QList<StaffRow> &rows, const archive::ExamFilter &filter)
{
    QList<StaffRow> kept;
    for (const StaffRow &row : rows) {
        // An empty filter field matches everything. The category must match exactly, and the name
        // is matched as a case-insensitive substring; no other field of the filter is used here.
        if ((filter.staffCategory.isEmpty() || row.staffCategory == filter.staffCategory)
            && (filter.name.isEmpty() || row.name.contains(filter.name, Qt::CaseInsensitive)))
            kept.append(row);
    }
    return kept;
}

// The analysis report's part for `part` as PDF, to the file or to standard output.
int writeReport(Part part, const archive::ArchiveLocation &location, const archive::ExamFilter &filter,
                const QString &outputFile, QTextStream &out)
{
    ReportContent content;
    content.organisation = archive::organisationName();
    content.filterText = filterDescription(filter);
    switch (part) {
    case Part::Questions: {
        const QuestionStatistics statistics = questionStatistics(location, filter);
        content.flagged = flaggedQuestions(statistics);
        content.questionChart = questionScatterImage(statistics);
        break;
    }
    case Part::Exams: {
        ExamSetFigures figures = examSetStatistics(location, filter);
        content.gradeChart = gradeHistogramImage(figures.grades);
        content.figures = std::move(figures);
        break;
    }
    case Part::Staff:
    case Part::None:
        content.staff = ofFilter(staffOverview(location, QDate::currentDate()), filter);
        break;
    }
    const QByteArray pdf = reportPdf(content);
    // With -o, the PDF replaces the file through safefile::replace; otherwise it goes as raw bytes
    // to the stream's device.
    if (!outputFile.isEmpty()) {
        safefile::replace(outputFile, pdf);
        return 0;
    }
    // The flush comes first so that any text already buffered in the stream reaches the device
    // before the PDF bytes.
    out.flush();
    // A missing device or a short write counts as a failure.
    if (!out.device() || out.device()->write(pdf) != pdf.size())
        throw AppError(QStringLiteral("aos-archive: не удалось вывести PDF в стандартный вывод"));
    return 0;
}

int runStats(const QStringList &options, QTextStream &out, QTextStream &err)
{
    Part part = Part::None;
    // Returns false for an option that is not a part flag, leaving it to readOutputOptions.
    // Repeating the same flag is accepted, but "--exams --staff" sets the mistake text while part
    // still takes the later flag.
    const auto takePart = [&part](const QString &option, QString &mistake) {
        const Part named = option == u"--questions" ? Part::Questions
                           : option == u"--exams"   ? Part::Exams
                           : option == u"--staff"   ? Part::Staff
                                                    : Part::None;
        if (named == Part::None)
            return false;
        if (part != Part::None && part != named)
            mistake = QStringLiteral("укажите что-то одно: --questions, --exams или --staff");
        part = named;
        return true;
    };
    OutputOptions read;
    if (const QString mistakeText = readOutputOptions(options, read, takePart); !mistakeText.isEmpty())
        return mistake(err, mistakeText);
    // Options that parsed but named no part are also a usage mistake.
    if (part == Part::None)
        return mistake(err, QStringLiteral("не указано, что считать (--questions, --exams или --staff)"));
    const archive::ExamFilter &filter = read.filter;

    const archive::ArchiveLocation location = archive::archiveLocation();
    // PDF output returns here, before any table is built.
    if (read.format == OutputOptions::Format::Pdf)
        return writeReport(part, location, filter, read.outputFile, out);
    QList<QStringList> table;
    switch (part) {
    case Part::Questions:
        table = questionTable(questionStatistics(location, filter));
        break;
    case Part::Exams:
        table = examSetTable(examSetStatistics(location, filter));
        break;
    case Part::Staff:
    case Part::None:
        table = staffTable(ofFilter(staffOverview(location, QDate::currentDate()), filter));
        break;
    }
    // The file gets the text as UTF-8; the stream applies its own encoding.
    const QString text = read.format == OutputOptions::Format::Csv ? archive::csvTable(table) : plainText(table);
    if (read.outputFile.isEmpty())
        out << text;
    else
        safefile::replace(read.outputFile, text.toUtf8());
    return 0;
}

} // namespace

ArchiveCommand statsCommand()
{
    // The fields are the command's name, its one-line synopsis, its help text and its handler.
    return {QStringLiteral("stats"),
            QStringLiteral("stats --questions|--exams|--staff [--csv|--pdf] [-o ФАЙЛ] [ОТБОР...]"),
            QStringLiteral(R"(  stats --questions  для каждого вопроса: сколько раз выпадал, доля верных
                   ответов (лёгкость), стандартное отклонение, различающая
                   способность и эффективность, выбор каждого варианта,
                   замечания; вопросы банков рабочей папки, не выпадавшие ни разу
  stats --exams    число экзаменов, средняя оценка, медиана, стандартное
                   отклонение, асимметрия, эксцесс, альфа Кронбаха, доля
                   и стандартная ошибка, доля сдавших
  stats --staff    персонал из списков рабочей папки и архива: последний экзамен,
                   последняя сдача, следующая проверка, состояние (отбор только
                   по --category и --name)
      --csv        вывести таблицей CSV, как export --csv; без него — текстом,
                   поля через табуляцию
      --pdf        вывести часть отчёта анализа (A4, как «Отчёт в PDF…» окна
                   анализа): с --exams показатели и распределение оценок,
                   с --questions диаграмму лёгкости и различения и вопросы
                   с замечаниями, с --staff персонал; без -o в стандартный вывод
)"),
            runStats};
}

} // namespace aos::analysis
