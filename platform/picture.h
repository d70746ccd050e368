#pragma once

#include "platform/apperror.h"

#include <QImage>
#include <QString>

namespace aos {

// A picture file that cannot be shown. The windows show text() alone, "Cannot open file %s";
// reason() says why, in Russian, for the instructor's tools (the bank checker, the editor):
// missing, not a picture of the kind its extension names, damaged at a byte or a record, a
// variant not supported, too large.
class PictureRefused : public AppError
{
public:
    PictureRefused(const QString &fileName, QString reason);
    // The refusal of a file that does not open: not there, or there but not to be read.
    static PictureRefused unopened(const QString &fileName);

    const QString &reason() const noexcept { return m_reason; }

private:
    QString m_reason;
};

// What a reader of picture bytes returns when it refuses them: a null image, and `reason` in
// `*whyNot` when the caller asks why.
QImage refusedPicture(QString *whyNot, const QString &reason);

// Loads a picture file for an image box; the format is chosen by the file's extension,
// case-insensitively: bmp and ico as bitmaps, wmf and emf as metafiles. A metafile is
// rendered at 96 dpi at the natural size its header gives, onto a transparent background.
// Throws PictureRefused when the file is missing, unreadable, truncated or corrupt, and
// AppError::unknownPictureExtension(extension) for any other extension.
QImage loadPicture(const QString &fileName);

// Whether `image` draws nothing to see: every pixel has one colour (transparent ones counting
// as one colour, whatever their colour channels hold).
bool drawsNothing(const QImage &image);

} // namespace aos
