#include "exchange/giftformat.h"

#include "exchange/optionhtml.h"

#include <QRegularExpression>
#include <QTextDocument>

namespace aos::exchange::giftformat {
namespace {

QString markdownAsHtml(const QString &markdown)
{
    QTextDocument document;
    document.setMarkdown(markdown);
    return document.toHtml();
}

} // namespace

QString Marked::plainText() const
{
    return format == Format::Html ? optionhtml::toText(text).trimmed() : text;
}

QStringList Marked::links() const
{
    if (format != Format::Html)
        return {};
    static const QRegularExpression tag(
        QStringLiteral(
            R"re(<(?:a|audio|video|source|track|embed|iframe|object)\b[^>]*?\b(?:href|src|data)\s*=\s*("[^"]*"|'[^']*'|[^\s>]+))re"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList targets;
    for (auto match = tag.globalMatch(text); match.hasNext();) {
        QString target = match.next().captured(1);
        if (target.startsWith(u'"') || target.startsWith(u'\''))
            target = target.mid(1, target.size() - 2);
        target = optionhtml::toText(target);
        if (!target.isEmpty() && !targets.contains(target))
            targets.append(target);
    }
    return targets;
}

Marked marked(const QString &text, Format byDefault)
{
    static const QRegularExpression marker(QStringLiteral(R"re(^\s*\[(html|markdown|plain|moodle)\])re"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = marker.match(text);
    if (!found.hasMatch())
        return {byDefault, text};
    const QString name = found.captured(1).toLower();
    const QString rest = text.mid(found.capturedEnd()).trimmed();
    if (name == u"html")
        return {Format::Html, rest};
    if (name == u"markdown")
        return {Format::Html, markdownAsHtml(rest)};
    return {name == u"plain" ? Format::Plain : Format::Moodle, rest};
}

} // namespace aos::exchange::giftformat
