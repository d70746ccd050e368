#pragma once

#include "exchange/portablequestion.h"

#include <QString>

namespace aos::exchange::optionhtml {

// An option as HTML. A picture is an <img> whose alt names the bank's file and whose src is
// `pictureSource`; a formula is a span whose title names its RTF file, holding its HTML or,
// when it shows a picture, an <img> of its drawing from `pictureSource`.
QString fromOption(const PortableQuestion::Option &option, const QString &pictureSource);

// A text as HTML: escaped, line breaks as <br>.
QString fromText(const QString &text);

// What an option's HTML holds: its plain text, and the bank's picture or formula file when
// the HTML names one (see fromOption()). `pictureSource` receives the src of a picture
// option's <img>.
PortableQuestion::Option toOption(const QString &html, QString *pictureSource = nullptr);

// Whether some HTML shows a picture.
bool hasPicture(const QString &html);

// The plain text of some HTML.
QString toText(const QString &html);

// Whether a picture file name has an extension the windows show (bmp, ico, wmf, emf).
bool isPictureFileName(const QString &name);

// Whether a file name taken from a file being imported may name a file of the bank: relative,
// and not leading out of the bank's folder.
bool isSafeRelativePath(const QString &path);

} // namespace aos::exchange::optionhtml
