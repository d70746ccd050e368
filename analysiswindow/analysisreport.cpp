#include "analysiswindow/analysisreport.h"

#include "analysiswindow/analysischarts.h"
#include "analysiswindow/analysismodels.h"
#include "archive/protocol.h"
#include "exam/staffcategory.h"

#include <QBuffer>
#include <QDate>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>

namespace aos::analysisview {
namespace {

// As the protocols: printProtocol() keeps 2 cm clear on every side of an A4 page.
constexpr qreal kPageMarginCm = 2.0;
constexpr int kResolution = 300;
constexpr qreal kScreenDpi = 96;
const QSize kChartSize(600, 320);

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

QString chartImage(QTextDocument &document, const QString &name, QChart *chart, qreal width)
{
    const QUrl url(QStringLiteral("chart:") + name);
    document.addResource(QTextDocument::ImageResource, url, renderedChart(chart, kChartSize));
    const qreal height = width * kChartSize.height() / kChartSize.width();
    return QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
        .arg(url.toString())
        .arg(int(width))
        .arg(int(height));
}

QString figuresHtml(const analysis::ExamSetFigures &figures)
{
    QString html = QStringLiteral("<table width=\"70%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">");
    for (const FigureLine &line : figureLines(figures))
        html += QStringLiteral("<tr>") + cell(line.caption) + cell(line.value, QStringLiteral("align=\"right\""))
                + QStringLiteral("</tr>");
    html += QStringLiteral("</table>");
    if (!figures.reliable()) {
        html += QStringLiteral("<p><i>Мало данных: экзаменов меньше %1, показатели ещё ненадёжны.</i></p>")
                    .arg(analysis::kReliableCount);
    }
    return html;
}

QString flaggedHtml(const QList<QuestionRow> &questions)
{
    QString html;
    int count = 0;
    for (const QuestionRow &row : questions)
        count += row.flagged() ? 1 : 0;
    if (count == 0)
        return QStringLiteral("<p>Вопросов с замечаниями нет.</p>");
    html += tableStart()
            + headerRow({QStringLiteral("Банк"), QStringLiteral("Вопрос"), QStringLiteral("Выпадал"),
                         QStringLiteral("Лёгкость"), QStringLiteral("Различение"), QStringLiteral("Замечание")});
    for (const QuestionRow &row : questions) {
        if (!row.flagged())
            continue;
        const analysis::QuestionFigures &figures = row.figures;
        const QString right = QStringLiteral("align=\"right\"");
        html += QStringLiteral("<tr>") + cell(figures.question.bankFile) + cell(figures.question.text)
                + cell(QString::number(figures.drawn), right)
                + cell(figures.drawn > 0 ? figureText(figures.facility) : QStringLiteral("—"), right)
                + cell(figureText(figures.discrimination), right) + cell(row.flagReasons.join(QStringLiteral("; ")))
                + QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString staffHtml(const QList<analysis::StaffRow> &staff)
{
    if (staff.isEmpty())
        return QStringLiteral("<p>Списков персонала и проверенных нет.</p>");
    const auto day = [](const QDate &date) {
        return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("—");
    };
    QString html = tableStart()
                   + headerRow({QStringLiteral("Ф.И.О."), QStringLiteral("Категория"), QStringLiteral("Состояние"),
                                QStringLiteral("Последняя проверка"), QStringLiteral("Оценка"),
                                QStringLiteral("Следующая до")});
    for (const analysis::StaffRow &row : staff) {
        html += QStringLiteral("<tr>") + cell(row.name) + cell(staffCategoryCaption(row.staffCategory))
                + cell(analysis::statusText(row.status)) + cell(day(row.lastExam))
                + cell(row.lastGrade.isEmpty() ? QStringLiteral("—") : row.lastGrade) + cell(day(row.due))
                + QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

} // namespace

std::unique_ptr<QTextDocument> reportDocument(const ReportContent &content, qreal chartWidth)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 11));
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(wrapping);

    QString html = QStringLiteral("<html><body>");
    if (!content.organisation.isEmpty())
        html += QStringLiteral("<p align=\"center\">") + content.organisation.toHtmlEscaped() + QStringLiteral("</p>");
    html += QStringLiteral("<h2 align=\"center\">Анализ результатов проверки знаний</h2>");
    html += QStringLiteral("<p>Составлен: ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))
            + QStringLiteral("<br>Экзамены: ") + content.filterText.toHtmlEscaped() + QStringLiteral("</p>");
    html += QStringLiteral("<h3>Показатели экзаменов</h3>") + figuresHtml(content.figures);
    html += chartImage(*document, QStringLiteral("histogram"), gradeHistogram(content.figures.grades), chartWidth);
    html += QStringLiteral("<h3>Вопросы</h3>");
    html += chartImage(*document, QStringLiteral("questions"), facilityAgainstDiscrimination(content.questions),
                       chartWidth);
    // The figures and both charts fill the first page: the list starts a page of its own
    // rather than leave its heading alone at the foot of the first.
    html += QStringLiteral("<div style=\"page-break-before: always\"><h3>Вопросы с замечаниями</h3>")
            + flaggedHtml(content.questions) + QStringLiteral("</div>");
    html += QStringLiteral("<div style=\"page-break-before: always\"><h3>Персонал</h3>") + staffHtml(content.staff)
            + QStringLiteral("</div>");
    html += QStringLiteral("</body></html>");
    document->setHtml(html);
    return document;
}

QByteArray reportPdf(const ReportContent &content)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setResolution(kResolution);
        writer.setTitle(QStringLiteral("Анализ результатов проверки знаний"));
        writer.setCreator(QStringLiteral("aos"));
        // The charts span most of the text's width. The printing lays the text out in the
        // writer's pixels but scales images up from screen pixels, which the width is given in.
        const qreal margin = kPageMarginCm / 2.54 * writer.logicalDpiX();
        const qreal textWidth = (writer.width() - 2 * margin) * kScreenDpi / writer.logicalDpiX();
        const std::unique_ptr<QTextDocument> document = reportDocument(content, textWidth * 0.75);
        archive::printProtocol(*document, writer);
    }
    return buffer.data();
}

} // namespace aos::analysisview
