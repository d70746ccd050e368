#include "platform/rtfreader.h"

#include "platform/apperror.h"
#include "platform/charsets.h"
#include "platform/codepage.h"
#include "platform/rtfpicture.h"
#include "platform/symbolfont.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <vector>

namespace aos {

namespace {

constexpr int deepestGroup = 100;     // past this, groups are read flat
constexpr int longestWord = 32;       // letters of a control word that count
constexpr int longestNumber = 10;     // digits of a parameter that count
constexpr int defaultFontSize = 24;   // half-points
constexpr int defaultShift = 6;       // \up and \dn without a parameter, half-points

enum class Destination {
    Text,        // shown
    Hidden,      // read for its pictures only (shape properties, the ANSI half of \upr)
    FontTable,
    ColorTable,
    Picture,
};

enum class Shift { None, Super, Sub };

struct FontEntry
{
    QString family;
    QByteArray nameBytes;
    QString realFamily; // from {\*\fname ...}
    int charset = -1;
    int codePage = 0;   // \cpg
};

struct State
{
    Destination destination = Destination::Text;
    int font = -1;      // -1: the default font
    int fontSize = defaultFontSize;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0;
    int background = 0;
    Shift shift = Shift::None;
    int raise = 0;      // \up (positive) and \dn (negative), half-points
    int unicodeSkip = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
};

class RtfParser
{
public:
    RtfParser(const QByteArray &rtf, QTextDocument *document)
        : m_data(rtf), m_document(document), m_cursor(document)
    {}

    void parse();

private:
    // Reading the bytes.
    bool atEnd() const { return m_pos >= m_data.size(); }
    char peek() const { return m_data.at(m_pos); }
    void readControl();
    void readControlWord();
    void readHexEscape();
    void skipGroupBody();
    void skipBinary(qint64 count);

    // Groups and destinations.
    void openGroup();
    void closeGroup();
    bool startDestination(const QByteArray &word, bool ignorable);
    void handleWord(const QByteArray &word, bool hasParameter, int parameter);
    bool handleCharacterWord(const QByteArray &word, bool hasParameter, int parameter);
    bool handleSpecialCharacter(const QByteArray &word);
    void handleFontTableWord(const QByteArray &word, int parameter);
    void handlePictureWord(const QByteArray &word, bool hasParameter, int parameter);
    void finishPicture();

    // Text.
    void addByte(char byte);
    void addUnicode(int code);
    void addText(QStringView text);
    void changed();
    void flushBytes();
    void flushRun();
    void endParagraph();
    void startPendingParagraph();
    void finish();
    bool skippingFallback();

    const FontEntry *currentFont() const;
    int currentCodePage() const;
    bool symbolFont() const;
    QTextCharFormat charFormat() const;
    QTextBlockFormat blockFormat() const;

    const QByteArray &m_data;
    qsizetype m_pos = 0;
    QTextDocument *m_document;
    QTextCursor m_cursor;

    State m_state;
    std::vector<State> m_stack;
    int m_flatDepth = 0;        // groups opened past the depth limit
    bool m_ignorableNext = false;
    int m_fallbackToSkip = 0;   // \ucN bytes still to skip after a \u character

    int m_defaultFont = 0;
    int m_ansiCodePage = 1252;
    QHash<int, FontEntry> m_fonts;
    int m_fontBeingRead = -1;
    std::vector<QColor> m_colors;
    QColor m_colorBeingRead;
    bool m_colorHasValue = false;

    QByteArray m_bytes;         // 8-bit text not yet decoded
    QString m_run;              // decoded text in one format, not yet inserted
    QTextCharFormat m_runFormat;
    bool m_formatChanged = true;
    bool m_paragraphPending = false; // a \par was read and nothing after it yet

