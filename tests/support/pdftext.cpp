/*
 * Gets the text of a PDF for assertions. It writes the PDF to a temporary file and runs pdftotext
 * with layout kept and UTF-8 written to standard output.
 */
#include "support/pdftext.h"

#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

namespace aos::test {

QString pdfText(const QByteArray &pdf)
{
    QTemporaryFile file;
    // Flushing puts the bytes into the file before the external program opens it by name.
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) {
        QTest::qFail("the PDF could not be written for pdftotext", __FILE__, __LINE__);
        return {};
    }
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                  QStringLiteral("UTF-8"), file.fileName(), QStringLiteral("-")});
    // Waits up to 30 seconds. A timeout and a non-zero exit code both fail the test and give an
    // empty string.
    if (!pdftotext.waitForFinished(30'000) || pdftotext.exitCode() != 0) {
        QTest::qFail("pdftotext (poppler-utils) did not read the PDF", __FILE__, __LINE__);
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

} // namespace aos::test
