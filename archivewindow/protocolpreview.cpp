/*
 * Shows the protocol of one exam, or of one attempt at an exercise, in a dialog built on a text
 * document, and prints it or writes it to a PDF file. The two public constructors build the
 * document from the record and choose the number, person and date that name both the window and
 * the file. They then delegate to the private constructor, which lays out the view and three
 * buttons. The print and save buttons go through choosePrinter() and choosePdfFile(), which ask
 * the user first and then call print() or saveAsPdf().
 */
#include "archivewindow/protocolpreview.h"

#include "archive/attemptprotocol.h"
#include "archive/protocol.h"
#include "platform/interaction.h"
#include "platform/safefile.h"
#include "widgets/designedlook.h"
#include "widgets/formkit.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace aos {
namespace {

const QString kProtocolFolder = QStringLiteral("Протоколы");

} // namespace

using form::named;

namespace {

QString dayOf(const QDateTime &time)
{
    // The time is converted to local time before formatting, so the day in the file name follows
    // the local calendar rather than the stored time zone.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// An exam's number is its bare id. The date falls back to the header's logDate text when startedAt
// is invalid.
ProtocolPreview::ProtocolPreview(const archive::ExamRecord &exam, const QString &organisation, QWidget *parent)
    : ProtocolPreview(
        archive::protocolDocument({exam}, organisation), QString::number(exam.summary.id), exam.summary.header.examinee,
        exam.summary.header.startedAt.isValid() ? dayOf(exam.summary.header.startedAt) : exam.summary.header.logDate,
        parent)
{
}

// Attempt numbers carry a prefix, so attempt 17 and exam 17 get different titles and file names.
// There is no logDate fallback here.
ProtocolPreview::ProtocolPreview(const archive::AttemptRecord &attempt, const QString &organisation, QWidget *parent)
    : ProtocolPreview(archive::attemptProtocolDocument({attempt}, organisation),
                      u"У-" + QString::number(attempt.summary.id), attempt.summary.trainee,
                      dayOf(attempt.summary.startedAt), parent)
{
}

ProtocolPreview::ProtocolPreview(std::unique_ptr<QTextDocument> document, QString number, QString person, QString date,
                                 QWidget *parent)
    : QDialog(parent)
    , m_document(document.release())
    , m_number(std::move(number))
    , m_examinee(std::move(person))
    , m_date(std::move(date))
{
    setObjectName(QStringLiteral("protocolPreview"));
    setWindowTitle(QStringLiteral("Протокол № %1 — %2").arg(m_number, m_examinee));
    form::applyDesignedLook(this);

    protocolView = named(new QTextBrowser(this), QLatin1StringView("protocolView"));
    // Reparenting makes the QTextBrowser own and delete the document, so m_document is valid only
    // while the view exists.
    m_document->setParent(protocolView);
    protocolView->setDocument(m_document);
    protocolView->setLineWrapMode(QTextEdit::WidgetWidth); // never scrolled sideways

    printButton = named(new QPushButton(QStringLiteral("&Печать..."), this), QLatin1StringView("printButton"));
    savePdfButton = named(new QPushButton(QStringLiteral("&Сохранить в PDF..."), this),
                          QLatin1StringView("savePdfButton"));
    closeButton = named(new QPushButton(QStringLiteral("&Закрыть"), this), QLatin1StringView("closeButton"));
    // With auto-default off, no button becomes the dialog's default, so pressing Enter presses
    // none of them.
    for (QPushButton *button : {printButton, savePdfButton, closeButton})
        button->setAutoDefault(false);
    connect(printButton, &QPushButton::clicked, this, reporting(this, &ProtocolPreview::choosePrinter));
    connect(savePdfButton, &QPushButton::clicked, this, reporting(this, &ProtocolPreview::choosePdfFile));
    connect(closeButton, &QPushButton::clicked, this, reporting(this, &QDialog::close));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(printButton);
    buttons->addWidget(savePdfButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    // Stretch factor 1 gives the view all the extra height; the button row keeps its natural
    // height.
    layout->addWidget(protocolView, 1);
    layout->addLayout(buttons);
    resize(760, 640);
    protocolView->setFocus();
}

ProtocolPreview::~ProtocolPreview() = default;

QString ProtocolPreview::suggestedFileName() const
{
    // simplified() collapses the double space left by an empty part, e.g. an empty person gives
    // one space between number and date.
    QString name = QStringLiteral("Протокол %1 %2 %3.pdf").arg(m_number, m_examinee, m_date).simplified();
    // The characters reserved in Windows file names are removed, not replaced, so the name cannot
    // reach into another folder.
    for (const QChar bad : u"/\\:*?\"<>|")
        name.remove(bad);
    // The path is relative to the working directory at the moment of the call.
    return QDir::current().filePath(kProtocolFolder + u'/' + name);
}

void ProtocolPreview::saveAsPdf(const QString &fileName)
{
    // The whole PDF is handed over at once; if writing throws, the message below is never shown.
    safefile::replace(fileName, archive::protocolPdf(*m_document));
    // Native separators show the path the way the platform writes it, with backslashes on Windows.
    interaction().showMessage(QStringLiteral("Протокол сохранён в файл\n%1")
                                  .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath())));
}

void ProtocolPreview::print(QPrinter &printer)
{
    archive::printProtocol(*m_document, printer);
}

void ProtocolPreview::choosePrinter()
{
    // A4 is set before the dialog opens, so it is the preselected paper; the user may still change
    // it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The document name, taken from the window title, names the print job.
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Печать протокола"));
    // Cancelling the dialog prints nothing.
    if (dialog.exec() == QDialog::Accepted)
        print(printer);
}

void ProtocolPreview::choosePdfFile()
{
    // Protocols gather in a folder of their own beside the exam files, made when first needed.
    const QString suggested = suggestedFileName();
    // The folder is made before the dialog opens, so the dialog can start inside it.
    QDir().mkpath(QFileInfo(suggested).absolutePath());
    const QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить протокол в PDF"), suggested,
                                                          QStringLiteral("Документ PDF (*.pdf)"));
    // An empty name means the user cancelled.
    if (!fileName.isEmpty())
        saveAsPdf(fileName);
}

} // namespace aos
