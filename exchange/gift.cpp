#include "exchange/gift.h"

#include "exchange/giftformat.h"
#include "exchange/optionhtml.h"

#include <QRegularExpression>

#include <cmath>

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

// The weight prefix of an option. A single-answer question whose options are all right keeps
// one "=" and weighs the rest 100 %: answers all written with "=" read back as a short answer.
QString weight(const PortableQuestion &question, qsizetype index, int rightCount)
{
    const PortableQuestion::Option &option = question.options[index];
    if (!question.severalRight) {
        if (!option.right)
            return QStringLiteral("~");
        const bool allRight = rightCount == question.options.size();
        const bool firstRight = std::find_if(question.options.cbegin(), question.options.cend(),
                                             [](const auto &o) { return o.right; })
                                    - question.options.cbegin()
                                == index;
        return allRight && !firstRight ? QStringLiteral("~%100%") : QStringLiteral("=");
    }
    if (!option.right)
        return QStringLiteral("~%-100%");
    return QStringLiteral("~%") + QString::number(100.0 / rightCount, 'g', 7) + u'%';
}

struct Answer
{
    bool right = false; // written with "=": the right one of a single-answer question
    bool tilde = false; // written with "~" (also "~="): what makes a block multiple choice
    double weight = 0;  // percent, from %weight%; "=" alone weighs 100
    QString text;
};

// The answers of an answer block: each starts at an unescaped "=" or "~", may carry a
// %weight% and ends its text at an unescaped "#" (feedback). "~=" is one right answer, as
// banks written by hand often spell it.
QList<Answer> answersOf(QStringView block)
{
    QList<Answer> answers;
    QList<qsizetype> starts;
    QList<bool> tildes;
    for (qsizetype i = 0; i < block.size(); ++i) {
        if (block[i] == u'\\') {
            ++i;
        } else if (block[i] == u'=' && !starts.isEmpty() && tildes.last()
                   && block.sliced(starts.last() + 1, i - starts.last() - 1).trimmed().isEmpty()) {
            starts.last() = i;
        } else if (block[i] == u'=' || block[i] == u'~') {
            starts.append(i);
            tildes.append(block[i] == u'~');
        }
    }
    for (qsizetype n = 0; n < starts.size(); ++n) {
        const qsizetype end = n + 1 < starts.size() ? starts[n + 1] : block.size();
        QStringView body = block.sliced(starts[n] + 1, end - starts[n] - 1);
        Answer answer;
        answer.right = block[starts[n]] == u'=';
        answer.tilde = tildes[n];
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

// Why a question is not one this system holds, as Moodle tells the kinds apart: any "~"
// makes multiple choice; without one, "=" answers are short answers (whatever they weigh)
// or, with "->", matching. Empty if it is a multiple-choice question.
QString unsupportedKind(QStringView block, const QList<Answer> &answers)
{
    static const QRegularExpression trueFalse(QStringLiteral("^(T|F|TRUE|FALSE)(#.*)?$"),
                                              QRegularExpression::DotMatchesEverythingOption);
    const QString trimmed = block.trimmed().toString();
    if (trimmed.isEmpty())
        return QStringLiteral("эссе (ответ в свободной форме)");
    if (trimmed.startsWith(u'#'))
        return QStringLiteral("числовой ответ");
    if (std::any_of(answers.cbegin(), answers.cend(), [](const Answer &a) { return a.tilde; }))
        return {};
    if (std::any_of(answers.cbegin(), answers.cend(), [](const Answer &a) { return a.text.contains(u"->"); }))
        return QStringLiteral("вопрос на соответствие");
    if (trueFalse.match(trimmed).hasMatch())
        return QStringLiteral("«верно — неверно»");
    return QStringLiteral("короткий ответ");
}

// Sets each option right or wrong by its weight, with a note where the bank cannot hold what
// the weights mean: an option is either right or wrong there, and when several are right
// the examinee must tick them all.
void takeWeights(PortableQuestion &question, const QList<Answer> &answers)
{
    double rightWeight = 0;
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const Answer &answer = answers[i];
        PortableQuestion::Option &option = question.options[i];
        if (question.severalRight) {
            option.right = answer.weight > 0;
            rightWeight += std::max(answer.weight, 0.0);
        } else {
            option.right = answer.weight >= 100;
            if (answer.weight > 0 && answer.weight < 100)
                question.notes.append(QStringLiteral("вариант %1 «%2» весит %3 %, а в банке вариант либо верен, "
                                                     "либо нет: он взят неверным")
                                          .arg(i + 1)
                                          .arg(option.text)
                                          .arg(answer.weight));
        }
    }
    if (question.severalRight && rightWeight > 0 && std::abs(rightWeight - 100) > 0.5)
        question.notes.append(QStringLiteral("верные варианты весят вместе %1 %, а в банке засчитывается только "
                                             "выбор всех вариантов с весом больше нуля")
                                  .arg(rightWeight));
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
    const qsizetype open = findUnescaped(rest, u'{');
    const qsizetype close = open >= 0 ? findUnescaped(rest, u'}', open + 1) : -1;
    if (open < 0 || close < 0) {
        if (question.title.isEmpty())
            question.title = unescaped(rest).left(40);
        *unsupported = open < 0 ? QStringLiteral("нет вариантов ответа в фигурных скобках: это описание, а не вопрос")
                                : QStringLiteral("фигурная скобка блока ответов не закрыта");
        return question;
    }
    QString text = unescaped(rest.first(open).trimmed());
    const QString after = unescaped(rest.sliced(close + 1).trimmed());
    if (!after.isEmpty())
        text += QStringLiteral(" _____ ") + after;
    const giftformat::Marked questionText = giftformat::marked(text, giftformat::Format::Moodle);
    question.text = questionText.plainText();
    question.pictureInText = questionText.format == giftformat::Format::Html
                             && optionhtml::hasPicture(questionText.text);
    for (const QString &link : questionText.links())
        question.notes.append(QStringLiteral("из текста вопроса убрана ссылка на «%1»: банк не держит ни ссылок, "
                                             "ни звука, ни видео")
                                  .arg(link));
    if (question.title.isEmpty())
        question.title = question.text.left(40);

    const QStringView block = rest.sliced(open + 1, close - open - 1);
    const QList<Answer> answers = answersOf(block);
    if (const QString kind = unsupportedKind(block, answers); !kind.isEmpty()) {
        *unsupported = QStringLiteral("%1: такие вопросы здесь не ведутся").arg(kind);
        return question;
    }
    // Any "=" makes a single-answer question; weights alone mean all that weigh must be ticked.
    question.severalRight = std::none_of(answers.cbegin(), answers.cend(), [](const Answer &a) { return a.right; });
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const giftformat::Marked answer = giftformat::marked(answers[i].text, questionText.format);
        PortableQuestion::Option option = answer.format == giftformat::Format::Html ? optionhtml::toOption(answer.text)
                                                                                    : PortableQuestion::Option{};
        option.text = answer.plainText();
        for (const QString &link : answer.links())
            question.notes.append(QStringLiteral("из варианта %1 убрана ссылка на «%2»: банк не держит ни ссылок, "
                                                 "ни звука, ни видео")
                                      .arg(i + 1)
                                      .arg(link));
        question.options.append(option);
    }
    takeWeights(question, answers);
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
        for (qsizetype i = 0; i < question.options.size(); ++i)
            gift += u'\t' + weight(question, i, rightCount)
                    + escaped(optionhtml::fromOption(question.options[i], question.options[i].pictureFile)) + u'\n';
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
            result.skipped.append({number, question.title, unsupported});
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
