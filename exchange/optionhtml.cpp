/*
 * Converts between an answer option and HTML that carries the bank file it names, and between HTML
 * and plain text. fromOption writes a picture as an <img> whose alt is the bank's file and a
 * formula as an aos-formula span whose title is its RTF file. toOption reads these back, accepting
 * a file name only when isSafeRelativePath holds. For HTML from elsewhere, it names the picture
 * "pictures/" plus the last part of its src.
 */
#include "exchange/optionhtml.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace aos::exchange::optionhtml {
namespace {

// Scans the tag for name="value" pairs, comparing names case-insensitively, returning the first
// match with its value decoded from HTML (&amp; becomes &). Only double-quoted values match, so
// single-quoted or unquoted attributes give an empty string. From <img src="a.bmp"
// alt="pictures/a.bmp">, "alt" gives "pictures/a.bmp".
QString attribute(const QString &tag, const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral(R"re((\w+)\s*=\s*"([^"]*)")re"));
    for (auto match = pattern.globalMatch(tag); match.hasNext();) {
        const auto found = match.next();
        if (found.captured(1).compare(name, Qt::CaseInsensitive) == 0)
            return toText(found.captured(2));
    }
    return {};
}

} // namespace

QString fromText(const QString &text)
{
    // Escaping comes first so the inserted <br> stays markup: "a<b\nc" becomes "a&lt;b<br>c".
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QString fromOption(const PortableQuestion::Option &option, const QString &pictureSource)
{
    // The checks go in order: a picture file wins over a formula. A formula with a drawing shows
    // it as an <img> with its plain text as alt. Without a drawing, option.html goes in unescaped,
    // being HTML already.
    if (!option.pictureFile.isEmpty())
        return QStringLiteral(R"re(<img src="%1" alt="%2">)re")
            .arg(pictureSource.toHtmlEscaped(), option.pictureFile.toHtmlEscaped());
    if (!option.formulaFile.isEmpty() && !option.drawing.isEmpty())
        return QStringLiteral(R"re(<span class="aos-formula" title="%1"><img src="%2" alt="%3"></span>)re")
            .arg(option.formulaFile.toHtmlEscaped(), pictureSource.toHtmlEscaped(), option.text.toHtmlEscaped());
    if (!option.formulaFile.isEmpty())
        return QStringLiteral(R"re(<span class="aos-formula" title="%1">%2</span>)re")
            .arg(option.formulaFile.toHtmlEscaped(), option.html);
    return fromText(option.text);
}

PortableQuestion::Option toOption(const QString &html, QString *pictureSource)
{
    PortableQuestion::Option option;
    static const QRegularExpression image(QStringLiteral(R"re(<img\b[^>]*>)re"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression formula(QStringLiteral(R"re(<span\b[^>]*class\s*=\s*"aos-formula"[^>]*>)re"),
                                            QRegularExpression::CaseInsensitiveOption);
    // A formula is looked for first: one that shows a picture holds an <img> of its drawing.
    if (const auto found = formula.match(html); found.hasMatch()) {
        const QString file = attribute(found.captured(), QStringLiteral("title"));
        if (isSafeRelativePath(file))
            option.formulaFile = file;
    }
    // When a formula span with an accepted title was found, its <img> is the drawing and is not
    // read as the option's picture.
    const auto found = option.formulaFile.isEmpty() ? image.match(html) : QRegularExpressionMatch();
    if (found.hasMatch()) {
        // Written here, the alt names the bank's file; elsewhere it describes the picture,
        // and the picture is kept under the last part of its source in "pictures".
        const QString alt = attribute(found.captured(), QStringLiteral("alt"));
        const QString source = attribute(found.captured(), QStringLiteral("src"));
        if (pictureSource)
            *pictureSource = source;
        // The alt is kept only when it is both safe and a shown picture type, as with
        // "pictures/a.bmp". An alt such as "A cat", or a png name, gives "pictures/" plus
        // safeFileName(src), so src "@@PLUGINFILE@@/img/cat.png" becomes "pictures/cat.png".
        option.pictureFile = isSafeRelativePath(alt) && isPictureFileName(alt)
                                 ? alt
                                 : QStringLiteral("pictures/") + safeFileName(source);
    }
    option.text = toText(html);
    return option;
}

bool hasPicture(const QString &html)
{
    // A plain substring test; an escaped "&lt;img" in text does not match.
    return html.contains(QStringLiteral("<img"), Qt::CaseInsensitive);
}

QString toText(const QString &html)
{
    // Without markup or an entity, the text is returned as it is, skipping the HTML parse, which
    // would treat its whitespace as HTML does.
    if (!html.contains(QLatin1Char('<')) && !html.contains(QLatin1Char('&')))
        return html;
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

bool isPictureFileName(const QString &name)
{
    static const QStringList shown{QStringLiteral("bmp"), QStringLiteral("ico"), QStringLiteral("wmf"),
                                   QStringLiteral("emf")};
    // The suffix after the last dot is compared lower-cased, so "A.BMP" passes while "a.png" or a
    // name without an extension does not.
    return shown.contains(QFileInfo(name).suffix().toLower());
}

bool isSafeRelativePath(const QString &path)
{
    // Backslashes, colons (such as a drive letter) and absolute paths are refused outright.
    if (path.isEmpty() || path.contains(QLatin1Char('\\')) || path.contains(QLatin1Char(':'))
        || QDir::isAbsolutePath(path))
        return false;
    const QString clean = QDir::cleanPath(path);
    // Requiring cleanPath to leave the path unchanged refuses "a//b.bmp", "./a.bmp" and
    // "a/../b.bmp" (cleaned to "b.bmp"). Any path starting with "..", including "..a", is refused
    // too.
    return clean == path && !clean.startsWith(QStringLiteral("..")) && !clean.contains(QStringLiteral("/../"));
}

} // namespace aos::exchange::optionhtml
