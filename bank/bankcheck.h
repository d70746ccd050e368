#pragma once

#include <QList>
#include <QString>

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
    TrainingBank,      // a bank only trainees practise on ("aoy.txt" and banks of other names)
    ExamBank,          // a bank exams are drawn from ("ptb.txt", "bou.txt", ...)
    ExamQuestionFile,  // "control.txt" and its temporary copy: a bank of drawn questions
    StaffList,         // "<key>_surname.txt" and its temporary copy
    OtherText,         // the caption file, the result log, the examinee name file
};

FileKind kindOf(const QString &fileName);

// Checks one file as `kind`. Picture and rich-text file names in banks are taken relative to
// the bank's folder, which is the application's working directory.
QList<Finding> checkFile(const QString &fileName, FileKind kind);

} // namespace aos::bankcheck
