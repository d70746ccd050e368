#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <span>

// Finds the mistakes in hand-made question banks and staff lists before trainees and
// examinees meet them: everything the application would read differently from what its
// author meant, or not at all.
namespace aos::bankcheck {

struct Finding
{
    QString fileName;
    qint64 line = 0; // 1-based; 0 when the finding is about the file as a whole
    QString message; // in Russian, for the instructor
};

// What a file of the working directory is, judged by its name.
enum class FileKind {
    TrainingBank,     // a bank only trainees practise on ("aoy.txt" and banks of other names)
    ExamBank,         // a bank exams are drawn from ("ptb.txt", "bou.txt", ...)
    ExamQuestionFile, // "control.txt" and its temporary copy: a bank of drawn questions
    StaffList,        // "<key>_surname.txt" and its temporary copy
    OtherText,        // the caption file, the result log, the examinee name file
};

FileKind kindOf(const QString &fileName);

// A picture or formula a bank names, drawn as the question windows draw it: a picture as
// loadPicture() gives it (the window shows it unscaled from its box's top left), a formula as
// drawFormula() lays it out.
struct Drawing
{
    QString name; // as the bank writes it
    QString path; // where it was found
    QImage image;
};
using DrawingSink = std::function<void(const Drawing &)>;

// Checks one file as `kind`. Picture and rich-text file names in banks are taken relative to
// the bank's folder, which is the application's working directory. Each picture and formula
// that loads is handed to `drawn`, when given.
QList<Finding> checkFile(const QString &fileName, FileKind kind, const DrawingSink &drawn = {});

// The findings checkFile() would give for one question record standing as record `place`
// of the bank `fileName` of kind `kind`, its 11 lines given as text rather than read from
// the file: what an editor checks while the record is being typed. Line numbers count from
// the top of the file as it would be written.
QList<Finding> checkRecord(const QString &fileName, FileKind kind, qint64 place, std::span<const QString> lines);

} // namespace aos::bankcheck
