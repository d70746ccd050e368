/*
 * Maps between bank records and PortableQuestion. toPortable reads a record's slots, through its
 * dialog type, into options, loading formula RTF files into HTML and, when they show a picture, a
 * PNG drawing. toBank goes the other way. It drops empty wrong options, refuses what no record can
 * hold, keeps the given dialog type when it still fits or else chooses one by contents and option
 * count, and flattens texts to one line. addToResult files each outcome either as a taken
 * question, with its origin and notes, or as a skipped note.
 */
#include "exchange/portablequestion.h"

#include "bank/dialogtype.h"
#include "exchange/formuladrawing.h"
#include "exchange/optionhtml.h"
#include "platform/apperror.h"
#include "platform/rtfreader.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace aos::exchange {
namespace {

// A formula as HTML: its text, line by line, with sub- and superscripts as <sub> and <sup>.
QString formulaHtml(const QTextDocument &document)
{
    // Each text block becomes one line, and image fragments are left out. "H", subscript "2", "O"
    // gives "H<sub>2</sub>O".
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().isImageFormat())
                continue; // travels in the formula's drawing
            const QString text = fragment.fragment().text().toHtmlEscaped();
            switch (fragment.fragment().charFormat().verticalAlignment()) {
            case QTextCharFormat::AlignSubScript:
                line += u"<sub>" + text + u"</sub>";
                break;
            case QTextCharFormat::AlignSuperScript:
                line += u"<sup>" + text + u"</sup>";
                break;
            default:
                line += text;
            }
        }
        lines.append(line);
    }
    // Trailing empty lines are dropped so that a document ending in an empty paragraph gains no
    // trailing <br>.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(u"<br>");
}

// Keys are 1-based slot numbers, and 0 or less means unset. Duplicates collapse, so key (2, 2, 0)
// gives [2].
QList<int> rightOptions(const AnswerKey &key)
{
    QList<int> rights;
    for (const int option : {key.key1, key.key2, key.key3}) {
        if (option > 0 && !rights.contains(option))
            rights.append(option);
    }
    return rights;
}

enum class Contents { Texts, Pictures, Formulas, Mixed };

// The tests run in this order. An empty option list passes the first all_of and counts as
// Pictures.
Contents contentsOf(const PortableQuestion &question)
{
    const auto all = [&question](auto has) {
        return std::all_of(question.options.cbegin(), question.options.cend(), has);
    };
    if (all([](const PortableQuestion::Option &o) { return !o.pictureFile.isEmpty(); }))
        return Contents::Pictures;
    if (all([](const PortableQuestion::Option &o) { return !o.formulaFile.isEmpty(); }))
        return Contents::Formulas;
    if (all([](const PortableQuestion::Option &o) { return o.pictureFile.isEmpty() && o.formulaFile.isEmpty(); }))
        return Contents::Texts;
    return Contents::Mixed;
}

bool holds(const DialogType &type, Contents contents)
{
    switch (type.slots) {
    case SlotContent::OptionText:
        return contents == Contents::Texts;
    case SlotContent::PictureFile:
        return contents == Contents::Pictures;
    case SlotContent::RichTextFile:
        return contents == Contents::Formulas;
    }
    // Reached only for a slots value outside the three handled ones.
    return false;
}

