/*
 * Builds exam protocols as HTML in a QTextDocument and prints them page by page on any paged
 * device. protocolDocument() joins one protocolHtml() block per exam, and every block after the
 * first opens with a page break. printProtocol() lays a clone out in the device's pixels and moves
 * each signature section that would be split onto the next page. It then draws the document one
 * page-height slice at a time, and protocolPdf() sends that printing into an in-memory A4 PDF.
 * keepSignaturesTogether() finds each section by the anchor that signaturesHtml() writes, so both
 * must use the same name.
 */
#include "archive/protocol.h"

#include "archive/printeddocument.h"
#include "exam/staffcategory.h"
#include "platform/apperror.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace aos::archive {
namespace {

const QString kBlankLine = QStringLiteral("_______________________");
// The most a protocol prints of one text: a page and a half. The archive keeps the whole.
constexpr qsizetype kPrintedCharacters = 3000;
// Marks where a protocol's signatures begin; they run to the protocol's end.
const QString kSignaturesAnchor = QStringLiteral("signatures");

// The text is escaped before LF becomes <br>, so the tag itself is not escaped. A 5000-character
// answer prints its first 3000 characters and a note giving 3000 of 5000.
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
    // Only the value is escaped; captions are fixed text of the protocol.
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
    // Every protocol after the first starts a new page; that break is also where
    // keepSignaturesTogether() stops when finding the end of the previous protocol's signatures.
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
    // When the start time is unknown, the date falls back to the log's own date text.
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
        // Rows are numbered from 1 in the order of exam.answers; several right answers are joined
        // one per line.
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

    return html + signaturesHtml() + QStringLiteral("</div>");
}

} // namespace

QString signaturesHtml()
{
    // The anchor sits on the commission heading, so the block holding it is where
    // startsSignatures() sees the section begin.
    QString html = QStringLiteral("<p><br><a name=\"") + kSignaturesAnchor
                   + QStringLiteral("\"><b>Комиссия</b></a></p><table width=\"100%\" cellpadding=\"6\">");
    html += signatureRow(QStringLiteral("Председатель комиссии"));
    // The chair's row comes first, then three member rows: the first is captioned and the other
    // two are blank beneath it.
    for (int member = 0; member < 3; ++member)
        html += signatureRow(member == 0 ? QStringLiteral("Члены комиссии") : QString());
    return html + QStringLiteral("</table><p>С результатами ознакомлен(а): ") + kBlankLine + QStringLiteral("</p>");
}

namespace {

bool startsSignatures(const QTextBlock &block)
{
    for (QTextBlock::iterator part = block.begin(); !part.atEnd(); ++part) {
        if (part.fragment().charFormat().anchorNames().contains(kSignaturesAnchor))
            return true;
    }
    return false;
}

bool startsNewPage(const QTextBlock &block)
{
    // Tested as a flag, since the policy can combine AlwaysBefore with AlwaysAfter.
    return block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
}

// Moves each protocol's signatures whole to the next page of `pages` (a document laid out in
// pages) where they would be split over two.
void keepSignaturesTogether(QTextDocument &pages)
{
    const qreal pageHeight = pages.pageSize().height();
    QAbstractTextDocumentLayout *layout = pages.documentLayout();
    // The laid-out pages are stacked one under another, each pageHeight tall, so with pages of
    // 1000 a y of 1800 lies on page 1, counting from 0.
    const auto pageOf = [pageHeight](qreal y) { return int(y / pageHeight); };
    for (QTextBlock first = pages.begin(); first.isValid(); first = first.next()) {
        if (!startsSignatures(first))
            continue;
        QTextBlock last = first;
        // The section is taken to run until a block that starts a new page, that is until the next
        // protocol, or else to the document's end.
        for (QTextBlock next = first.next(); next.isValid() && !startsNewPage(next); next = next.next()) {
            if (!next.text().isEmpty()) // an empty block at the end prints nothing
                last = next;
        }
        // With pages of 1000, a section from 1800 to 2100 spans pages 1 and 2 and gets a break
        // before it. One ending exactly at 2000 stays on page 1, because bottom - 1 is tested.
        const qreal top = layout->blockBoundingRect(first).top();
        const qreal bottom = layout->blockBoundingRect(last).bottom();
        // A block longer than a page breaks wherever it must.
        if (pageOf(top) == pageOf(bottom - 1) || bottom - top > pageHeight * 0.9)
            continue;
        QTextBlockFormat breakBefore;
        breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(first).mergeBlockFormat(breakBefore);
    }
}

} // namespace

QString durationText(const QDateTime &start, const QDateTime &end)
{
    // Unknown or reversed times give empty text rather than a negative length.
    if (!start.isValid() || !end.isValid() || end < start)
        return {};
    const qint64 seconds = start.secsTo(end);
    // 3930 s is 1 hour and 330 s, printed 1 ч 05 мин; 750 s prints 12 мин 30 с. Minutes in the
    // hour form and seconds are zero-padded to two digits.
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

    std::unique_ptr<QTextDocument> document = printedDocument();
    document->setHtml(html);
    return document;
}

void printProtocol(const QTextDocument &document, QPagedPaintDevice &device)
{
    // Laid out in the device's own pixels, page by page, so that where a page ends is known
    // before anything is printed.
    const std::unique_ptr<QTextDocument> pages(document.clone());
    QAbstractTextDocumentLayout *layout = pages->documentLayout();
    // The layout measures text in the device's pixels, so page ends match what is printed.
    layout->setPaintDevice(&device);
    const qreal margin = pageMargin(device.logicalDpiY());
    const QRectF body(margin, margin, device.width() - 2 * margin, device.height() - 2 * margin);
    // Setting a page size makes the document paginate: pageCount() and the stacked page positions
    // follow from the body height.
    pages->setPageSize(body.size());
    // Must come after setPageSize(), since it reads the page height and the positions laid out
    // with it.
    keepSignaturesTogether(*pages);

    QPainter painter(&device);
    // Checked after layout but before any page is drawn, so an unusable device gets nothing
    // printed.
    if (!painter.isActive())
        throw AppError(QStringLiteral("Протокол не напечатан: устройство печати недоступно."));
    const int count = pages->pageCount();
    for (int page = 0; page < count; ++page) {
        if (page > 0)
            device.newPage();
        // Page n is the slice of the stacked layout from n × height downward. Translating by
        // body.top() minus that top draws it inside the margins, and the clip keeps the
        // neighbouring pages out.
        const QRectF view(0, page * body.height(), body.width(), body.height());
        painter.save();
        painter.translate(body.left(), body.top() - view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
        painter.restore();
        // The number is drawn right-aligned in the upper half of the bottom margin, and only when
        // there are several pages.
        if (count > 1) {
            painter.setFont(pages->defaultFont());
            painter.drawText(QRectF(body.left(), body.bottom(), body.width(), margin / 2),
                             Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("Страница %1 из %2").arg(page + 1).arg(count));
        }
    }
}

QByteArray protocolPdf(const QTextDocument &document)
{
    // An AppError from printProtocol() propagates out through a4Pdf().
    return a4Pdf(QStringLiteral("Протокол проверки знаний"),
                 [&document](QPdfWriter &writer) { printProtocol(document, writer); });
}

} // namespace aos::archive
