/*
 * Writes bank questions as Moodle question XML and reads such files back into bank records.
 * Writing opens a quiz element with one category entry, then writes each question as a multichoice
 * record. Each answer carries a grade fraction, HTML built by optionhtml, and its picture or
 * formula drawing embedded as base64, while the dialog type travels as a tag. Reading walks the
 * quiz's question elements, parses each through readTextWithFiles and readHtml into a
 * ReadQuestion, and hands multichoice ones to addToResult. Picture names are planned on a copy of
 * one shared PictureNames and adopted only when the question is taken, so a refused question
 * leaves no picture to write.
 */
#include "exchange/moodlexml.h"

#include "exchange/optionhtml.h"
#include "platform/apperror.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace aos::exchange {
namespace {

// An answer's src starting with this prefix refers to a file embedded in the same answer; reading
// strips it to look the name up among that answer's files.
constexpr QStringView kPluginFile = u"@@PLUGINFILE@@/";
// Prefix of the tag text; what follows it is the dialog type, which reading restores.
constexpr QStringView kTypeTag = u"aos-type:";

// The category path is written with html false, so it gets no format attribute; every other text
// goes out as HTML.
void writeText(QXmlStreamWriter &xml, const QString &element, const QString &text, bool html = true)
{
    xml.writeStartElement(element);
    if (html)
        xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
    xml.writeTextElement(QStringLiteral("text"), text);
    xml.writeEndElement();
}

// A picture inside the file, as Moodle keeps a question's files.
void writePicture(QXmlStreamWriter &xml, const QString &name, const QByteArray &bytes)
{
    xml.writeStartElement(QStringLiteral("file"));
    xml.writeAttribute(QStringLiteral("name"), name);
    xml.writeAttribute(QStringLiteral("path"), QStringLiteral("/"));
    xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("base64"));
    xml.writeCharacters(QString::fromLatin1(bytes.toBase64()));
    xml.writeEndElement();
}

// Grade percentage of one answer. With one right answer, a right answer gets 100 and a wrong one
// 0. With several, each wrong one gets -100 and the right ones share 100, so three right answers
// give 33.33333 each (7 significant digits). rightCount is only divided by for a right option,
// where it is at least 1.
QString fraction(const PortableQuestion &question, const PortableQuestion::Option &option, int rightCount)
{
    if (!question.severalRight)
        return option.right ? QStringLiteral("100") : QStringLiteral("0");
    if (!option.right)
        return QStringLiteral("-100");
    return QString::number(100.0 / rightCount, 'g', 7);
}

