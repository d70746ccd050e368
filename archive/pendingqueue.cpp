#include "archive/pendingqueue.h"

#include "platform/apperror.h"
#include "platform/safefile.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>

namespace aos::archive {

PendingQueue::PendingQueue(QString fileName)
    : m_fileName(std::move(fileName))
{
}

bool PendingQueue::isEmpty() const
{
    return QFileInfo(m_fileName).size() == 0;
}

QList<ArchiveOperation> PendingQueue::read() const
{
    if (!QFileInfo::exists(m_fileName))
        return {};
    TextReader reader(m_fileName);
    QList<ArchiveOperation> operations;
    for (qint64 line = 1; !reader.atEnd(); ++line) {
        const QByteArrayView json = reader.readLineView();
        if (json.trimmed().isEmpty())
            continue;
        const std::optional<ArchiveOperation> operation = operationFromJson(json);
        if (!operation) {
            throw AppError(QStringLiteral("Очередь записей архива %1 повреждена в строке %2: записи сохранены в ней, "
                                          "но не могут быть переданы в архив")
                               .arg(m_fileName)
                               .arg(line));
        }
        operations.append(*operation);
    }
    return operations;
}

void PendingQueue::append(const ArchiveOperation &operation)
{
    const QByteArray line = toJson(operation) + "\r\n";
    if (!QFileInfo::exists(m_fileName))
        safefile::replace(m_fileName, line);
    else
        safefile::Append(m_fileName, line);
}

void PendingQueue::clear()
{
    // A queue that cannot be removed is only sent again; what is in the archive stays once.
    QFile::remove(m_fileName);
}

} // namespace aos::archive
