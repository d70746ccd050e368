#pragma once

#include <QByteArray>
#include <QString>

namespace aos::test {

// The text of a PDF as pdftotext (poppler-utils) reads it, pages separated by form feeds;
// lines keep their layout. Fails the test when pdftotext cannot be run.
QString pdfText(const QByteArray &pdf);

} // namespace aos::test