void writeQuestion(QXmlStreamWriter &xml, const PortableQuestion &question, const QDir &bankFolder)
{
    xml.writeStartElement(QStringLiteral("question"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("multichoice"));
    xml.writeStartElement(QStringLiteral("name"));
    xml.writeTextElement(QStringLiteral("text"), question.title);
    xml.writeEndElement();
    writeText(xml, QStringLiteral("questiontext"), optionhtml::fromText(question.text));
    writeText(xml, QStringLiteral("generalfeedback"), {});
    // Fixed grading settings: grade 1, no penalty, answers not shuffled and numbered 1, 2, 3, so
    // the order of the answers stays that of the bank's slots.
    xml.writeTextElement(QStringLiteral("defaultgrade"), QStringLiteral("1"));
    xml.writeTextElement(QStringLiteral("penalty"), QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("single"),
                         question.severalRight ? QStringLiteral("false") : QStringLiteral("true"));
    xml.writeTextElement(QStringLiteral("shuffleanswers"), QStringLiteral("false"));
    xml.writeTextElement(QStringLiteral("answernumbering"), QStringLiteral("123"));
    // Counted once per question and passed to fraction() for each answer.
    const int rightCount = int(std::count_if(question.options.cbegin(), question.options.cend(),
                                             [](const auto &option) { return option.right; }));
    for (const PortableQuestion::Option &option : question.options) {
        xml.writeStartElement(QStringLiteral("answer"));
        xml.writeAttribute(QStringLiteral("fraction"), fraction(question, option, rightCount));
        xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
        // A formula that shows a picture travels as its drawing, which platforms show as it is.
        const QString name = option.drawing.isEmpty()
                                 ? QFileInfo(option.pictureFile).fileName()
                                 : QFileInfo(option.formulaFile).completeBaseName() + QStringLiteral(".png");
        xml.writeTextElement(QStringLiteral("text"), optionhtml::fromOption(option, kPluginFile + name));
        if (!option.drawing.isEmpty()) {
            writePicture(xml, name, option.drawing);
        } else if (!option.pictureFile.isEmpty()) {
            QFile picture(bankFolder.filePath(option.pictureFile));
            if (picture.open(QIODevice::ReadOnly))
                writePicture(xml, name, picture.readAll());
        }
        writeText(xml, QStringLiteral("feedback"), {});
        xml.writeEndElement();
    }
    // Written only for records that came from a bank; readQuestion takes the text after kTypeTag
    // back as dialogType.
    if (!question.dialogType.isEmpty()) {
        xml.writeStartElement(QStringLiteral("tags"));
        xml.writeStartElement(QStringLiteral("tag"));
        xml.writeTextElement(QStringLiteral("text"), kTypeTag + question.dialogType);
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// Elements HTML writes without an end tag.
bool isVoidElement(QStringView name)
{
    static const QStringList names{QStringLiteral("br"),   QStringLiteral("img"),   QStringLiteral("hr"),
                                   QStringLiteral("wbr"),  QStringLiteral("input"), QStringLiteral("col"),
                                   QStringLiteral("area"), QStringLiteral("meta"),  QStringLiteral("link")};
    // Lower-cased first, so "BR" and "Br" count as void too.
    return names.contains(name.toString().toLower());
}

// The HTML a <text> holds. Moodle writes it as character data, escaped or in CDATA, which
// is the HTML's source. Some producers write inline elements (<br/>, <b>) bare: then the
// elements are HTML, and the characters between them its text.
QString readHtml(QXmlStreamReader &xml)
{
    // Called with the reader on the start of <text>. Both readings are built side by side, because
    // which one applies is known only once a child element appears. Escaped source "a&lt;br&gt;b"
    // arrives as characters only and gives source "a<br>b". Bare "a<br/>b" gives mixed "a<br>b",
    // with no end tag since br is void.
    QString source;    // the characters as HTML source
    QString mixed;     // the characters as text between elements
    bool bare = false; // whether elements were written bare
    // Counts the open bare elements, so the end element met at depth 0 is </text> itself.
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
            source += xml.text();
            // In the mixed reading, plain characters are escaped to stay text, while CDATA is
            // taken as HTML source already.
            mixed += xml.isCDATA() ? xml.text().toString() : xml.text().toString().toHtmlEscaped();
            break;
        case QXmlStreamReader::StartElement:
            bare = true;
            ++depth;
            mixed += u'<' + xml.name().toString();
            for (const QXmlStreamAttribute &attribute : xml.attributes())
                mixed += u' ' + attribute.name().toString() + u"=\"" + attribute.value().toString().toHtmlEscaped()
                         + u'"';
            mixed += u'>';
            break;
        case QXmlStreamReader::EndElement:
            // Returning here consumes </text>, so the caller's next readNextStartElement moves on
            // to the sibling element.
            if (depth-- == 0)
                return bare ? mixed : source;
            if (!isVoidElement(xml.name()))
                mixed += u"</" + xml.name().toString() + u'>';
            break;
        default:
            break; // comments and processing instructions are no text
        }
    }
    // Reached only when input ends or the reader fails; fromMoodleXml checks hasError after its
    // loop.
    return bare ? mixed : source;
}

// The text of a <questiontext>, <answer> or like element, trimmed as Moodle trims it, with
// the files it carries.
struct TextWithFiles
{
    QString text;
    QHash<QString, QByteArray> files; // by name
};

TextWithFiles readTextWithFiles(QXmlStreamReader &xml)
{
    TextWithFiles result;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"text") {
            result.text = readHtml(xml).trimmed();
        } else if (xml.name() == u"file") {
            const QString name = xml.attributes().value(QStringLiteral("name")).toString();
            result.files.insert(name, QByteArray::fromBase64(xml.readElementText().toLatin1()));
        } else {
            xml.skipCurrentElement();
        }
    }
    return result;
}

// Moodle's reading of <single>: "false", "0" or nothing mean several right answers.
bool singleAnswer(const QString &value)
{
    // Compared after trimming and case-sensitively: "true", "1" or "False" mean one right answer,
    // while only empty, "false" or "0" mean several.
    const QString trimmed = value.trimmed();
    return !(trimmed.isEmpty() || trimmed == u"false" || trimmed == u"0");
}

// type is kept apart so that the caller can set category entries and other kinds aside. single
// defaults to true, so a question without a <single> element has one right answer, while an empty
// <single/> means several.
struct ReadQuestion
{
    QString type;
    PortableQuestion question;
    bool single = true;
    QList<double> fractions;
};