// The type a question without a fitting type of its own goes to; or why there is none.
std::variant<const DialogType *, QString> chooseType(const PortableQuestion &question, Contents contents)
{
    // Only text questions have a choice of sizes. Five single-answer text options go to
    // Basic_Dialog6 and seven to Basic_Dialog8. With several right answers, any count up to six
    // goes to Basic_Dialog6_multy, even fewer than three.
    const qsizetype options = question.options.size();
    const auto type = [](const char *name) { return findDialogType(QString::fromLatin1(name)); };
    switch (contents) {
    case Contents::Mixed:
        return QStringLiteral("варианты разного вида: текст, рисунки, формулы");
    case Contents::Pictures:
        if (options == 3 && !question.severalRight)
            return type("Picture_Dialog3");
        return QStringLiteral("вопрос с рисунками бывает только из трёх вариантов с одним верным");
    case Contents::Formulas:
        if (options == 6 && !question.severalRight)
            return type("Formula_Dialog6");
        return QStringLiteral("вопрос с формулами бывает только из шести вариантов с одним верным");
    case Contents::Texts:
        break;
    }
    if (question.severalRight) {
        if (options <= 6)
            return type("Basic_Dialog6_multy");
        return QStringLiteral("вариантов %1, а вопрос с несколькими верными ответами держит не больше шести")
            .arg(options);
    }
    if (options < 3)
        return QStringLiteral("вариантов %1, а вопрос держит не меньше трёх").arg(options);
    if (options > 8)
        return QStringLiteral("вариантов %1, а вопрос держит не больше восьми").arg(options);
    return type(options == 3   ? "Basic_Dialog3"
                : options == 4 ? "Basic_Dialog4"
                : options <= 6 ? "Basic_Dialog6"
                               : "Basic_Dialog8");
}

