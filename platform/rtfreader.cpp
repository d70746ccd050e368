#include "platform/rtfreader.h"

#include "platform/apperror.h"

#include <QFile>
#include <QTextDocument>

namespace aos {

void loadRtfFile(const QString &fileName, QTextDocument *document)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError::cannotOpenFile(fileName);
    loadRtf(file.readAll(), document);
}

void loadRtf(const QByteArray &rtf, QTextDocument *document)
{
    document->clear();
    document->setPlainText(QString::fromLatin1(rtf));
}

} // namespace aos
