#include "exchange/importedpictures.h"

#include "platform/safefile.h"

#include <QFile>
#include <QFileInfo>

namespace aos::exchange {

PictureNames::PictureNames(const QDir &bankFolder)
    : m_bankFolder(bankFolder)
{
}

bool PictureNames::holds(const QString &relative, const QByteArray &bytes, bool *free) const
{
    if (const auto planned = m_planned.constFind(relative); planned != m_planned.cend()) {
        *free = false;
        return *planned == bytes;
    }
    QFile existing(m_bankFolder.filePath(relative));
    *free = !existing.exists();
    return !*free && existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes;
}

QString PictureNames::place(const QString &wanted, const QByteArray &bytes)
{
    QString relative = wanted;
    for (int attempt = 1;; ++attempt) {
        bool free = false;
        if (holds(relative, bytes, &free))
            return relative;
        if (free) {
            m_planned.insert(relative, bytes);
            m_toWrite.append({relative, bytes});
            return relative;
        }
        const QFileInfo info(wanted);
        relative = (info.path() == u"." ? QString() : info.path() + u'/') + info.completeBaseName()
                   + QStringLiteral("-%1.").arg(attempt + 1) + info.suffix();
    }
}

void writePictures(const QList<ImportedPicture> &pictures, const QDir &bankFolder)
{
    for (const ImportedPicture &picture : pictures) {
        bankFolder.mkpath(QFileInfo(picture.file).path());
        safefile::replace(bankFolder.filePath(picture.file), picture.bytes);
    }
}

} // namespace aos::exchange
