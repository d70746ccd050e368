/*
 * Builds the printed analysis report as HTML in a QTextDocument and turns it into an A4 PDF. Small
 * helpers render escaped cells, header rows, the figure table, the flagged-question table and the
 * staff table. reportDocument stitches them under a title, registers the charts as document
 * resources and starts every part after the first on a new page. figureLines and figureText give
 * the figures' captions and values with a Russian decimal comma, and the window uses them too.
 * flaggedQuestions merges the question figures and the flags into one row per flagged question.
 */
#include "analysis/analysisreport.h"

#include "archive/printeddocument.h"
#include "archive/protocol.h"
#include "exam/staffcategory.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

namespace aos::analysis {
namespace {

// Screen pixels per inch, the unit that chart widths are given in; reportPdf converts the writer's
// text width into it.
constexpr qreal kScreenDpi = 96;
const QString kNone = QStringLiteral("—");

// Only the text is escaped, not the attributes, so the attributes must already be valid HTML; an
// empty attribute string adds no stray space before the bracket.
QString cell(const QString &text, const QString &attributes = {})
{
    return QStringLiteral("<td") + (attributes.isEmpty() ? QString() : u' ' + attributes) + u'>' + text.toHtmlEscaped()
           + QStringLiteral("</td>");
}

QString headerRow(const QStringList &captions)
{
    QString html = QStringLiteral("<thead><tr>");
    for (const QString &caption : captions)
        html += QStringLiteral("<th bgcolor=\"#e0e0e0\">") + caption.toHtmlEscaped() + QStringLiteral("</th>");
    return html + QStringLiteral("</tr></thead>");
}

QString tableStart()
{
    return QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">");
}

// Registers the image under a chart: URL so the img tag can name it, and keeps its aspect ratio:
// an 800×400 image at width 600 gets height 300. The image needs a nonzero width, and
// reportDocument passes only non-null images.
QString chartImage(QTextDocument &document, const QString &name, const QImage &image, qreal width)
{
    const QUrl url(QStringLiteral("chart:") + name);
    document.addResource(QTextDocument::ImageResource, url, image);
    const qreal height = width * image.height() / image.width();
    return QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
        .arg(url.toString())
        .arg(int(width))
        .arg(int(height));
}

// A narrower table of caption and value pairs. A note follows it when fewer exams than
// kReliableCount were counted.
QString figuresHtml(const ExamSetFigures &figures)
{
    QString html = QStringLiteral("<table width=\"70%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">");
    for (const FigureLine &line : figureLines(figures))
        html += QStringLiteral("<tr>") + cell(line.caption) + cell(line.value, QStringLiteral("align=\"right\""))
                + QStringLiteral("</tr>");
    html += QStringLiteral("</table>");
    if (!figures.reliable()) {
        html += QStringLiteral("<p><i>Мало данных: экзаменов меньше %1, показатели ещё ненадёжны.</i></p>")
                    .arg(kReliableCount);
    }
    return html;
}

QString flaggedHtml(const QList<FlaggedQuestion> &questions)
{
    // Facility shows a dash for a question never drawn, because its figures then hold only the
    // key.
    if (questions.isEmpty())
        return QStringLiteral("<p>Вопросов с замечаниями нет.</p>");
    QString html = tableStart()
                   + headerRow({QStringLiteral("Банк"), QStringLiteral("Вопрос"), QStringLiteral("Выпадал"),
                                QStringLiteral("Лёгкость"), QStringLiteral("Различение"), QStringLiteral("Замечание")});
    const QString right = QStringLiteral("align=\"right\"");
    for (const FlaggedQuestion &question : questions) {
        const QuestionFigures &figures = question.figures;
        html += QStringLiteral("<tr>") + cell(figures.question.bankFile) + cell(figures.question.text)
                + cell(QString::number(figures.drawn), right)
                + cell(figures.drawn > 0 ? figureText(figures.facility) : kNone, right)
                + cell(figureText(figures.discrimination), right) + cell(question.reasons.join(QStringLiteral("; ")))
                + QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString staffHtml(const QList<StaffRow> &staff)
{
    if (staff.isEmpty())
        return QStringLiteral("<p>Списков персонала и проверенных нет.</p>");
    // Invalid dates show as a dash, and so does an empty grade.
    const auto day = [](const QDate &date) {
        return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : kNone;
    };
    QString html = tableStart()
                   + headerRow({QStringLiteral("Ф.И.О."), QStringLiteral("Категория"), QStringLiteral("Состояние"),
                                QStringLiteral("Последняя проверка"), QStringLiteral("Оценка"),
                                QStringLiteral("Следующая до")});
    for (const StaffRow &row : staff) {
        html += QStringLiteral("<tr>") + cell(row.name) + cell(staffCategoryCaption(row.staffCategory))
                + cell(statusText(row.status)) + cell(day(row.lastExam))
                + cell(row.lastGrade.isEmpty() ? kNone : row.lastGrade) + cell(day(row.due)) + QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

} // namespace

QString figureText(double value, int decimals)
{
    // Russian locale gives a decimal comma: 0.734 with two decimals becomes «0,73».
    return QLocale(QLocale::Russian).toString(value, 'f', decimals);
}

QString figureText(const std::optional<double> &value, int decimals)
{
    return value ? figureText(*value, decimals) : kNone;
}

QList<FigureLine> figureLines(const ExamSetFigures &figures)
{
    // The pass rate is shown as a whole percentage, so 0.8 becomes «80 %». The mean, median and
    // deviation are plain doubles and always print; optional figures that are none print as a
    // dash.
    const QString passPercent = QLocale(QLocale::Russian).toString(figures.passRate * 100, 'f', 0)
                                + QStringLiteral(" %");
    // Alpha and its kin come after the rest: until then they are being worked out.
    const auto consistency = [&figures](const std::optional<double> &value) {
        return figures.consistencyRead ? figureText(value) : QStringLiteral("…");
    };
    return {
        {QStringLiteral("Экзаменов"), QString::number(figures.exams)},
        {QStringLiteral("Средняя оценка"), figureText(figures.mean)},
        {QStringLiteral("Медиана"), figureText(figures.median)},
        {QStringLiteral("Стандартное отклонение"), figureText(figures.standardDeviation)},
        {QStringLiteral("Асимметрия"), figureText(figures.skewness)},
        {QStringLiteral("Эксцесс"), figureText(figures.kurtosis)},
        {QStringLiteral("Надёжность (альфа Кронбаха)"), consistency(figures.alpha)},
        {QStringLiteral("Доля ошибки"), consistency(figures.errorRatio)},
        {QStringLiteral("Стандартная ошибка"), consistency(figures.standardError)},
        {QStringLiteral("Сдали"),
         QStringLiteral("%1 из %2 (%3)").arg(figures.passed).arg(figures.exams).arg(passPercent)},
    };
}

QString filterDescription(const archive::ExamFilter &filter)
{
    // Each criterion that is set adds one part, in this fixed order, and the parts are joined with
    // commas; the rule set name goes in with no label.
    QStringList parts;
    if (!filter.name.isEmpty())
        parts << QStringLiteral("Ф.И.О. содержит «%1»").arg(filter.name);
    if (filter.from.isValid())
        parts << QStringLiteral("с ") + filter.from.toString(QStringLiteral("dd.MM.yyyy"));
    if (filter.to.isValid())
        parts << QStringLiteral("по ") + filter.to.toString(QStringLiteral("dd.MM.yyyy"));
    if (!filter.host.isEmpty())
        parts << QStringLiteral("место ") + filter.host;
    if (!filter.staffCategory.isEmpty())
        parts << QStringLiteral("категория ") + staffCategoryCaption(filter.staffCategory);
    if (!filter.ruleSet.isEmpty())
        parts << filter.ruleSet;
    if (!filter.bankFile.isEmpty())
        parts << QStringLiteral("банк ") + filter.bankFile;
    return parts.isEmpty() ? QStringLiteral("все в архиве") : parts.join(QStringLiteral(", "));
}

// Indexes each drawn question's row by its key, then adds every flag's reason to its row. A flag
// whose question is not in statistics.questions gets a key-only row appended. Rows left without
// reasons are dropped last, so the rest keep their order; a question with two flags keeps both
// reasons.
QList<FlaggedQuestion> flaggedQuestions(const QuestionStatistics &statistics)
{
    // As the window lists them: the questions drawn first, then those no exam drew.
    QList<FlaggedQuestion> flagged;
    QHash<QuestionKey, qsizetype> rowOf;
    for (const QuestionFigures &figures : statistics.questions) {
        rowOf.insert(figures.question, flagged.size());
        flagged.append({figures, {}});
    }
    for (const QuestionFlag &flag : statistics.flags) {
        auto found = rowOf.constFind(flag.question);
        if (found == rowOf.constEnd()) {
            QuestionFigures figures;
            figures.question = flag.question;
            // insert returns the new entry, so found then points at the row appended just below.
            found = rowOf.insert(flag.question, flagged.size());
            flagged.append({figures, {}});
        }
        flagged[*found].reasons << flag.reason;
    }
    flagged.removeIf([](const FlaggedQuestion &question) { return question.reasons.isEmpty(); });
    return flagged;
}

std::unique_ptr<QTextDocument> reportDocument(const ReportContent &content, qreal chartWidth)
{
    // The charts are registered as resources on this same document before its HTML is set, so
    // their chart: URLs resolve when it is laid out.
    std::unique_ptr<QTextDocument> document = archive::printedDocument();

    QString html = QStringLiteral("<html><body>");
    if (!content.organisation.isEmpty())
        html += QStringLiteral("<p align=\"center\">") + content.organisation.toHtmlEscaped() + QStringLiteral("</p>");
    html += QStringLiteral("<h2 align=\"center\">Анализ результатов проверки знаний</h2>");
    // The compilation date is the current date at the moment the document is built.
    html += QStringLiteral("<p>Составлен: ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))
            + QStringLiteral("<br>Экзамены: ") + content.filterText.toHtmlEscaped() + QStringLiteral("</p>");
    // Only the first part shares the title's page; each after it starts a page of its own
    // rather than leave its heading alone at the foot of the one before.
    bool pageUsed = false;
    // Wraps every part after the first in a div that forces a page break, then marks the page as
    // used.
    const auto part = [&](const QString &body) {
        html += pageUsed ? QStringLiteral("<div style=\"page-break-before: always\">") + body + QStringLiteral("</div>")
                         : body;
        pageUsed = true;
    };
    if (content.figures) {
        html += QStringLiteral("<h3>Показатели экзаменов</h3>") + figuresHtml(*content.figures);
        if (!content.gradeChart.isNull())
            html += chartImage(*document, QStringLiteral("histogram"), content.gradeChart, chartWidth);
        // The figures count as the first part, so a flagged list or staff table after them starts
        // a new page.
        pageUsed = true;
    }
    if (content.flagged) {
        if (!content.questionChart.isNull()) {
            // The chart of all questions sits under the figures, on the first page; without
            // them the list has room under the chart.
            html += QStringLiteral("<h3>Вопросы</h3>")
                    + chartImage(*document, QStringLiteral("questions"), content.questionChart, chartWidth);
        }
        // With figures and a question chart present, the chart stays on the first page and the
        // flagged list breaks to the next.
        part(QStringLiteral("<h3>Вопросы с замечаниями</h3>") + flaggedHtml(*content.flagged));
    }
    if (content.staff)
        part(QStringLiteral("<h3>Персонал</h3>") + staffHtml(*content.staff));
    html += QStringLiteral("</body></html>");
    document->setHtml(html);
    return document;
}

QByteArray reportPdf(const ReportContent &content)
{
    // Printed as the protocols are, 2 cm clear on every side of an A4 page.
    return archive::a4Pdf(QStringLiteral("Анализ результатов проверки знаний"), [&content](QPdfWriter &writer) {
        // The charts span most of the text's width. The printing lays the text out in the
        // writer's pixels but scales images up from screen pixels, which the width is given in.
        const qreal margin = archive::pageMargin(writer.logicalDpiX());
        // Converts the writer's pixels to screen pixels: at 1200 dpi a text width of 8000 writer
        // pixels is 8000 × 96 / 1200 = 640 screen pixels, and the charts then get 480.
        const qreal textWidth = (writer.width() - 2 * margin) * kScreenDpi / writer.logicalDpiX();
        const std::unique_ptr<QTextDocument> document = reportDocument(content, textWidth * 0.75);
        archive::printProtocol(*document, writer);
    });
}

} // namespace aos::analysis
