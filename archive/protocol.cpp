#include "archive/protocol.h"

#include "exam/staffcategory.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextOption>

namespace aos::archive {
namespace {

const QString kBlankLine = QStringLiteral("_______________________");
// The most a protocol prints of one text: a page and a half. The archive keeps the whole.
constexpr qsizetype kPrintedCharacters = 3000;

QString escaped(const QString &text)
{
    if (text.size() <= kPrintedCharacters)
        return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
    return text.first(kPrintedCharacters).toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"))
           + QStringLiteral("… <i>(напечатано %1 знаков из %2; полный текст хранится в архиве)</i>")
                 .arg(kPrintedCharacters)
                 .arg(text.size());
}

QString timeText(const QDateTime &time, const QString &format)
{
    return time.isValid() ? time.toLocalTime().toString(format) : QStringLiteral("—");
}

QString fieldRow(const QString &caption, const QString &value)
{
    return QStringLiteral("<tr><td width=\"32%\">") + caption + QStringLiteral("</td><td><b>") + escaped(value)
           + QStringLiteral("</b></td></tr>");
}

QString signatureRow(const QString &role)
{
    return QStringLiteral("<tr><td width=\"36%\">") + role + QStringLiteral("</td><td width=\"32%\" align=\"center\">")
           + kBlankLine + QStringLiteral("<br><small>(подпись)</small></td><td align=\"center\">") + kBlankLine
           + QStringLiteral("<br><small>(Ф.И.О.)</small></td></tr>");
}

QString protocolHtml(const ExamRecord &exam, const QString &organisation, bool newPage)
{
    const ExamSummary &summary = exam.summary;
    const ExamHeader &header = summary.header;
    QString html = newPage ? QStringLiteral("<div style=\"page-break-before: always\">") : QStringLiteral("<div>");
    if (!organisation.isEmpty())
        html += QStringLiteral("<p align=\"center\">") + escaped(organisation) + QStringLiteral("</p>");
    html += QStringLiteral("<h2 align=\"center\">ПРОТОКОЛ № ") + QString::number(summary.id)
            + QStringLiteral("<br>проверки знаний</h2>");

    html += QStringLiteral("<table width=\"100%\" cellpadding=\"2\">");
    html += fieldRow(QStringLiteral("Экзаменуемый (Ф.И.О.)"), header.examinee);
    html += fieldRow(QStringLiteral("Должность"), header.position);
    html += fieldRow(QStringLiteral("Категория персонала"), staffCategoryCaption(header.staffCategory));
    html += fieldRow(QStringLiteral("Проверка знаний"), header.ruleSet);
    html += fieldRow(QStringLiteral("Место (компьютер)"), header.host);
    html += fieldRow(QStringLiteral("Дата"), header.startedAt.isValid()
                                                 ? timeText(header.startedAt, QStringLiteral("dd.MM.yyyy"))
                                                 : header.logDate);
    html += fieldRow(QStringLiteral("Начало и окончание"), timeText(header.startedAt, QStringLiteral("HH:mm"))
                                                               + QStringLiteral(" – ")
                                                               + timeText(summary.endedAt, QStringLiteral("HH:mm")));
    html += fieldRow(QStringLiteral("Продолжительность"), durationText(header.startedAt, summary.endedAt));
    html += QStringLiteral("</table>");
    if (!summary.finished)
        html += QStringLiteral("<p><b>Экзамен не завершён</b> (прерван или оставлен): оценка по данным ответам.</p>");
    if (summary.imported)
        html += QStringLiteral("<p>Перенесён в архив из файла результатов; до переноса не заверен.</p>");

    html += QStringLiteral(
        "<p></p><table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
        "<thead><tr><th width=\"5%\">№</th><th width=\"34%\">Вопрос</th><th width=\"23%\">Данный ответ</th>"
        "<th width=\"23%\">Правильный ответ</th><th width=\"15%\">Отметка</th></tr></thead>");
    for (qsizetype i = 0; i < exam.answers.size(); ++i) {
        const examfiles::AnswerBlock &logged = exam.answers[i].logged;
        html += QStringLiteral("<tr><td align=\"center\">") + QString::number(i + 1) + QStringLiteral("</td><td>")
                + escaped(logged.question) + QStringLiteral("</td><td>")
                + (logged.answer.isEmpty() ? QStringLiteral("(нет ответа)") : escaped(logged.answer))
                + QStringLiteral("</td><td>") + escaped(logged.correct.join(u'\n'))
                + QStringLiteral("</td><td align=\"center\">") + escaped(logged.mark) + QStringLiteral("</td></tr>");
    }
    html += QStringLiteral("</table>");

    html += QStringLiteral("<p>Всего ответов: <b>") + QString::number(summary.counts.answers)
            + QStringLiteral("</b>, верных: <b>") + QString::number(summary.counts.right)
            + QStringLiteral("</b>.<br>Общая оценка: <b>")
            + (summary.grade.isEmpty() ? QStringLiteral("не выставлена") : escaped(summary.grade))
            + QStringLiteral("</b></p>");

    html += QStringLiteral("<p><br><b>Комиссия</b></p><table width=\"100%\" cellpadding=\"6\">");
    html += signatureRow(QStringLiteral("Председатель комиссии"));
    for (int member = 0; member < 3; ++member)
        html += signatureRow(member == 0 ? QStringLiteral("Члены комиссии") : QString());
    html += QStringLiteral("</table><p>С результатами ознакомлен(а): ") + kBlankLine + QStringLiteral("</p></div>");
    return html;
}

} // namespace

QString durationText(const QDateTime &start, const QDateTime &end)
{
    if (!start.isValid() || !end.isValid() || end < start)
        return {};
    const qint64 seconds = start.secsTo(end);
    if (seconds >= 3600)
        return QStringLiteral("%1 ч %2 мин").arg(seconds / 3600).arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1 мин %2 с").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

std::unique_ptr<QTextDocument> protocolDocument(const QList<ExamRecord> &exams, const QString &organisation)
{
    QString html = QStringLiteral("<html><body>");
    for (qsizetype i = 0; i < exams.size(); ++i)
        html += protocolHtml(exams[i], organisation, i > 0);
    html += QStringLiteral("</body></html>");

    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 11));
    // A long text without blanks breaks anywhere rather than widening its column off the page.
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(wrapping);
    document->setHtml(html);
    return document;
}

QByteArray protocolPdf(QTextDocument &document)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // No margins of the page's own: QTextDocument::print() keeps 2 cm clear on every side.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("Протокол проверки знаний"));
        writer.setCreator(QStringLiteral("aos"));
        document.print(&writer);
    }
    return buffer.data();
}

} // namespace aos::archive
