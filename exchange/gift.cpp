#include "exchange/gift.h"

#include "exchange/optionhtml.h"

#include <QRegularExpression>

namespace aos::exchange {
namespace {

constexpr QStringView kTypeComment = u"// aos-type:";
constexpr QStringView kSpecial = u"~=#{}:";

QString escaped(const QString &text)
{
    QString result;
    result.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == u'\\' || kSpecial.contains(c))
            result += u'\\';
        if (c == u'\n')
            result += QStringLiteral("\\n");
        else
            result += c;
    }
    return result;
}

QString unescaped(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            ++i;
            result += text[i] == u'n' ? QChar(u'\n') : text[i];
        } else {
            result += text[i];
        }
    }
    return result;
}

// The position of the first `wanted` at or after `from` that no backslash escapes; -1 if none.
qsizetype findUnescaped(QStringView text, QChar wanted, qsizetype from = 0)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == u'\\')
            ++i;
        else if (text[i] == wanted)
            return i;
    }
    return -1;
}

QString weight(const PortableQuestion &question, const PortableQuestion::Option &option, int rightCount)
{
    if (!question.severalRight)
        return option.right ? QStringLiteral("=") : QStringLiteral("~");
    if (!option.right)
        return QStringLiteral("~%-100%");
    return QStringLiteral("~%") + QString::number(100.0 / rightCount, 'g', 7) + u'%';
}

struct Answer
{
    bool right = false;
    double weight = 0;
    QString text;
};

// The answers of an answer block: each starts at an unescaped "=" or "~", may carry a
// %weight% and ends its text at an unescaped "#" (feedback).
QList<Answer> answersOf(QStringView block)
{
    QList<Answer> answers;
    QList<qsizetype> starts;
    for (qsizetype i = 0; i < block.size(); ++i) {
        if (block[i] == u'\\')
            ++i;
        else if (block[i] == u'=' || block[i] == u'~')
            starts.append(i);
    }
    for (qsizetype n = 0; n < starts.size(); ++n) {
        const qsizetype end = n + 1 < starts.size() ? starts[n + 1] : block.size();
        QStringView body = block.sliced(starts[n] + 1, end - starts[n] - 1);
        Answer answer;
        answer.right = block[starts[n]] == u'=';
        answer.weight = answer.right ? 100 : 0;
        if (body.startsWith(u'%')) {
            const qsizetype close = body.indexOf(u'%', 1);
            if (close > 0) {
                answer.weight = body.sliced(1, close - 1).toDouble();
                body = body.sliced(close + 1);
            }
        }
        if (const qsizetype feedback = findUnescaped(body, u'#'); feedback >= 0)
            body = body.first(feedback);
        answer.text = unescaped(body.trimmed());
        answers.append(answer);
    }
    return answers;
}

// Why a question is not one this system holds, from its answer block; empty if it is a
// multiple-choice question.
QString unsupportedKind(QStringView block, const QList<Answer> &answers)
{
    static const QRegularExpression trueFalse(QStringLiteral("^(T|F|TRUE|FALSE)(#.*)?$"),
                                              QRegularExpression::DotMatchesEverythingOption);
    const QString trimmed = block.trimmed().toString();
    if (trimmed.isEmpty())
        return QStringLiteral("эссе (ответ в свободной форме)");
    if (trimmed.startsWith(u'#'))
        return QStringLiteral("числовой ответ");
    if (trueFalse.match(trimmed).hasMatch())
        return QStringLiteral("«верно — неверно»");
    if (std::any_of(answers.cbegin(), answers.cend(), [](const Answer &a) { return a.text.contains(u"->"); }))
        return QStringLiteral("вопрос на соответствие");
    if (std::none_of(answers.cbegin(), answers.cend(), [](const Answer &a) { return !a.right; })
        && std::none_of(answers.cbegin(), answers.cend(), [](const Answer &a) { return a.weight != 100; }))
        return QStringLiteral("короткий ответ");
    return {};
}

