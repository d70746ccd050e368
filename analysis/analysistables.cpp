/*
 * Turns the analysis's figures into plain-text tables, each a list of rows with its header row
 * first, which the command line prints and exports. Numbers use a dot and a fixed number of
 * decimals, unlike the report's locale formatting, and missing figures become empty cells.
 * questionTable also gathers each question's flag reasons and option counts. examSetTable and
 * staffTable give one row per figure or per staff member.
 */
#include "analysis/analysistables.h"

#include "exam/staffcategory.h"

namespace aos::analysis {
namespace {

QString dateText(const QDate &date)
{
    // An ISO date, or an empty cell for an invalid date.
    return date.isValid() ? date.toString(u"yyyy-MM-dd") : QString();
}

// The options and how often each was chosen, the key marked: "1*: 12, 2: 3, 3: 0, 4: 1".
QString optionsText(const QuestionFigures &figures)
{
    // Options are numbered from 1 in their stored order, and the count without an answer appears
    // only when it is nonzero.
    QStringList parts;
    for (qsizetype i = 0; i < figures.options.size(); ++i) {
        const OptionFigures &option = figures.options[i];
        parts << QStringLiteral("%1%2: %3").arg(i + 1).arg(option.key ? u"*" : u"").arg(option.chosen);
    }
    if (figures.noAnswer > 0)
        parts << QStringLiteral("без ответа: %1").arg(figures.noAnswer);
    return parts.join(QStringLiteral(", "));
}

// Scans every flag for each question, so the reasons keep the order of the flags list.
QString reasonsOf(const QList<QuestionFlag> &flags, const QuestionKey &question)
{
    QStringList reasons;
    for (const QuestionFlag &flag : flags) {
        if (flag.question == question)
            reasons << flag.reason;
    }
    return reasons.join(QStringLiteral("; "));
}

} // namespace

QString percentText(double share)
{
    // 0.625 becomes «62.5».
    return QString::number(100 * share, 'f', 1);
}

QString decimalText(std::optional<double> value)
{
    return value ? QString::number(*value, 'f', 2) : QString();
}

QString reliabilityText(bool reliable)
{
    return reliable ? QString() : QStringLiteral("мало данных");
}

QList<QStringList> questionTable(const QuestionStatistics &statistics)
{
    QList<QStringList> rows{{QStringLiteral("Банк"), QStringLiteral("Вопрос"), QStringLiteral("Выпадал"),
                             QStringLiteral("Верно"), QStringLiteral("Лёгкость, %"), QStringLiteral("Ст. отклонение"),
                             QStringLiteral("Различающая способность"), QStringLiteral("Эффективность, %"),
                             QStringLiteral("Выбор вариантов (* — верный)"), QStringLiteral("Замечания"),
                             QStringLiteral("Достоверность")}};
    // Each row has eleven cells to match the header; an unset efficiency leaves its cell empty.
    for (const QuestionFigures &figures : statistics.questions) {
        rows.append({figures.question.bankFile, figures.question.text, QString::number(figures.drawn),
                     QString::number(figures.right), percentText(figures.facility),
                     decimalText(figures.standardDeviation), decimalText(figures.discrimination),
                     figures.efficiency ? percentText(*figures.efficiency) : QString(), optionsText(figures),
                     reasonsOf(statistics.flags, figures.question), reliabilityText(figures.reliable())});
    }
    // Only NeverDrawn flags get rows of their own here. Other flags show only through reasonsOf,
    // in rows of questions found in statistics.questions. A never-drawn row has literal zero
    // counts, empty figures and the flag's reason as its remark.
    for (const QuestionFlag &flag : statistics.flags) {
        if (flag.kind == FlagKind::NeverDrawn) {
            rows.append({flag.question.bankFile,
                         flag.question.text,
                         QStringLiteral("0"),
                         QStringLiteral("0"),
                         {},
                         {},
                         {},
                         {},
                         {},
                         flag.reason,
                         {}});
        }
    }
    return rows;
}

QList<QStringList> examSetTable(const ExamSetFigures &figures)
{
    // Mean and median are plain doubles left at 0 when there are no exams, so they are wrapped in
    // optional to leave their cells empty rather than print «0.00».
    return {
        {QStringLiteral("Показатель"), QStringLiteral("Значение")},
        {QStringLiteral("Экзаменов"), QString::number(figures.exams)},
        {QStringLiteral("Средняя оценка"), decimalText(figures.exams > 0 ? std::optional(figures.mean) : std::nullopt)},
        {QStringLiteral("Медиана"), decimalText(figures.exams > 0 ? std::optional(figures.median) : std::nullopt)},
        {QStringLiteral("Стандартное отклонение"), decimalText(figures.standardDeviation)},
        {QStringLiteral("Асимметрия"), decimalText(figures.skewness)},
        {QStringLiteral("Эксцесс"), decimalText(figures.kurtosis)},
        {QStringLiteral("Внутренняя согласованность (альфа Кронбаха)"), decimalText(figures.alpha)},
        {QStringLiteral("Доля ошибки"), decimalText(figures.errorRatio)},
        {QStringLiteral("Стандартная ошибка"), decimalText(figures.standardError)},
        {QStringLiteral("Сдали"), QString::number(figures.passed)},
        {QStringLiteral("Доля сдавших, %"), percentText(figures.passRate)},
        {QStringLiteral("Достоверность"), reliabilityText(figures.reliable())}};
}

QList<QStringList> staffTable(const QList<StaffRow> &rows)
{
    // The column order differs from the report's staff table: category comes first, and the last
    // pass date is added.
    QList<QStringList> table{{QStringLiteral("Категория"), QStringLiteral("Ф.И.О."),
                              QStringLiteral("Последний экзамен"), QStringLiteral("Оценка"),
                              QStringLiteral("Последняя сдача"), QStringLiteral("Следующая проверка"),
                              QStringLiteral("Состояние")}};
    for (const StaffRow &row : rows) {
        table.append({staffCategoryCaption(row.staffCategory), row.name, dateText(row.lastExam), row.lastGrade,
                      dateText(row.lastPass), dateText(row.due), statusText(row.status)});
    }
    return table;
}

} // namespace aos::analysis
