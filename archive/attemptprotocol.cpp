/*
 * Builds printable protocols for exercise attempts as one HTML string and loads it into the
 * document printedDocument() gives. attemptHtml lays out one attempt: a heading with its archive
 * id, a field table, one row per check, the counts, the mark of a graded run and the signatures.
 * attemptProtocolDocument joins them and breaks the page before every attempt but the first. Text
 * from the record goes through escaped(), so it prints as written, with its line breaks as <br>.
 */
#include "archive/attemptprotocol.h"

#include "archive/printeddocument.h"
#include "archive/protocol.h"

#include <QTextDocument>

namespace aos::archive {
namespace {

QString escaped(const QString &text)
{
    // Escaping comes first so the <br> added afterwards stays markup; in the other order it would
    // print literally.
    return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

QString timeText(const QDateTime &time, const QString &format)
{
    // An invalid time, such as the end of an attempt with no checks, prints as a dash instead of
    // an empty cell.
    return time.isValid() ? time.toLocalTime().toString(format) : QStringLiteral("—");
}

QString fieldRow(const QString &caption, const QString &value)
{
    return QStringLiteral("<tr><td width=\"32%\">") + caption + QStringLiteral("</td><td><b>") + escaped(value)
           + QStringLiteral("</b></td></tr>");
}

QString attemptHtml(const AttemptRecord &attempt, const QString &organisation, bool newPage)
{
    const AttemptSummary &summary = attempt.summary;
    // The page break sits on the wrapping div, so each attempt after the first starts on a new
    // sheet.
    QString html = newPage ? QStringLiteral("<div style=\"page-break-before: always\">") : QStringLiteral("<div>");
    if (!organisation.isEmpty())
        html += QStringLiteral("<p align=\"center\">") + escaped(organisation) + QStringLiteral("</p>");
    // The protocol number is the archive's id after "У-"; graded runs and practice runs differ
    // only in the heading's second line.
    html += QStringLiteral("<h2 align=\"center\">ПРОТОКОЛ № У-") + QString::number(summary.id)
            + (summary.graded ? QStringLiteral("<br>проверки навыков на схеме</h2>")
                              : QStringLiteral("<br>упражнения на схеме</h2>"));

    html += QStringLiteral("<table width=\"100%\" cellpadding=\"2\">");
    html += fieldRow(QStringLiteral("Обучаемый (Ф.И.О.)"), summary.trainee);
    html += fieldRow(QStringLiteral("Упражнение"), summary.exerciseTitle);
    html += fieldRow(QStringLiteral("Режим"), summary.mode);
    html += fieldRow(QStringLiteral("Место (компьютер)"), summary.host);
    html += fieldRow(QStringLiteral("Дата"), timeText(summary.startedAt, QStringLiteral("dd.MM.yyyy")));
    html += fieldRow(QStringLiteral("Начало и последний этап"),
                     timeText(summary.startedAt, QStringLiteral("HH:mm")) + QStringLiteral(" – ")
                         + timeText(summary.endedAt, QStringLiteral("HH:mm")));
    html += fieldRow(QStringLiteral("Продолжительность"), durationText(summary.startedAt, summary.endedAt));
    html += QStringLiteral("</table>");
    // completed() needs stages > 0, so an exercise with no stages is reported unfinished, 0 of 0.
    if (!summary.completed())
        html += QStringLiteral("<p><b>Упражнение не завершено</b>: пройдено этапов %1 из %2.</p>")
                    .arg(summary.stagesPassed)
                    .arg(summary.stages);

    html += QStringLiteral("<p></p><table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
                           "<thead><tr><th width=\"5%\">№</th><th width=\"35%\">Этап</th><th width=\"12%\">Время</th>"
                           "<th width=\"15%\">Результат</th><th width=\"33%\">Ошибки</th></tr></thead>");
    // The first column numbers checks, not stages: a stage checked twice takes two rows with the
    // same stage number.
    for (qsizetype i = 0; i < attempt.checks.size(); ++i) {
        const AttemptCheck &check = attempt.checks[i];
        html += QStringLiteral("<tr><td align=\"center\">") + QString::number(i + 1) + QStringLiteral("</td><td>")
                + QString::number(check.stage) + QStringLiteral(". ") + escaped(check.stageTitle)
                + QStringLiteral("</td><td align=\"center\">") + timeText(check.checkedAt, QStringLiteral("HH:mm:ss"))
                + QStringLiteral("</td><td align=\"center\">")
                + (check.passed ? QStringLiteral("выполнен") : QStringLiteral("ошибка")) + QStringLiteral("</td><td>")
                + escaped(check.errors.join(u'\n')) + QStringLiteral("</td></tr>");
    }
    html += QStringLiteral("</table>");

    // These counts come from summarise(), so they agree with the table above only when the record
    // has been summarised.
    html += QStringLiteral("<p>Этапов: <b>%1</b>, пройдено: <b>%2</b>, с первой проверки: <b>%3</b>, ошибок: "
                           "<b>%4</b>.")
                .arg(summary.stages)
                .arg(summary.stagesPassed)
                .arg(summary.passedFirstTime)
                .arg(summary.errors);
    if (summary.graded)
        html += QStringLiteral("<br>Оценка: <b>") + escaped(summary.grade) + QStringLiteral("</b>");
    html += QStringLiteral("</p>");
    // The signatures go inside each attempt's div, so every protocol carries its own.
    return html + signaturesHtml() + QStringLiteral("</div>");
}

} // namespace

std::unique_ptr<QTextDocument> attemptProtocolDocument(const QList<AttemptRecord> &attempts,
                                                       const QString &organisation)
{
    QString html = QStringLiteral("<html><body>");
    // i > 0 puts the page break before every attempt except the first, so the document does not
    // open with a blank page.
    for (qsizetype i = 0; i < attempts.size(); ++i)
        html += attemptHtml(attempts[i], organisation, i > 0);
    html += QStringLiteral("</body></html>");

    std::unique_ptr<QTextDocument> document = printedDocument();
    document->setHtml(html);
    return document;
}

} // namespace aos::archive
