#include "archive/protocol.h"

#include "exam/staffcategory.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace aos::archive {
namespace {

using namespace Qt::StringLiterals;

const QString kBlankLine = u"_______________________"_s;

QString escaped(const QString &text)
{
    return text.toHtmlEscaped().replace(u'\n', u"<br>"_s);
}

QString timeText(const QDateTime &time, const QString &format)
{
    return time.isValid() ? time.toLocalTime().toString(format) : u"—"_s;
}

QString fieldRow(const QString &caption, const QString &value)
{
    return u"<tr><td width=\"32%\">"_s + caption + u"</td><td><b>"_s + escaped(value) + u"</b></td></tr>"_s;
}

QString signatureRow(const QString &role)
{
    return u"<tr><td width=\"36%\">"_s + role + u"</td><td width=\"32%\" align=\"center\">"_s + kBlankLine
           + u"<br><small>(подпись)</small></td><td align=\"center\">"_s + kBlankLine
           + u"<br><small>(Ф.И.О.)</small></td></tr>"_s;
}

QString protocolHtml(const ExamRecord &exam, const QString &organisation, bool newPage)
{
    const ExamSummary &summary = exam.summary;
    const ExamHeader &header = summary.header;
    QString html = newPage ? u"<div style=\"page-break-before: always\">"_s : u"<div>"_s;
    if (!organisation.isEmpty())
        html += u"<p align=\"center\">"_s + escaped(organisation) + u"</p>"_s;
    html += u"<h2 align=\"center\">ПРОТОКОЛ № "_s + QString::number(summary.id)
            + u"<br>проверки знаний</h2>"_s;

    html += u"<table width=\"100%\" cellpadding=\"2\">"_s;
    html += fieldRow(u"Экзаменуемый (Ф.И.О.)"_s, header.examinee);
    html += fieldRow(u"Должность"_s, header.position);
    html += fieldRow(u"Категория персонала"_s, staffCategoryCaption(header.staffCategory));
    html += fieldRow(u"Проверка знаний"_s, header.ruleSet);
    html += fieldRow(u"Место (компьютер)"_s, header.host);
    html += fieldRow(u"Дата"_s, header.startedAt.isValid() ? timeText(header.startedAt, u"dd.MM.yyyy"_s)
                                                            : header.logDate);
    html += fieldRow(u"Начало и окончание"_s, timeText(header.startedAt, u"HH:mm"_s) + u" – "_s
                                                  + timeText(summary.endedAt, u"HH:mm"_s));
    html += fieldRow(u"Продолжительность"_s, durationText(header.startedAt, summary.endedAt));
    html += u"</table>"_s;
    if (!summary.finished)
        html += u"<p><b>Экзамен не завершён</b> (прерван или оставлен): оценка по данным ответам.</p>"_s;
    if (summary.imported)
        html += u"<p>Перенесён в архив из файла результатов; до переноса не заверен.</p>"_s;

    html += u"<p></p><table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
            u"<thead><tr><th width=\"5%\">№</th><th width=\"34%\">Вопрос</th><th width=\"23%\">Данный ответ</th>"
            u"<th width=\"23%\">Правильный ответ</th><th width=\"15%\">Отметка</th></tr></thead>"_s;
    for (qsizetype i = 0; i < exam.answers.size(); ++i) {
        const examfiles::AnswerBlock &logged = exam.answers[i].logged;
        html += u"<tr><td align=\"center\">"_s + QString::number(i + 1) + u"</td><td>"_s + escaped(logged.question)
                + u"</td><td>"_s + (logged.answer.isEmpty() ? u"(нет ответа)"_s : escaped(logged.answer))
                + u"</td><td>"_s + escaped(logged.correct.join(u'\n')) + u"</td><td align=\"center\">"_s
                + escaped(logged.mark) + u"</td></tr>"_s;
    }
    html += u"</table>"_s;

    html += u"<p>Всего ответов: <b>"_s + QString::number(summary.counts.answers) + u"</b>, верных: <b>"_s
            + QString::number(summary.counts.right) + u"</b>.<br>Общая оценка: <b>"_s
            + (summary.grade.isEmpty() ? u"не выставлена"_s : escaped(summary.grade)) + u"</b></p>"_s;

    html += u"<p><br><b>Комиссия</b></p><table width=\"100%\" cellpadding=\"6\">"_s;
    html += signatureRow(u"Председатель комиссии"_s);
    for (int member = 0; member < 3; ++member)
        html += signatureRow(member == 0 ? u"Члены комиссии"_s : QString());
    html += u"</table><p>С результатами ознакомлен(а): "_s + kBlankLine + u"</p></div>"_s;
    return html;
}

} // namespace

QString durationText(const QDateTime &start, const QDateTime &end)
{
    if (!start.isValid() || !end.isValid() || end < start)
        return {};
    const qint64 seconds = start.secsTo(end);
    if (seconds >= 3600)
        return u"%1 ч %2 мин"_s.arg(seconds / 3600).arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'));
    return u"%1 мин %2 с"_s.arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

std::unique_ptr<QTextDocument> protocolDocument(const QList<ExamRecord> &exams, const QString &organisation)
{
    QString html = u"<html><body>"_s;
    for (qsizetype i = 0; i < exams.size(); ++i)
        html += protocolHtml(exams[i], organisation, i > 0);
    html += u"</body></html>"_s;

    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(QFont(u"Times New Roman"_s, 11));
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
        writer.setTitle(u"Протокол проверки знаний"_s);
        writer.setCreator(u"aos"_s);
        document.print(&writer);
    }
    return buffer.data();
}

} // namespace aos::archive
