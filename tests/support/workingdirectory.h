#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace aos::test {

// A fresh, empty working directory for one test: the system opens its files by bare name,
// so the test changes into it and back again when this goes out of scope.
class WorkingDirectory
{
public:
    WorkingDirectory();
    ~WorkingDirectory();

    WorkingDirectory(const WorkingDirectory &) = delete;
    WorkingDirectory &operator=(const WorkingDirectory &) = delete;

    QString path() const { return m_directory.path(); }

    // Writes `bytes` exactly as given (no line-end or code-page conversion).
    void write(const QString &fileName, const QByteArray &bytes) const;
    // Writes lines encoded in code page 1251, each ended by CR LF.
    void writeLines(const QString &fileName, const QStringList &lines) const;
    QByteArray read(const QString &fileName) const;
    bool exists(const QString &fileName) const;
    // Copies a file from tests/fixtures into the working directory under the same name.
    void copyFixture(const QString &fixtureName) const;

private:
    QTemporaryDir m_directory;
    QString m_previous;
};

// Lines joined with CR LF after each, encoded in code page 1251: the bytes of a text file
// as the system writes it.
QByteArray cp1251Lines(const QStringList &lines);

} // namespace aos::test
