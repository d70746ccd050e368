#pragma once

#include "archive/examrecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QTextDocument;

// The protocol of an exam: the paper the examination commission signs. One A4 document in
// Russian with the organisation, the examinee, the exam's rules, date and length, every
// question with the answer given, the right answer and the mark, the overall grade, and lines
// for the signatures of the commission's chair and members.
namespace aos::archive {

// The protocols of `exams`, each from a new page, headed by `organisation` when it is not
// empty (see organisationName()).
std::unique_ptr<QTextDocument> protocolDocument(const QList<ExamRecord> &exams, const QString &organisation);

// The document laid out on A4 pages as PDF (see printProtocol()).
QByteArray protocolPdf(const QTextDocument &document);

// Prints the document on `device` (a printer, a PDF writer): 2 cm clear on every side, the
// pages numbered when there are several, and each protocol's signatures kept on one page, so
// that nobody signs a page that does not show what is signed. Throws AppError when the device
// cannot be printed on.
void printProtocol(const QTextDocument &document, QPagedPaintDevice &device);

// The commission's signatures and the examinee's acknowledgement that end every protocol, as
// HTML for a protocol document; printProtocol() keeps them on one page.
QString signaturesHtml();

// "1 ч 05 мин", "12 мин 30 с": how long an exam took; empty when unknown.
QString durationText(const QDateTime &start, const QDateTime &end);

} // namespace aos::archive
