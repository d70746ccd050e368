/*
 * Holds what the printed documents share: an empty text document with the print font and wrapping,
 * the page margin in device pixels, and an in-memory A4 PDF drawn by a function the caller
 * supplies.
 */
#include "archive/printeddocument.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextOption>

namespace aos::archive {
namespace {

constexpr qreal kPageMarginCm = 2.0;
constexpr qreal kCmPerInch = 2.54;
constexpr int kPdfResolution = 300;

} // namespace

std::unique_ptr<QTextDocument> printedDocument()
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 11));
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(wrapping);
    return document;
}

qreal pageMargin(qreal dotsPerInch)
{
    // At 300 dots per inch: 2 / 2.54 × 300 ≈ 236 pixels.
    return kPageMarginCm / kCmPerInch * dotsPerInch;
}

QByteArray a4Pdf(const QString &title, const std::function<void(QPdfWriter &writer)> &print)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own scope, so it is destroyed, finishing the PDF, before the
        // buffer is read.
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setResolution(kPdfResolution);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("aos"));
        print(writer);
    }
    return buffer.data();
}

} // namespace aos::archive
