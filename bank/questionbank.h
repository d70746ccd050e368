#pragma once

#include "platform/textfile.h"

#include <QString>
#include <QStringList>

#include <array>

namespace aos {

// A question bank file: a count line, then records of exactly 11 lines (question text,
// dialog type name, answer key, eight content slots). Every access opens the file afresh
// and reads from the top; nothing of a bank is kept between accesses, so a bank edited
// while the application runs is read as it now stands.
//
// Each access throws AppError "File not found" when the file cannot be opened.
class QuestionBank
{
public:
    static constexpr int kRecordLines = 11;
    static constexpr int kContentSlots = 8;

    explicit QuestionBank(QString fileName);

    const QString &fileName() const { return m_fileName; }

    // Line 1 by number conversion; 0 when it does not start with a number.
    qint64 count() const;

    struct Listing
    {
        qint64 count = 0;  // as the count line says (never negative)
        QStringList texts; // question text of record k at index k-1
    };
    // The question texts of records 1..count in file order. Records the file promises but
    // does not hold read as empty texts; those past the end of the file are left out of
    // `texts`, so a count far beyond the records costs nothing.
    Listing questionTexts() const;

    // A reader positioned on line R1 of the record at `place` (1-based): line 1 is read,
    // then (place-1)*11 lines are skipped. A place beyond the records reads as empty lines.
    TextReader openRecord(qint64 place) const;

    // The 11 lines of a record as they stand in the file.
    struct RawRecord
    {
        std::array<QByteArray, kRecordLines> lines;
    };
    RawRecord rawRecord(qint64 place) const;

private:
    QString m_fileName;
};

} // namespace aos