// A bank line holds no line break, nor a tab or other control character (the checker
// rejects them): a line break and the indent around it become one blank, the rest a blank each.
QString oneLine(QString text)
{
    // "a \r\n  b" becomes "a b"; any control character left afterwards is replaced one for one.
    static const QRegularExpression lineBreak(QStringLiteral("[ \t]*[\r\n]+[ \t]*"));
    text.replace(lineBreak, QStringLiteral(" "));
    for (QChar &c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace

// The title is "Вопрос N". Without a known dialog type, every slot is taken as plain text and
// severalRight stays false.
PortableQuestion toPortable(const BankQuestion &question, int number, const QDir &bankFolder)
{
    PortableQuestion portable;
    portable.title = QStringLiteral("Вопрос %1").arg(number);
    portable.text = question.text;
    portable.dialogType = question.dialogType;
    const DialogType *type = findDialogType(question.dialogType);
    portable.severalRight = type && type->severalRight;
    const QList<int> rights = rightOptions(question.key);
    const int optionCount = type ? type->optionCount : int(question.slots.size());
    for (int i = 0; i < optionCount; ++i) {
        const QString &slot = question.slots[size_t(i)];
        // Six- and eight-option records leave their last slots empty: no answer of the file.
        if (slot.trimmed().isEmpty() && !rights.contains(i + 1))
            continue;
        PortableQuestion::Option option;
        option.right = rights.contains(i + 1);
        option.text = slot;
        if (type && type->slots == SlotContent::PictureFile) {
            option.pictureFile = slot;
        } else if (type && type->slots == SlotContent::RichTextFile) {
            option.formulaFile = slot;
            // When loading throws AppError, the option still shows the file name as its HTML
            // instead of being dropped.
            try {
                QTextDocument document;
                loadRtfFile(bankFolder.filePath(slot), &document);
                option.html = formulaHtml(document);
                // Object replacement characters that stand for pictures in the document are
                // removed from the plain text.
                option.text = document.toPlainText().remove(QChar::ObjectReplacementCharacter).trimmed();
                if (showsPicture(document))
                    option.drawing = formulaDrawing(document);
            } catch (const AppError &) {
                option.html = slot.toHtmlEscaped(); // a missing formula shows its file name
            }
        }
        portable.options.append(option);
    }
    return portable;
}

std::variant<BankQuestion, QString> toBank(const PortableQuestion &given)
{
    // An empty wrong answer offers nothing to choose (Moodle drops it too), and a record
    // holds no empty option before a filled one.
    PortableQuestion question = given;
    // Removal happens before right answers are numbered, so the key counts positions in the
    // shortened list.
    question.options.removeIf([](const PortableQuestion::Option &option) {
        return !option.right && option.text.trimmed().isEmpty() && option.pictureFile.isEmpty()
               && option.formulaFile.isEmpty();
    });
    // The checks run in order, and the first failing one gives the reason returned.
    if (question.pictureInText)
        return QStringLiteral("в тексте вопроса рисунок, а текст вопроса в банке — только строка текста");
    if (question.text.trimmed().isEmpty())
        return QStringLiteral("нет текста вопроса");
    QList<int> rights;
    for (qsizetype i = 0; i < question.options.size(); ++i) {
        if (question.options[i].right)
            rights.append(int(i) + 1);
    }
    if (rights.isEmpty())
        return QStringLiteral("нет верного ответа");
    // A key holds at most three right answers, so a fourth refuses the question.
    if (rights.size() > 3)
        return QStringLiteral("верных ответов %1, а ключ вопроса держит не больше трёх").arg(rights.size());
    for (const int right : rights) {
        // right is 1-based, so right - 1 is the option's index.
        const PortableQuestion::Option &option = question.options[right - 1];
        if (option.text.trimmed().isEmpty() && option.pictureFile.isEmpty() && option.formulaFile.isEmpty())
            return QStringLiteral("верный вариант %1 пуст").arg(right);
    }

    for (const PortableQuestion::Option &option : question.options) {
        if (!option.pictureFile.isEmpty() && !optionhtml::isPictureFileName(option.pictureFile))
            return QStringLiteral("рисунок «%1» не в том формате, что показывают окна (bmp, ico, wmf, emf)")
                .arg(option.pictureFile);
    }
    const Contents contents = contentsOf(question);
    const DialogType *type = findDialogType(question.dialogType);
    // Text options may leave the last slots empty; every picture and formula slot names a file.
    const bool filesFit = type
                          && (type->slots == SlotContent::OptionText || type->optionCount == question.options.size());
    // The given type is kept only when every condition holds; otherwise one is chosen from
    // contents and count, or the reason there is none is returned.
    if (!type || type->optionCount < question.options.size() || type->severalRight != question.severalRight
        || !holds(*type, contents) || !filesFit) {
        auto chosen = chooseType(question, contents);
        if (auto *reason = std::get_if<QString>(&chosen))
            return *reason;
        type = std::get<const DialogType *>(chosen);
    }

    BankQuestion record;
    record.text = oneLine(question.text);
    record.dialogType = type->name;
    // value() gives 0 past the end, so rights [1, 4] make the key {1, 4, 0}.
    record.key = AnswerKey{rights.value(0), rights.value(1), rights.value(2)};
    for (qsizetype i = 0; i < question.options.size(); ++i) {
        const PortableQuestion::Option &option = question.options[i];
        // A picture or formula slot holds its file name, and a text slot its text flattened to one
        // line.
        record.slots[size_t(i)] = !option.pictureFile.isEmpty()   ? option.pictureFile
                                  : !option.formulaFile.isEmpty() ? option.formulaFile
                                                                  : oneLine(option.text);
    }
    return record;
}

// Notes are copied only for a taken question; a refused one leaves just the reason in skipped.
void addToResult(ImportResult &result, int number, const PortableQuestion &question)
{
    auto converted = toBank(question);
    if (auto *record = std::get_if<BankQuestion>(&converted)) {
        result.questions.append(*record);
        result.origins.append({number, question.title});
        for (const QString &note : question.notes)
            result.notes.append({number, question.title, note});
    } else {
        result.skipped.append({number, question.title, std::get<QString>(converted)});
    }
}

QString questionName(int number, const QString &title)
{
    // The title is trimmed, and a blank one gives just "вопрос N".
    return title.trimmed().isEmpty() ? QStringLiteral("вопрос %1").arg(number)
                                     : QStringLiteral("вопрос %1 «%2»").arg(number).arg(title.trimmed());
}

QString safeFileName(const QString &name)
{
    // Backslashes become slashes first, so "C:\img\a.bmp" gives "a.bmp". An empty last part, ".",
    // or ".." (as from "dir/") becomes "picture".
    QString last = QFileInfo(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    if (last.isEmpty() || last == u"." || last == u"..")
        last = QStringLiteral("picture");
    return last;
}

} // namespace aos::exchange
