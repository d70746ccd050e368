#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QPdfWriter;
class QTextDocument;

// What every paper the archive and the analysis print shares: the protocols of exams and of
// attempts, and the analysis report.
namespace aos::archive {

// An empty document set for print: Times New Roman 11, and a long text without blanks broken
// anywhere rather than widening its column off the page.
std::unique_ptr<QTextDocument> printedDocument();

// The blank kept around the text of every printed page, 2 cm, in pixels of `dotsPerInch`.
qreal pageMargin(qreal dotsPerInch);

// A PDF of A4 pages at 300 dots per inch, titled `title`, with no margins of the page's own
// (printProtocol() keeps its own clear): what `print` draws on the writer.
QByteArray a4Pdf(const QString &title, const std::function<void(QPdfWriter &writer)> &print);

} // namespace aos::archive
