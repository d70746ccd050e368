#pragma once

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QList>
#include <QString>

namespace aos::exchange {

// A picture that came inside an imported file, kept beside the bank under `file` (relative
// to the bank's folder).
struct ImportedPicture
{
    QString file;
    QByteArray bytes;
};

// The names the pictures of one import are kept under beside a bank: the name wanted when
// no file has it or that file holds the same bytes, else a free name beside it. Nothing is
// written here: a question may still be left out, or the whole bank refused, after its
// pictures are named.
class PictureNames
{
public:
    explicit PictureNames(const QDir &bankFolder);

    // The name `bytes` are kept under; a picture not yet beside the bank joins toWrite().
    QString place(const QString &wanted, const QByteArray &bytes);

    const QList<ImportedPicture> &toWrite() const { return m_toWrite; }

private:
    bool holds(const QString &relative, const QByteArray &bytes, bool *free) const;

    QDir m_bankFolder;
    QHash<QString, QByteArray> m_planned; // by relative name
    QList<ImportedPicture> m_toWrite;
};

// Writes the pictures beside the bank in `bankFolder`, making their folders.
void writePictures(const QList<ImportedPicture> &pictures, const QDir &bankFolder);

} // namespace aos::exchange
