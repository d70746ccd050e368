/*
 * Builds AppError values: the constructor keeps the text and a UTF-8 copy, so what() returns a
 * pointer valid as long as the error; the factories supply the fixed texts.
 */
#include "platform/apperror.h"

namespace aos {

AppError::AppError(QString text)
    : m_text(std::move(text))
    , m_utf8(m_text.toUtf8())
{
}

AppError AppError::fileNotFound()
{
    return AppError(QStringLiteral("File not found"));
}
AppError AppError::fileAccessDenied()
{
    return AppError(QStringLiteral("File access denied"));
}
AppError AppError::pathNotFound()
{
    return AppError(QStringLiteral("Path not found"));
}
AppError AppError::diskFull()
{
    return AppError(QStringLiteral("Disk full"));
}
AppError AppError::invalidNumericInput()
{
    return AppError(QStringLiteral("Invalid numeric input"));
}

AppError AppError::cannotOpenFile(const QString &fileName)
{
    return AppError(QStringLiteral("Cannot open file %1").arg(fileName));
}

AppError AppError::unknownPictureExtension(const QString &extension)
{
    return AppError(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
}

} // namespace aos