ReadQuestion readQuestion(QXmlStreamReader &xml, PictureNames &pictures)
{
    ReadQuestion read;
    read.type = xml.attributes().value(QStringLiteral("type")).toString();
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == u"name") {
            read.question.title = readTextWithFiles(xml).text;
        } else if (name == u"questiontext") {
            const QString html = readTextWithFiles(xml).text;
            read.question.text = optionhtml::toText(html).trimmed();
            // Combined with || because an <image> element may come before <questiontext> and have
            // set the flag already.
            read.question.pictureInText = read.question.pictureInText || optionhtml::hasPicture(html);
        } else if (name == u"image" || name == u"image_base64") {
            // Files of Moodle 1.9 kept the question's picture beside its text; Moodle shows it
            // after the text.
            if (!xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed().isEmpty())
                read.question.pictureInText = true;
        } else if (name == u"single") {
            read.single = singleAnswer(xml.readElementText(QXmlStreamReader::SkipChildElements));
        } else if (name == u"answer") {
            // A missing fraction attribute reads as 0, which makes a wrong answer.
            const double weight = xml.attributes().value(QStringLiteral("fraction")).toDouble();
            const TextWithFiles answer = readTextWithFiles(xml);
            QString source;
            PortableQuestion::Option option = optionhtml::toOption(answer.text, &source);
            option.text = option.text.trimmed();
            if (!option.pictureFile.isEmpty()) {
                // With src "@@PLUGINFILE@@/cat.bmp", the answer's file "cat.bmp" is looked up.
                // When the answer holds no file of that name, pictureFile keeps the name toOption
                // gave it and no picture is planned.
                const QString name = source.startsWith(kPluginFile) ? source.mid(kPluginFile.size()) : source;
                if (const auto file = answer.files.constFind(name); file != answer.files.cend())
                    option.pictureFile = pictures.place(option.pictureFile, *file);
            }
            // Any positive fraction counts as right, so a partial grade of 50 is right, while zero
            // and negative ones are wrong.
            option.right = weight > 0;
            read.fractions.append(weight);
            read.question.options.append(option);
        } else if (name == u"tags") {
            // Each child of <tags> is read as a text element; when several carry kTypeTag, the
            // last one wins.
            while (xml.readNextStartElement()) {
                const QString tag = readTextWithFiles(xml).text;
                if (tag.startsWith(kTypeTag))
                    read.question.dialogType = tag.mid(kTypeTag.size());
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // Taken only from <single>, not from how many fractions are positive.
    read.question.severalRight = !read.single;
    return read;
}

} // namespace

// The category path is "$course$/top/" followed by the given category, written before any
// question.
QByteArray toMoodleXml(const QList<PortableQuestion> &questions, const QString &category, const QDir &bankFolder)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quiz"));
    xml.writeStartElement(QStringLiteral("question"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("category"));
    writeText(xml, QStringLiteral("category"), QStringLiteral("$course$/top/") + category, false);
    xml.writeEndElement();
    for (const PortableQuestion &question : questions)
        writeQuestion(xml, question, bankFolder);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// number counts every question element except category entries, including skipped kinds, so
// reports give each question's place in the file.
ImportResult fromMoodleXml(const QByteArray &bytes, const QDir &bankFolder)
{
    ImportResult result;
    QXmlStreamReader xml(bytes);
    // The root must be quiz; anything else is refused before any question is read.
    if (!xml.readNextStartElement() || xml.name() != u"quiz")
        throw AppError(QStringLiteral("Это не файл вопросов Moodle XML: нет элемента quiz."));
    int number = 0;
    PictureNames kept(bankFolder);
    while (xml.readNextStartElement()) {
        if (xml.name() != u"question") {
            xml.skipCurrentElement();
            continue;
        }
        // The names of a question's pictures count only once it is kept.
        PictureNames withThisQuestion = kept;
        // readQuestion plans pictures on this copy; the copy replaces kept only when the question
        // is taken.
        ReadQuestion read = readQuestion(xml, withThisQuestion);
        // A category entry gets no number, and whatever it planned is dropped with the copy.
        if (read.type == u"category")
            continue;
        ++number;
        if (read.type != u"multichoice") {
            result.skipped.append(
                {number, read.question.title, QStringLiteral("вопросы типа «%1» здесь не ведутся").arg(read.type)});
            continue;
        }
        // addToResult either appends a record or a skipped note; only growth of questions shows
        // the record was taken and its pictures should stay planned.
        const qsizetype before = result.questions.size();
        addToResult(result, number, read.question);
        if (result.questions.size() > before)
            kept = withThisQuestion;
    }
    // Checked after the loop because readNextStartElement also returns false on a read error; the
    // throw discards everything read so far.
    if (xml.hasError())
        throw AppError(
            QStringLiteral("Файл Moodle XML повреждён (строка %1): %2").arg(xml.lineNumber()).arg(xml.errorString()));
    result.pictures = kept.toWrite();
    return result;
}

} // namespace aos::exchange