    RtfPicture m_picture;
    int m_imageCount = 0;
};

void RtfParser::parse()
{
    while (!atEnd()) {
        const char c = m_data.at(m_pos++);
        switch (c) {
        case '{':
            m_fallbackToSkip = 0;
            openGroup();
            break;
        case '}':
            m_fallbackToSkip = 0;
            if (m_stack.size() == 1 && m_flatDepth == 0) {
                finish(); // text after the document's last brace is not part of it
                return;
            }
            closeGroup();
            break;
        case '\\':
            readControl();
            break;
        case '\r':
        case '\n':
            break;
        default:
            if (m_state.destination == Destination::Picture) {
                if (std::isxdigit(static_cast<unsigned char>(c)))
                    m_picture.hexDigits += c;
            } else if (!skippingFallback()) {
                addByte(c);
            }
            break;
        }
    }
    finish();
}

bool RtfParser::skippingFallback()
{
    if (m_fallbackToSkip <= 0)
        return false;
    --m_fallbackToSkip;
    return true;
}

void RtfParser::readControl()
{
    if (atEnd())
        return;
    const char c = peek();
    if (std::isalpha(static_cast<unsigned char>(c))) {
        readControlWord();
        return;
    }
    ++m_pos;
    if (c == '\'') {
        readHexEscape();
        return;
    }
    if (skippingFallback())
        return;
    switch (c) {
    case '*': m_ignorableNext = true; break;
    case '\\': case '{': case '}': addByte(c); break;
    case '~': addText(QString(QChar(0x00A0))); break;
    case '-': addText(QString(QChar(0x00AD))); break;
    case '_': addText(QString(QChar(0x2011))); break;
    case '\r': case '\n': endParagraph(); break;
    default: break;
    }
}

void RtfParser::readControlWord()
{
    QByteArray word;
    while (!atEnd() && std::isalpha(static_cast<unsigned char>(peek()))) {
        if (word.size() < longestWord)
            word += peek();
        ++m_pos;
    }
    bool negative = false;
    if (!atEnd() && peek() == '-') {
        negative = true;
        ++m_pos;
    }
    bool hasParameter = false;
    qint64 value = 0;
    int digits = 0;
    while (!atEnd() && std::isdigit(static_cast<unsigned char>(peek()))) {
        if (digits++ < longestNumber)
            value = value * 10 + (peek() - '0');
        hasParameter = true;
        ++m_pos;
    }
    if (!atEnd() && peek() == ' ')
        ++m_pos; // the delimiting space belongs to the word
    value = std::clamp<qint64>(negative ? -value : value, -2147483647, 2147483647);
    const int parameter = int(value);

    if (word == "bin") {
        const qint64 count = hasParameter && value > 0 ? value : 0;
        if (m_state.destination == Destination::Picture && !skippingFallback())
            m_picture.binary += m_data.mid(m_pos, qsizetype(std::min<qint64>(count, m_data.size() - m_pos)));
        else
            skippingFallback();
        skipBinary(count);
        return;
    }
    if (skippingFallback())
        return;

    const bool ignorable = m_ignorableNext;
    m_ignorableNext = false;
    if (word == "u" && !ignorable) { // the commonest word by far in Unicode-era files
        addUnicode(parameter);
        m_fallbackToSkip = m_state.unicodeSkip;
        return;
    }
    if (startDestination(word, ignorable))
        return;
    handleWord(word, hasParameter, parameter);
}

void RtfParser::readHexEscape()
{
    int value = 0;
    int digits = 0;
    while (digits < 2 && !atEnd() && std::isxdigit(static_cast<unsigned char>(peek()))) {
        value = value * 16 + QByteArray(1, peek()).toInt(nullptr, 16);
        ++digits;
        ++m_pos;
    }
    if (skippingFallback() || digits == 0)
        return;
    if (m_state.destination == Destination::FontTable) {
        if (m_fontBeingRead >= 0)
            m_fonts[m_fontBeingRead].nameBytes += char(value);
        return;
    }
    addByte(char(value));
}

void RtfParser::skipBinary(qint64 count)
{
    m_pos += qsizetype(std::min<qint64>(count, m_data.size() - m_pos));
}

// Skips to the brace that closes the current group, without reading what lies inside.
void RtfParser::skipGroupBody()
{
    qint64 depth = 1;
    while (!atEnd()) {
        const char c = m_data.at(m_pos++);
        if (c == '\\') {
            if (atEnd())
                break;
            if (std::isalpha(static_cast<unsigned char>(peek()))) {
                const qsizetype start = m_pos;
                while (!atEnd() && std::isalpha(static_cast<unsigned char>(peek())))
                    ++m_pos;
                const bool isBin = m_data.sliced(start, m_pos - start) == "bin";
                qint64 value = 0;
                int digits = 0;
                bool negative = !atEnd() && peek() == '-';
                if (negative)
                    ++m_pos;
                while (!atEnd() && std::isdigit(static_cast<unsigned char>(peek()))) {
                    if (digits++ < longestNumber)
                        value = value * 10 + (peek() - '0');
                    ++m_pos;
                }
                if (!atEnd() && peek() == ' ')
                    ++m_pos;
                if (isBin && !negative)
                    skipBinary(value);
            } else {
                ++m_pos; // an escaped brace or backslash
            }
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            --m_pos; // let the main loop close the group
            return;
        }
    }
}

void RtfParser::openGroup()
{
    flushBytes();
    m_ignorableNext = false;
    if (m_stack.size() >= size_t(deepestGroup)) {
        ++m_flatDepth;
        return;
    }
    m_stack.push_back(m_state);
}

void RtfParser::closeGroup()
{
    flushBytes();
    m_ignorableNext = false;
    if (m_flatDepth > 0) {
        --m_flatDepth;
        return;
    }
    if (m_stack.empty())
        return; // an extra closing brace
    if (m_state.destination == Destination::Picture && m_stack.back().destination != Destination::Picture)
        finishPicture();
    if (m_state.destination == Destination::FontTable && m_stack.back().destination == Destination::FontTable)
        m_fontBeingRead = -1; // one braced font entry ends
    m_state = m_stack.back();
    m_stack.pop_back();
    changed();
}

bool RtfParser::startDestination(const QByteArray &word, bool ignorable)
{
    static const QSet<QByteArray> skipped = {
        "info", "stylesheet", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
        "footerf", "objdata", "nonshppict", "themedata", "datastore", "colorschememapping", "fldinst",
        "footnote", "annotation", "atnid", "atnauthor", "listtable", "listoverridetable", "rsidtbl",
        "latentstyles", "xmlnstbl", "generator", "pgdsctbl", "ftnsep", "ftnsepc", "aftnsep", "aftnsepc",
        "ftncn", "objclass", "objname", "objalias", "bkmkstart", "bkmkend", "revtbl", "pntext", "pntxta",
        "pntxtb", "filetbl", "docvar", "template", "userprops", "fchars", "lchars", "falt", "panose",
        "blipuid", "picprop", "xe", "tc", "txe", "author", "operator", "title", "subject", "comment",
        "keywords", "company", "doccomm", "mmath", "wgrffmtfilter", "passwordhash",
    };
    auto enter = [this](Destination destination) {
        flushBytes();
        m_state.destination = destination;
        return true;
    };
    if (word == "fonttbl")
        return enter(Destination::FontTable);
    if (word == "colortbl")
        return enter(Destination::ColorTable);
    if (word == "pict") {
        m_picture = RtfPicture();
        return enter(Destination::Picture);
    }
    if (word == "fname" && m_state.destination == Destination::FontTable) {
        // {\*\fname Arial;} names the real family behind a display name such as "Arial CYR".
        const qsizetype end = m_data.indexOf(';', m_pos);
        const qsizetype close = m_data.indexOf('}', m_pos);
        if (end >= 0 && (close < 0 || end < close) && m_fontBeingRead >= 0)
            m_fonts[m_fontBeingRead].realFamily = QString::fromLatin1(m_data.sliced(m_pos, end - m_pos)).trimmed();
        skipGroupBody();
        return true;
    }
    if (word == "shp" || word == "shpinst" || word == "sp" || word == "sn" || word == "sv" || word == "upr")
        return enter(m_state.destination == Destination::Text || m_state.destination == Destination::Hidden
                         ? Destination::Hidden : m_state.destination);
    if (word == "ud" || word == "shppict" || word == "fldrslt" || word == "result")
        return enter(Destination::Text);
    // After \* a destination we do not know is skipped whole, as are the known ones that
    // hold nothing to show.
    if (ignorable || skipped.contains(word)) {
        skipGroupBody();
        return true;
    }
    return false;
}

void RtfParser::handleWord(const QByteArray &word, bool hasParameter, int parameter)
{
    switch (m_state.destination) {
    case Destination::FontTable:
        handleFontTableWord(word, parameter);
        return;
    case Destination::ColorTable:
        if (word == "red") { m_colorBeingRead.setRed(std::clamp(parameter, 0, 255)); m_colorHasValue = true; }
        else if (word == "green") { m_colorBeingRead.setGreen(std::clamp(parameter, 0, 255)); m_colorHasValue = true; }
        else if (word == "blue") { m_colorBeingRead.setBlue(std::clamp(parameter, 0, 255)); m_colorHasValue = true; }
        return;
    case Destination::Picture:
        handlePictureWord(word, hasParameter, parameter);
        return;
    case Destination::Text:
    case Destination::Hidden:
        break;
    }
    flushBytes(); // 8-bit text read so far is decoded in the state it was written in

    if (word == "par" || word == "sect" || word == "page" || word == "row") {
        endParagraph();
    } else if (word == "pard") {
        m_state.alignment = Qt::AlignLeft;
    } else if (word == "ql" || word == "qc" || word == "qr" || word == "qj") {
        m_state.alignment = word == "qc" ? Qt::AlignHCenter : word == "qr" ? Qt::AlignRight
                          : word == "qj" ? Qt::AlignJustify : Qt::AlignLeft;
    } else if (word == "ansicpg") {
        m_ansiCodePage = parameter > 0 ? parameter : 1252;
    } else if (word == "mac" || word == "pc" || word == "pca") {
        m_ansiCodePage = word == "mac" ? 10000 : word == "pc" ? 437 : 850;
    } else if (word == "deff") {
        m_defaultFont = parameter;
    } else if (word == "uc") {
        m_state.unicodeSkip = std::clamp(parameter, 0, 10);
    } else if (word == "u") {
        addUnicode(parameter);
        m_fallbackToSkip = m_state.unicodeSkip;
    } else if (!handleCharacterWord(word, hasParameter, parameter)) {
        handleSpecialCharacter(word);
    }
}

bool RtfParser::handleCharacterWord(const QByteArray &word, bool hasParameter, int parameter)
{
    State &s = m_state;
    const bool on = !hasParameter || parameter != 0;
    if (word == "plain") {
        const State plain;
        s.font = plain.font; s.fontSize = plain.fontSize; s.bold = s.italic = s.underline = s.strike = false;
        s.color = s.background = 0; s.shift = Shift::None; s.raise = 0;
    } else if (word == "f") {
        s.font = parameter;
    } else if (word == "fs") {
        s.fontSize = hasParameter && parameter > 0 ? std::min(parameter, 3276) : defaultFontSize;
    } else if (word == "b") {
        s.bold = on;
    } else if (word == "i") {
        s.italic = on;
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "ulth") {
        s.underline = on;
    } else if (word == "ulnone") {
        s.underline = false;
    } else if (word == "strike" || word == "striked") {
        s.strike = on;
    } else if (word == "cf") {
        s.color = parameter;
    } else if (word == "highlight" || word == "cb" || word == "chcbpat") {
        s.background = parameter;
    } else if (word == "super") {
        s.shift = Shift::Super;
    } else if (word == "sub") {
        s.shift = Shift::Sub;
    } else if (word == "nosupersub") {
        s.shift = Shift::None;
    } else if (word == "up") {
        s.raise = hasParameter ? parameter : defaultShift;
    } else if (word == "dn") {
        s.raise = -(hasParameter ? parameter : defaultShift);
    } else {
        return false;
    }
    changed();
    return true;
}

bool RtfParser::handleSpecialCharacter(const QByteArray &word)
{
    static const QHash<QByteArray, char16_t> characters = {
        {"tab", u'\t'}, {"cell", u'\t'}, {"line", 0x2028}, {"emdash", 0x2014}, {"endash", 0x2013},
        {"bullet", 0x2022}, {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C},
        {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},
        {"zwj", 0x200D}, {"zwnj", 0x200C}, {"ltrmark", 0x200E}, {"rtlmark", 0x200F},
    };
    const auto found = characters.constFind(word);
    if (found == characters.cend())
        return false;
    addText(QString(QChar(*found)));
    return true;
}

void RtfParser::handleFontTableWord(const QByteArray &word, int parameter)
{
    if (word == "f") {
        m_fontBeingRead = parameter;
        m_fonts[parameter]; // declared, even without a name
    } else if (m_fontBeingRead >= 0 && word == "fcharset") {
        m_fonts[m_fontBeingRead].charset = parameter;
    } else if (m_fontBeingRead >= 0 && word == "cpg") {
        m_fonts[m_fontBeingRead].codePage = parameter;
    }
}

void RtfParser::handlePictureWord(const QByteArray &word, bool hasParameter, int parameter)
{
    using Kind = RtfPicture::Kind;
    RtfPicture &p = m_picture;
    if (word == "pngblip") p.kind = Kind::Png;
    else if (word == "jpegblip") p.kind = Kind::Jpeg;
    else if (word == "dibitmap") p.kind = Kind::Dib;
    else if (word == "wmetafile") p.kind = Kind::Wmf;
    else if (word == "emfblip") p.kind = Kind::Emf;
    else if (word == "wbitmap" || word == "macpict" || word == "pmmetafile") p.kind = Kind::Unknown;
    else if (word == "picw") p.width = parameter;
    else if (word == "pich") p.height = parameter;
    else if (word == "picwgoal") p.goalWidth = parameter;
    else if (word == "pichgoal") p.goalHeight = parameter;
    else if (word == "picscalex" && hasParameter) p.scaleX = parameter;
    else if (word == "picscaley" && hasParameter) p.scaleY = parameter;
}

void RtfParser::finishPicture()
{
    const QImage image = imageOfRtfPicture(m_picture);
    m_picture = RtfPicture();
    if (image.isNull())
        return;
    flushRun();
    if (m_paragraphPending)
        startPendingParagraph();
    const QString name = QStringLiteral("rtf-picture-%1").arg(++m_imageCount);
    m_document->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(image.width());
    format.setHeight(image.height());
    m_cursor.insertImage(format);
}

const FontEntry *RtfParser::currentFont() const
{
    const auto found = m_fonts.constFind(m_state.font >= 0 ? m_state.font : m_defaultFont);
    return found == m_fonts.cend() ? nullptr : &*found;
}

int RtfParser::currentCodePage() const
{
    if (const FontEntry *font = currentFont()) {
        if (font->codePage > 0)
            return font->codePage;
        if (font->charset >= 0 && font->charset != 1) {
            if (const int codePage = charsets::codePageOfCharset(font->charset))
                return codePage;
        }
    }
    return m_ansiCodePage;
}

bool RtfParser::symbolFont() const
{
    const FontEntry *font = currentFont();
    return font && (font->charset == charsets::symbolCharset || font->family.compare(u"Symbol", Qt::CaseInsensitive) == 0);
}

void RtfParser::addByte(char byte)
{
    switch (m_state.destination) {
    case Destination::Text:
        if (byte == '\t') {
            addText(QStringLiteral("\t"));
        } else if (byte != '\0') {
            m_bytes += byte;
        }
        break;
    case Destination::FontTable:
        if (m_fontBeingRead < 0)
            break;
        if (byte == ';') {
            FontEntry &font = m_fonts[m_fontBeingRead];
            font.family = charsets::decodeForCharset(font.charset == charsets::symbolCharset ? 0 : font.charset,
                                                     font.nameBytes).trimmed();
            m_fontBeingRead = m_stack.empty() || m_stack.back().destination != Destination::FontTable ? -1 : m_fontBeingRead;
        } else {
            m_fonts[m_fontBeingRead].nameBytes += byte;
        }
        break;
    case Destination::ColorTable:
        if (byte == ';') {
            m_colors.push_back(m_colorHasValue ? m_colorBeingRead : QColor());
            m_colorBeingRead = QColor(0, 0, 0);
            m_colorHasValue = false;
        }
        break;
    case Destination::Hidden:
    case Destination::Picture:
        break;
    }
}

void RtfParser::addUnicode(int code)
{
    if (m_state.destination != Destination::Text)
        return;
    char32_t unicode = char32_t(code < 0 ? code + 65536 : code) & 0xFFFF;
    if (symbolFont())
        unicode = symbolfont::toUnicode(unicode);
    const QChar character{char16_t(unicode)};
    addText(QStringView(&character, 1));
}

void RtfParser::addText(QStringView text)
{
    if (m_state.destination != Destination::Text)
        return;
    flushBytes();
    if (m_formatChanged) {
        const QTextCharFormat format = charFormat();
        if (format != m_runFormat) {
            flushRun();
            m_runFormat = format;
        }
        m_formatChanged = false;
    }
    m_run += text;
}

void RtfParser::changed()
{
    m_formatChanged = true;
}

void RtfParser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QByteArray bytes = std::exchange(m_bytes, QByteArray());
    addText(symbolFont() ? charsets::decodeForCharset(charsets::symbolCharset, bytes)
                         : charsets::decode(currentCodePage(), bytes));
}

void RtfParser::flushRun()
{
    if (m_run.isEmpty())
        return;
    if (m_paragraphPending)
        startPendingParagraph();
    m_cursor.insertText(m_run, m_runFormat);
    m_run.clear();
}

void RtfParser::endParagraph()
{
    if (m_state.destination != Destination::Text)
        return;
    flushBytes();
    flushRun();
    if (m_paragraphPending)
        startPendingParagraph();
    m_cursor.setBlockFormat(blockFormat());
    m_paragraphPending = true;
}

// A paragraph mark starts the next paragraph only when something follows it, so that the
// mark that ends the last paragraph leaves no empty line below it.
void RtfParser::startPendingParagraph()
{
    m_paragraphPending = false;
    m_cursor.insertBlock(blockFormat(), m_runFormat);
}

void RtfParser::finish()
{
    flushBytes();
    flushRun();
    if (!m_paragraphPending)
        m_cursor.setBlockFormat(blockFormat());
}

QTextCharFormat RtfParser::charFormat() const
{
    QTextCharFormat format;
    // Symbol-font text has been turned into real Unicode characters, which the Symbol font on
    // this system does not draw: it keeps the surrounding family instead.
    if (const FontEntry *font = currentFont(); font && !symbolFont()) {
        const QString family = !font->realFamily.isEmpty() ? font->realFamily : font->family;
        if (!family.isEmpty())
            format.setFontFamilies({family});
    }
    format.setFontPointSize(m_state.fontSize / 2.0);
    if (m_state.bold)
        format.setFontWeight(QFont::Bold);
    if (m_state.italic)
        format.setFontItalic(true);
    if (m_state.underline)
        format.setFontUnderline(true);
    if (m_state.strike)
        format.setFontStrikeOut(true);
    const auto colorAt = [this](int index) {
        return index > 0 && size_t(index) < m_colors.size() ? m_colors[size_t(index)] : QColor();
    };
    if (const QColor color = colorAt(m_state.color); color.isValid())
        format.setForeground(color);
    if (const QColor color = colorAt(m_state.background); color.isValid())
        format.setBackground(color);
    if (m_state.shift == Shift::Super)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (m_state.shift == Shift::Sub)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (m_state.raise != 0)
        format.setBaselineOffset(100.0 * m_state.raise / m_state.fontSize);
    return format;
}

QTextBlockFormat RtfParser::blockFormat() const
{
    QTextBlockFormat format;
    format.setAlignment(m_state.alignment);
    return format;
}

} // namespace

void loadRtfFile(const QString &fileName, QTextDocument *document)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        document->clear();
        throw AppError::cannotOpenFile(fileName);
    }
    loadRtf(file.readAll(), document);
}

void loadRtf(const QByteArray &rtf, QTextDocument *document)
{
    document->clear();
    const qsizetype start = rtf.indexOf('{');
    if (start < 0 || !rtf.sliced(start).startsWith("{\\rtf")) {
        // Not rich text: shown as the plain text of a code-page 1251 file.
        document->setPlainText(cp1251::decode(rtf));
        return;
    }
    RtfParser parser(rtf, document);
    parser.parse();
}

} // namespace aos
