#pragma once

#include "archive/attemptrecord.h"
#include "archive/examrecord.h"

#include <QDialog>

#include <memory>

class QPrinter;
class QPushButton;
class QTextBrowser;
class QTextDocument;

namespace aos {

// An exam's protocol, or an attempt's at an exercise, on screen, to print or to keep as PDF.
class ProtocolPreview : public QDialog
{
    Q_OBJECT

public:
    ProtocolPreview(const archive::ExamRecord &exam, const QString &organisation, QWidget *parent = nullptr);
    ProtocolPreview(const archive::AttemptRecord &attempt, const QString &organisation, QWidget *parent = nullptr);
    ~ProtocolPreview() override;

    const QTextDocument &document() const { return *m_document; }

    // Writes the protocol as PDF to `fileName` in one step and tells the user where it went.
    // Throws AppError.
    void saveAsPdf(const QString &fileName);
    void print(QPrinter &printer);

    QTextBrowser *protocolView;
    QPushButton *printButton;   // "Печать..."
    QPushButton *savePdfButton; // "Сохранить в PDF..."
    QPushButton *closeButton;

    // Event handlers: they ask for the printer or the file first.
    void choosePrinter();
    void choosePdfFile();

    // The file name offered for the PDF: protocol number, examinee (trainee) and day, in the folder
    // "Протоколы" of the working directory.
    QString suggestedFileName() const;

private:
    ProtocolPreview(std::unique_ptr<QTextDocument> document, QString number, QString person, QString date,
                    QWidget *parent);

    QTextDocument *m_document; // the view's: it must outlive the view's last use of it
    QString m_number;
    QString m_examinee;
    QString m_date; // of the exam, as the file name gives it
};

} // namespace aos
