#pragma once

#include "archive/archiveoperation.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <thread>

namespace aos::archive {

namespace detail {
struct ImportHandover;
}

// An old result log as the writes that archive it: the exam begun as an import on seat
// `host`, its answers in order, and its end when the log ends with a whole answer block (a
// block cut short leaves the exam unfinished). The start and end are the log's date with
// the times of its first and last answers. The ids come from the log's bytes, so a log
// imported twice is archived once.
//
// The writes are read on a thread of their own while they are taken, so that the archive
// writes the first answers of a long log while the last are still being read.
class ImportStream
{
public:
    // Reads the file and its header. Throws AppError when the file cannot be read or does
    // not begin with a result log's header.
    ImportStream(const QString &fileName, const QString &host);
    ~ImportStream();

    ImportStream(const ImportStream &) = delete;
    ImportStream &operator=(const ImportStream &) = delete;

    // The name, position and log date of the examinee.
    const ExamHeader &header() const { return m_header; }

    // The next write; none after the last. Throws AppError when the answers turn out not to
    // count as the results window counts them.
    std::optional<ArchiveOperation> next();

private:
    ExamHeader m_header;
    std::unique_ptr<detail::ImportHandover> m_handover;
    QList<ArchiveOperation> m_taken; // the writes handed over, being given out
    qsizetype m_given = 0;
    std::jthread m_reader;
};

// Every write of the log at once (see ImportStream). Throws as ImportStream does.
QList<ArchiveOperation> importOperations(const QString &fileName, const QString &host);

} // namespace aos::archive
