/*
 * Makes imported records fit code page 1251. For each question's text and its eight slots, it can
 * first swap characters the page lacks for close forms, then it lists what still cannot be
 * written. closeForm() looks in a table built once and otherwise strips an accented ASCII letter
 * to its base. replaced() applies that character by character and records each distinct change
 * once. fitToCodePage() gathers those changes and the remaining gaps into a CodePageFit, naming
 * each place by question number and title.
 */
#include "exchange/codepagefit.h"

#include "platform/codepage.h"

#include <QHash>

namespace aos::exchange {
namespace {

// Characters code page 1251 lacks that have a close form in it.
const QHash<QChar, QChar> &closeForms()
{
    // Built on the first call and kept for the rest of the run.
    static const QHash<QChar, QChar> forms = [] {
        QHash<QChar, QChar> table;
        const QString digits = QStringLiteral("0123456789");
        const QString subscripts = QStringLiteral("₀₁₂₃₄₅₆₇₈₉");
        const QString superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
        // The three strings line up digit for digit, so index 2 maps both ₂ and ² to 2.
        for (int i = 0; i < 10; ++i) {
            table.insert(subscripts[i], digits[i]);
            table.insert(superscripts[i], digits[i]);
        }
        const std::pair<char16_t, char16_t> others[] = {
            {u'₊', u'+'},      {u'⁺', u'+'},      {u'₋', u'-'},      {u'⁻', u'-'},           {u'₌', u'='},
            {u'⁼', u'='},      {u'₍', u'('},      {u'⁽', u'('},      {u'₎', u')'},           {u'⁾', u')'},
            {u'‛', u'‘'},      {u'‟', u'“'},      {u'′', u'\''},     {u'″', u'"'},           {u'＂', u'"'},
            {u'〝', u'“'},     {u'〞', u'”'},     {u'‐', u'-'},      {u'‑', u'-'},           {u'‒', u'–'},
            {u'―', u'—'},      {u'−', u'-'},      {u'⁃', u'-'},      {u'\u2002', u' '},      {u'\u2003', u' '},
            {u'\u2007', u' '}, {u'\u2009', u' '}, {u'\u200a', u' '}, {u'\u202f', u'\u00a0'},
        };
        for (const auto &[from, to] : others)
            table.insert(QChar(from), QChar(to));
        return table;
    }();
    return forms;
}

// The close form of `c` in the code page, or a null character when it has none.
QChar closeForm(QChar c)
{
    // The table is tried first, so a mapped character never reaches normalization.
    if (const auto found = closeForms().constFind(c); found != closeForms().cend())
        return *found;
    // An accented Latin letter decomposes into its base letter and combining marks.
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    // Accepted only for an ASCII letter followed solely by combining marks: é gives e, while a
    // Cyrillic base at or above 0x80 is refused.
    if (decomposed.size() > 1 && decomposed[0].unicode() < 0x80 && decomposed[0].isLetter()
        && std::all_of(decomposed.cbegin() + 1, decomposed.cend(), [](QChar mark) { return mark.isMark(); }))
        return decomposed[0];
    return {};
}

// `text` with what can be replaced replaced; the replacements, once each, into `made`.
QString replaced(const QString &text, QStringList *made)
{
    // A text that already fits is returned untouched, without the per-character scan.
    if (cp1251::unencodable(text).isEmpty())
        return text;
    QString result = text;
    for (QChar &c : result) {
        if (!cp1251::unencodable(QStringView(&c, 1)).isEmpty()) {
            if (const QChar form = closeForm(c); !form.isNull()) {
                const QString change = QString(c) + QStringLiteral(" → ") + form;
                if (!made->contains(change))
                    made->append(change);
                // A character with no close form is left as it is, for the later check to report.
                c = form;
            }
        }
    }
    return result;
}

} // namespace

CodePageFit fitToCodePage(ImportResult &imported, bool replace)
{
    CodePageFit fit;
    for (qsizetype i = 0; i < imported.questions.size(); ++i) {
        BankQuestion &question = imported.questions[i];
        // A question without a recorded origin is named by its 1-based position and has no title.
        const QuestionOrigin origin = imported.origins.value(i, QuestionOrigin{int(i) + 1, {}});
        const auto fitText = [&](QString &text, const QString &where) {
            if (replace) {
                QStringList made;
                text = replaced(text, &made);
                if (!made.isEmpty())
                    fit.replaced.append(
                        QStringLiteral("%1, %2: заменены знаки %3")
                            .arg(questionName(origin.number, origin.title), where, made.join(QStringLiteral(", "))));
            }
            // Runs whether or not replacement was asked for, and after it, so lacking lists only
            // what is left.
            if (const QStringList lacking = cp1251::unencodable(text); !lacking.isEmpty())
                fit.lacking.append(QStringLiteral("%1, %2: знаки вне кодовой страницы 1251: %3")
                                       .arg(questionName(origin.number, origin.title), where, lacking.join(u' ')));
        };
        fitText(question.text, QStringLiteral("текст вопроса"));
        for (size_t slot = 0; slot < question.slots.size(); ++slot)
            fitText(question.slots[slot], QStringLiteral("вариант %1").arg(slot + 1));
    }
    return fit;
}

} // namespace aos::exchange