PortableQuestion parseQuestion(QStringView chunk, const QString &dialogType, QString *unsupported)
{
    PortableQuestion question;
    question.dialogType = dialogType;
    QStringView rest = chunk.trimmed();
    if (rest.startsWith(u"::")) {
        qsizetype close = rest.indexOf(u"::", 2);
        while (close > 0 && rest[close - 1] == u'\\')
            close = rest.indexOf(u"::", close + 1);
        if (close > 0) {
            question.title = unescaped(rest.sliced(2, close - 2).trimmed());
            rest = rest.sliced(close + 2).trimmed();
        }
    }
    bool html = false;
    if (rest.startsWith(u'[')) {
        const qsizetype close = rest.indexOf(u']');
        if (close > 0) {
            html = rest.sliced(1, close - 1).compare(u"html", Qt::CaseInsensitive) == 0;
            rest = rest.sliced(close + 1);
        }
    }
    const qsizetype open = findUnescaped(rest, u'{');
    const qsizetype close = open >= 0 ? findUnescaped(rest, u'}', open + 1) : -1;
    if (open < 0 || close < 0) {
        *unsupported = QStringLiteral("нет блока ответов в фигурных скобках");
        return question;
    }
    QString text = unescaped(rest.first(open).trimmed());
    const QString after = unescaped(rest.sliced(close + 1).trimmed());
    if (!after.isEmpty())
        text += QStringLiteral(" _____ ") + after;
    const auto plain = [html](const QString &value) { return html ? optionhtml::toText(value) : value; };
    question.text = plain(text);
    question.pictureInText = html && optionhtml::hasPicture(text);
    if (question.title.isEmpty())
        question.title = question.text.left(40);

    const QStringView block = rest.sliced(open + 1, close - open - 1);
    const QList<Answer> answers = answersOf(block);
    *unsupported = unsupportedKind(block, answers);
    // Several right ones with "=" mean any of them; weights alone mean all that weigh.
    question.severalRight = std::none_of(answers.cbegin(), answers.cend(), [](const Answer &a) { return a.right; });
    for (const Answer &answer : answers) {
        PortableQuestion::Option option = html ? optionhtml::toOption(answer.text) : PortableQuestion::Option{};
        if (!html)
            option.text = answer.text;
        option.right = answer.weight > 0;
        question.options.append(option);
    }
    return question;
}

} // namespace

QString toGift(const QList<PortableQuestion> &questions, const QString &category)
{
    QString gift = QStringLiteral("$CATEGORY: $course$/top/%1\n\n").arg(category);
    for (const PortableQuestion &question : questions) {
        if (!question.dialogType.isEmpty())
            gift += kTypeComment + u' ' + question.dialogType + u'\n';
        gift += QStringLiteral("::%1::[html]%2 {\n")
                    .arg(escaped(question.title), escaped(optionhtml::fromText(question.text)));
        const int rightCount = int(std::count_if(question.options.cbegin(), question.options.cend(),
                                                 [](const auto &option) { return option.right; }));
        for (const PortableQuestion::Option &option : question.options)
            gift += u'\t' + weight(question, option, rightCount)
                    + escaped(optionhtml::fromOption(option, option.pictureFile)) + u'\n';
        gift += QStringLiteral("}\n\n");
    }
    return gift;
}

ImportResult fromGift(const QString &text)
{
    ImportResult result;
    QString dialogType;
    QStringList chunk;
    int number = 0;
    const auto finish = [&] {
        const QString joined = chunk.join(u'\n');
        chunk.clear();
        if (joined.trimmed().isEmpty())
            return;
        ++number;
        QString unsupported;
        const PortableQuestion question = parseQuestion(joined, dialogType, &unsupported);
        dialogType.clear();
        if (!unsupported.isEmpty())
            result.skipped.append({number, question.title, QStringLiteral("%1 здесь не ведётся").arg(unsupported)});
        else
            addToResult(result, number, question);
    };
    for (const QString &line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(kTypeComment)) {
            finish();
            dialogType = trimmed.mid(kTypeComment.size()).trimmed();
        } else if (trimmed.startsWith(u"//") || trimmed.startsWith(u"$CATEGORY:")) {
            continue;
        } else if (trimmed.isEmpty()) {
            // A blank line ends a question once its answers are closed.
            const QString sofar = chunk.join(u'\n');
            const qsizetype open = findUnescaped(sofar, u'{');
            if (open < 0 || findUnescaped(sofar, u'}', open + 1) >= 0)
                finish();
            else
                chunk.append(line);
        } else {
            chunk.append(line);
        }
    }
    finish();
    return result;
}

} // namespace aos::exchange
