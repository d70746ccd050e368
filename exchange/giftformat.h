#pragma once

#include <QString>
#include <QStringList>

// The text format markers of GIFT: a question's text or an answer may start with "[html]",
// "[markdown]", "[plain]" or "[moodle]"; without one, an answer takes its question's format
// and a question Moodle's own ("moodle", text as typed).
namespace aos::exchange::giftformat {

enum class Format { Moodle, Plain, Html };

struct Marked
{
    Format format = Format::Moodle;
    QString text; // without its marker; Markdown turned into HTML

    // The text as the bank holds it: HTML turned into plain text.
    QString plainText() const;

    // What the plain text leaves out: the targets of links, sounds, videos and embedded
    // frames (pictures are not among them).
    QStringList links() const;
};

// `text` without its format marker; `byDefault` when it has none. A bracket that names no
// format is part of the text.
Marked marked(const QString &text, Format byDefault);

} // namespace aos::exchange::giftformat
