#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace aos {

// Reads a code-page-1251 text file line by line, as every reader of the system does:
// - a line ends at CR; an LF right after the CR belongs to the line end; an LF alone is text;
// - a Ctrl-Z ends the file;
// - lines of any length are read whole;
// - reading past the end yields empty lines, never an error.
// The file is read into memory when opened and is closed again at once; a copy of a reader
// reads the same content on its own, from the copy's position.
class TextReader
{
public:
    // Opens a file by its name (a bare name is taken in the working directory).
    // Throws AppError: "File not found", or "File access denied" when it exists but cannot be read.
    explicit TextReader(const QString &fileName);

    // A reader over bytes already in memory, as if they were the file's content.
    static TextReader fromBytes(QByteArray content);

    bool atEnd() const { return m_position >= m_content.size(); }
    // The whole content as read (up to a Ctrl-Z), shared, not copied.
    const QByteArray &content() const { return m_content; }

    QString readLine();
    // The line's bytes as they stand in the file, without the line end.
    QByteArray readRawLine();
    // As readRawLine(), without copying: the view stays valid while the reader lives.
    QByteArrayView readLineView() { return nextLine(); }
    void skipLines(qint64 count);
    // The next lines, as readLineView() gives them one by one, up to `capacity` of them (at
    // least 64) and as many as are left; none only at the end. Much quicker for the short
    // lines of a long file; the views stay valid while the reader lives.
    qsizetype readLineViews(QByteArrayView *lines, qsizetype capacity);

    // Reads one blank-separated token the way a number is read from a text file: blanks,
    // tabs and line ends are skipped, then the characters up to the next one whose code is
    // 32 or less are taken. At the end of the file there is no token (std::nullopt).
    std::optional<QString> readToken();

    // Skips every character whose code is 32 or less, line ends included. Returns whether
    // text is left.
    bool skipBlanksAndControls();

private:
    TextReader() = default;
    void setContent(QByteArray content);
    QByteArrayView nextLine();

    QByteArray m_content;
    qsizetype m_position = 0;
};

// Text as the system writes it, gathered in memory: code page 1251, every line ended with
// CR LF. A CR inside the text is written as it stands; characters the code page lacks are
// written as "?". The bytes go to disk through safefile, whole.
class TextLines
{
public:
    void add(QStringView text);
    void addRaw(QByteArrayView bytes);

    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace aos
