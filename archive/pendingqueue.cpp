/*
 * Keeps waiting archive writes as lines of JSON in a queue file, and a second aside file for what
 * cannot be delivered. read() splits the queue on LF and sorts each line into a parsed operation
 * or a damaged line. append() first moves a torn last line to the aside file and then adds the new
 * line. setAside() wraps each damaged line or refused write in a record stamped with the UTC time
 * and its reason.
 */
#include "archive/pendingqueue.h"

#include "platform/apperror.h"
#include "platform/safefile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace aos::archive {
namespace {

// A missing queue reads as empty, so a queue never written yet has nothing waiting; a file that
// exists but cannot be opened throws instead of passing for empty.
QByteArray contentOf(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!file.exists())
            return {};
        throw AppError(u"Не удалось прочитать очередь записей архива " + fileName);
    }
    return file.readAll();
}

void appendWhole(const QString &fileName, QByteArrayView bytes)
{
    if (!QFileInfo::exists(fileName))
        safefile::replace(fileName, bytes);
    else
        safefile::Append(fileName, bytes);
}

QByteArray asideLine(const QString &reason, const char *key, const QJsonValue &value)
{
    const QJsonObject entry{{"setAsideAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
                            {"reason", reason},
                            {QLatin1StringView(key), value}};
    // Ended with CR LF like the queue's own lines, so each record is one line of the aside file.
    return QJsonDocument(entry).toJson(QJsonDocument::Compact) + "\r\n";
}

// True for a missing, unreadable or empty file, since there is then no torn line to cut off;
// otherwise only the last byte is read.
bool endsWithWholeLine(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return true;
    file.seek(file.size() - 1);
    return file.read(1) == "\n";
}

} // namespace

PendingQueue::PendingQueue(QString fileName, QString asideFileName)
    : m_fileName(std::move(fileName))
    , m_asideFileName(std::move(asideFileName))
{
}

bool PendingQueue::isEmpty() const
{
    // QFileInfo gives size 0 for a file that does not exist, so a removed queue counts as empty.
    return QFileInfo(m_fileName).size() == 0;
}

PendingQueue::Content PendingQueue::read() const
{
    const QByteArray bytes = contentOf(m_fileName);
    Content content;
    // trimmed() drops the CR of each CR LF and any surrounding blanks; blank lines, such as the
    // one after the final LF, are skipped.
    for (const QByteArray &whole : bytes.split('\n')) {
        const QByteArray line = whole.trimmed();
        if (line.isEmpty())
            continue;
        if (const std::optional<ArchiveOperation> operation = operationFromJson(line))
            content.operations.append(*operation);
        else
            content.damaged.append(line);
    }
    return content;
}

void PendingQueue::append(const ArchiveOperation &operation)
{
    if (!endsWithWholeLine(m_fileName)) {
        const QByteArray bytes = contentOf(m_fileName);
        // With bytes "a\r\nbro", the last LF is at 2 and whole is 3, so "bro" is set aside and
        // "a\r\n" is kept; with no LF at all, whole is 0 and the entire content is set aside. The
        // torn bytes are set aside before the queue is cut, so at every moment they are in one
        // file or the other.
        const qsizetype whole = bytes.lastIndexOf('\n') + 1;
        setAside({bytes.sliced(whole)}, {});
        safefile::replace(m_fileName, QByteArrayView(bytes).first(whole));
    }
    appendWhole(m_fileName, QByteArray(toJson(operation) + "\r\n"));
}

void PendingQueue::clear()
{
    // A queue that cannot be removed is only sent again; what is in the archive stays once.
    QFile::remove(m_fileName);
}

void PendingQueue::setAside(const QList<QByteArray> &damaged, const QList<RefusedWrite> &refused)
{
    QByteArray lines;
    for (const QByteArray &line : damaged) {
        lines += asideLine(QStringLiteral("строка очереди оборвана или испорчена"), "line", QString::fromUtf8(line));
    }
    for (const RefusedWrite &write : refused) {
        lines += asideLine(write.reason, "write", QJsonDocument::fromJson(toJson(write.operation)).object());
    }
    if (!lines.isEmpty())
        appendWhole(m_asideFileName, lines);
}

} // namespace aos::archive
