#pragma once

#include <QString>

#include <exception>

namespace aos {

// A failure of the system, carrying the text the user sees. Handlers do not catch these:
// the operation under way is abandoned and the text is shown in a message box by the
// application's one reporting point (see Application and reportError()).
class AppError : public std::exception
{
public:
    explicit AppError(QString text);

    const QString &text() const noexcept { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }

    // The system's own failure texts, in one place.
    static AppError fileNotFound();                                    // "File not found"
    static AppError fileAccessDenied();                                // "File access denied"
    static AppError pathNotFound();                                    // "Path not found"
    static AppError diskFull();                                        // "Disk full" (a write failed)
    static AppError invalidNumericInput();                             // "Invalid numeric input"
    static AppError cannotOpenFile(const QString &fileName);           // "Cannot open file %s"
    static AppError unknownPictureExtension(const QString &extension); // "Unknown picture file extension (.%s)"

private:
    QString m_text;
    QByteArray m_utf8;
};

} // namespace aos
