#include "platform/rtfreader.h"

#include "platform/apperror.h"
#include "platform/charsets.h"
#include "platform/codepage.h"
#include "platform/rtfpicture.h"
#include "platform/symbolfont.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace aos {

namespace {

constexpr int kDeepestGroup = 100;   // past this, groups are read flat
constexpr int kLongestWord = 32;     // letters of a control word that count
constexpr int kLongestNumber = 10;   // digits of a parameter that count
constexpr int kDefaultFontSize = 24; // half-points
constexpr int kDefaultShift = 6;     // \up and \dn without a parameter, half-points

// What one document may hold. Laying out a paragraph costs more than its length (a megabyte
// in one paragraph takes minutes), and every distinct format costs a font look-up; past
// these a file is damaged, not something to freeze a window on.
constexpr qsizetype kLongestParagraph = 30'000; // characters
constexpr qsizetype kMostFormats = 1'000;
constexpr qsizetype kMostImageBytes = 64 << 20; // of the pictures a document shows

// Thrown when a document exceeds what it may hold; what was read up to there stays.
struct DocumentTooLarge
{
};

enum class Destination {
    Text,   // shown
    Hidden, // read for its pictures only (shape properties, the ANSI half of \upr)
    FontTable,
    ColorTable,
    Picture,
};

enum class Shift { None, Super, Sub };

// The control words the reader acts on. Several words that act alike share one value; what
// a word does still depends on the destination it is read in (\f names a font in the font
// table and selects one in text).
enum class Word : quint8 {
    Unknown,
    // Read before anything else.
    Bin,
    U,
    // Destinations.
    FontTable,
    ColorTable,
    Pict,
    FName,
    HiddenGroup,  // \shp \shpinst \sp \sn \sv \upr: read for their pictures only
    TextGroup,    // \ud \shppict \fldrslt \result: shown
    SkippedGroup, // destinations that hold nothing to show
    // The colour table.
    Red,
    Green,
    Blue,
    // Pictures.
    PngBlip,
    JpegBlip,
    DiBitmap,
    WMetafile,
    EmfBlip,
    OtherBlip,
    PicW,
    PicH,
    PicWGoal,
    PicHGoal,
    PicScaleX,
    PicScaleY,
    // The font table (\f is shared with text).
    FCharset,
    Cpg,
    // Document and paragraph.
    Par,
    Pard,
    Ql,
    Qc,
    Qr,
    Qj,
    AnsiCpg,
    Mac,
    Pc,
    Pca,
    Deff,
    Uc,
    // Characters.
    Plain,
    F,
    Fs,
    B,
    I,
    Ul,
    UlNone,
    Strike,
    Cf,
    Background,
    Super,
    Sub,
    NoSuperSub,
    Up,
    Dn,
    Character, // a word that stands for one character
};

struct WordEntry
{
    std::string_view name;
    Word word;
    char16_t character = 0; // for Word::Character
};

// Sorted by name, so that a control word is found by one binary search.
constexpr std::array kWordTable = std::to_array<WordEntry>({
    {"aftnsep", Word::SkippedGroup},
    {"aftnsepc", Word::SkippedGroup},
    {"annotation", Word::SkippedGroup},
    {"ansicpg", Word::AnsiCpg},
    {"atnauthor", Word::SkippedGroup},
    {"atnid", Word::SkippedGroup},
    {"author", Word::SkippedGroup},
    {"b", Word::B},
    {"bin", Word::Bin},
    {"bkmkend", Word::SkippedGroup},
    {"bkmkstart", Word::SkippedGroup},
    {"blipuid", Word::SkippedGroup},
    {"blue", Word::Blue},
    {"bullet", Word::Character, 0x2022},
    {"cb", Word::Background},
    {"cell", Word::Character, u'\t'},
    {"cf", Word::Cf},
    {"chcbpat", Word::Background},
    {"colorschememapping", Word::SkippedGroup},
    {"colortbl", Word::ColorTable},
    {"comment", Word::SkippedGroup},
    {"company", Word::SkippedGroup},
    {"cpg", Word::Cpg},
    {"datastore", Word::SkippedGroup},
    {"deff", Word::Deff},
    {"dibitmap", Word::DiBitmap},
    {"dn", Word::Dn},
    {"doccomm", Word::SkippedGroup},
    {"docvar", Word::SkippedGroup},
    {"emdash", Word::Character, 0x2014},
    {"emfblip", Word::EmfBlip},
    {"emspace", Word::Character, 0x2003},
    {"endash", Word::Character, 0x2013},
    {"enspace", Word::Character, 0x2002},
    {"f", Word::F},
    {"falt", Word::SkippedGroup},
    {"fchars", Word::SkippedGroup},
    {"fcharset", Word::FCharset},
    {"filetbl", Word::SkippedGroup},
    {"fldinst", Word::SkippedGroup},
    {"fldrslt", Word::TextGroup},
    {"fname", Word::FName},
    {"fonttbl", Word::FontTable},
    {"footer", Word::SkippedGroup},
    {"footerf", Word::SkippedGroup},
    {"footerl", Word::SkippedGroup},
    {"footerr", Word::SkippedGroup},
    {"footnote", Word::SkippedGroup},
    {"fs", Word::Fs},
    {"ftncn", Word::SkippedGroup},
    {"ftnsep", Word::SkippedGroup},
    {"ftnsepc", Word::SkippedGroup},
    {"generator", Word::SkippedGroup},
    {"green", Word::Green},
    {"header", Word::SkippedGroup},
    {"headerf", Word::SkippedGroup},
    {"headerl", Word::SkippedGroup},
    {"headerr", Word::SkippedGroup},
    {"highlight", Word::Background},
    {"i", Word::I},
    {"info", Word::SkippedGroup},
    {"jpegblip", Word::JpegBlip},
    {"keywords", Word::SkippedGroup},
    {"latentstyles", Word::SkippedGroup},
    {"lchars", Word::SkippedGroup},
    {"ldblquote", Word::Character, 0x201C},
    {"line", Word::Character, 0x2028},
    {"listoverridetable", Word::SkippedGroup},
    {"listtable", Word::SkippedGroup},
    {"lquote", Word::Character, 0x2018},
    {"ltrmark", Word::Character, 0x200E},
    {"mac", Word::Mac},
    {"macpict", Word::OtherBlip},
    {"mmath", Word::SkippedGroup},
    {"nonshppict", Word::SkippedGroup},
    {"nosupersub", Word::NoSuperSub},
    {"objalias", Word::SkippedGroup},
    {"objclass", Word::SkippedGroup},
    {"objdata", Word::SkippedGroup},
    {"objname", Word::SkippedGroup},
    {"operator", Word::SkippedGroup},
    {"page", Word::Par},
    {"panose", Word::SkippedGroup},
    {"par", Word::Par},
    {"pard", Word::Pard},
    {"passwordhash", Word::SkippedGroup},
    {"pc", Word::Pc},
    {"pca", Word::Pca},
    {"pgdsctbl", Word::SkippedGroup},
    {"pich", Word::PicH},
    {"pichgoal", Word::PicHGoal},
    {"picprop", Word::SkippedGroup},
    {"picscalex", Word::PicScaleX},
    {"picscaley", Word::PicScaleY},
    {"pict", Word::Pict},
    {"picw", Word::PicW},
    {"picwgoal", Word::PicWGoal},
    {"plain", Word::Plain},
    {"pmmetafile", Word::OtherBlip},
    {"pngblip", Word::PngBlip},
    {"pntext", Word::SkippedGroup},
    {"pntxta", Word::SkippedGroup},
    {"pntxtb", Word::SkippedGroup},
    {"qc", Word::Qc},
    {"qj", Word::Qj},
    {"ql", Word::Ql},
    {"qmspace", Word::Character, 0x2005},
    {"qr", Word::Qr},
    {"rdblquote", Word::Character, 0x201D},
    {"red", Word::Red},
    {"result", Word::TextGroup},
    {"revtbl", Word::SkippedGroup},
    {"row", Word::Par},
    {"rquote", Word::Character, 0x2019},
    {"rsidtbl", Word::SkippedGroup},
    {"rtlmark", Word::Character, 0x200F},
    {"sect", Word::Par},
    {"shp", Word::HiddenGroup},
    {"shpinst", Word::HiddenGroup},
    {"shppict", Word::TextGroup},
    {"sn", Word::HiddenGroup},
    {"sp", Word::HiddenGroup},
    {"strike", Word::Strike},
    {"striked", Word::Strike},
    {"stylesheet", Word::SkippedGroup},
    {"sub", Word::Sub},
    {"subject", Word::SkippedGroup},
    {"super", Word::Super},
    {"sv", Word::HiddenGroup},
    {"tab", Word::Character, u'\t'},
    {"tc", Word::SkippedGroup},
    {"template", Word::SkippedGroup},
    {"themedata", Word::SkippedGroup},
    {"title", Word::SkippedGroup},
    {"txe", Word::SkippedGroup},
    {"u", Word::U},
    {"uc", Word::Uc},
    {"ud", Word::TextGroup},
    {"ul", Word::Ul},
    {"uld", Word::Ul},
    {"uldb", Word::Ul},
    {"ulnone", Word::UlNone},
    {"ulth", Word::Ul},
    {"ulw", Word::Ul},
    {"up", Word::Up},
    {"upr", Word::HiddenGroup},
    {"userprops", Word::SkippedGroup},
    {"wbitmap", Word::OtherBlip},
    {"wgrffmtfilter", Word::SkippedGroup},
    {"wmetafile", Word::WMetafile},
    {"xe", Word::SkippedGroup},
    {"xmlnstbl", Word::SkippedGroup},
    {"zwj", Word::Character, 0x200D},
    {"zwnj", Word::Character, 0x200C},
});

static_assert(std::is_sorted(kWordTable.begin(), kWordTable.end(),
                             [](const WordEntry &a, const WordEntry &b) { return a.name < b.name; }),
              "the control word table must stay sorted by name");
static_assert(std::adjacent_find(kWordTable.begin(), kWordTable.end(),
                                 [](const WordEntry &a, const WordEntry &b) { return a.name == b.name; })
                  == kWordTable.end(),
              "a control word must appear once in the table");

// Where the words of each first letter start in the table (the last entry is the table's end).
constexpr std::array<quint16, 27> firstLetterStart = [] {
    std::array<quint16, 27> start{};
    for (int letter = 0; letter <= 26; ++letter) {
        size_t i = 0;
        while (i < kWordTable.size() && kWordTable[i].name[0] < 'a' + letter)
            ++i;
        start[size_t(letter)] = quint16(i);
    }
    return start;
}();

const WordEntry &lookUpWord(std::string_view name)
{
    static constexpr WordEntry unknown{{}, Word::Unknown};
    if (name.empty() || name[0] < 'a' || name[0] > 'z')
        return unknown;
    const size_t letter = size_t(name[0] - 'a');
    const auto end = kWordTable.begin() + firstLetterStart[letter + 1];
    const auto found = std::lower_bound(kWordTable.begin() + firstLetterStart[letter], end, name,
                                        [](const WordEntry &entry, std::string_view n) { return entry.name < n; });
    return found != end && found->name == name ? *found : unknown;
}

// RTF's letters, digits and hex digits are ASCII, whatever the locale's C library thinks of
// other bytes.
bool isLetter(char c)
{
    const unsigned char lower = static_cast<unsigned char>(c) | 0x20;
    return lower >= 'a' && lower <= 'z';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct FontEntry
{
    QString family;
    QByteArray nameBytes;
    QString realFamily; // from {\*\fname ...}
    int charset = -1;
    int codePage = 0; // \cpg
};

// What the character format of text depends on, besides the font and colour tables.
struct CharacterState
{
    int font = -1; // -1: the default font
    int fontSize = kDefaultFontSize;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0;
    int background = 0;
    Shift shift = Shift::None;
    int raise = 0; // \up (positive) and \dn (negative), half-points

    bool operator==(const CharacterState &) const = default;
};

struct State
{
    Destination destination = Destination::Text;
    CharacterState character;
    int unicodeSkip = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// The character state with its font resolved, and the tables it was read against.
struct FormatKey
{
    CharacterState character;
    quint32 tables = 0; // changes whenever the font or colour table does

    bool operator==(const FormatKey &) const = default;
};

size_t formatHash(const FormatKey &key)
{
    const CharacterState &c = key.character;
    return qHashMulti(0, c.font, c.fontSize, c.bold, c.italic, c.underline, c.strike, c.color, c.background,
                      int(c.shift), c.raise, key.tables);
}

class RtfParser
{
public:
    RtfParser(const QByteArray &rtf, QTextDocument *document)
        : m_data(rtf)
        , m_document(document)
        , m_cursor(document)
    {
    }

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
    void chargeImageBytes(qsizetype bytes);

    // Groups and destinations.
    void openGroup();
    void closeGroup();
    bool startDestination(Word word, bool ignorable);
    void handleWord(const WordEntry &entry, bool hasParameter, int parameter);
    bool handleCharacterWord(Word word, bool hasParameter, int parameter);
    void handleFontTableWord(Word word, int parameter);
    void handlePictureWord(Word word, bool hasParameter, int parameter);
    void finishPicture();

    // Text.
    void addByte(char byte);
    void addTextBytes(qsizetype end);
    void addUnicode(int code);
    void addText(QStringView text);
    void addCharacter(char16_t character) { addText(QStringView(&character, 1)); }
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
    FormatKey formatKey() const;
    QTextCharFormat charFormat() const;
    const QTextBlockFormat &blockFormat();
    void tablesChanged() { ++m_tables; }

    const QByteArray &m_data;
    qsizetype m_pos = 0;
    QTextDocument *m_document;
    QTextCursor m_cursor;

    State m_state;
    std::vector<State> m_stack;
    int m_flatDepth = 0; // groups opened past the depth limit
    bool m_ignorableNext = false;
    int m_fallbackToSkip = 0; // \ucN bytes still to skip after a \u character

    int m_defaultFont = 0;
    int m_ansiCodePage = 1252;
    QHash<int, FontEntry> m_fonts;
    int m_fontBeingRead = -1;
    std::vector<QColor> m_colors;
    QColor m_colorBeingRead;
    bool m_colorHasValue = false;

    std::string m_bytes; // 8-bit text not yet decoded (its capacity is kept)
    QString m_run;       // decoded text in one format, not yet inserted
    QTextCharFormat m_runFormat;
    std::optional<FormatKey> m_runKey; // the state m_runFormat was last found equal to
    quint32 m_tables = 0;
    bool m_formatChanged = true;
    std::array<std::optional<QTextBlockFormat>, 4> m_blockFormats; // by alignment, made once
    std::optional<Qt::Alignment> m_blockAlignment;                 // what the current block was given
    bool m_paragraphPending = false;                               // a \par was read and nothing after it yet

    RtfPicture m_picture;
    int m_imageCount = 0;

    qsizetype m_paragraphLength = 0;
    qsizetype m_imageBytes = 0;
    QSet<size_t> m_formatsUsed; // hashes of the formats text was inserted in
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
                // A run of the picture's hex digits at once; anything else is dropped.
                if (hexValue(c) >= 0) {
                    qsizetype end = m_pos;
                    while (end < m_data.size() && hexValue(m_data.at(end)) >= 0)
                        ++end;
                    m_picture.hexDigits.append(m_data.constData() + m_pos - 1, end - m_pos + 1);
                    m_pos = end;
                }
            } else if (m_state.destination == Destination::Text && m_fallbackToSkip <= 0 && c != '\t' && c != '\0') {
                addTextBytes(m_pos - 1);
            } else if (!skippingFallback()) {
                addByte(c);
            }
            break;
        }
    }
    finish();
}

// Plain 8-bit text starting at `start`, up to the next byte that means more than itself.
void RtfParser::addTextBytes(qsizetype start)
{
    qsizetype end = start + 1;
    while (end < m_data.size()) {
        const char c = m_data.at(end);
        if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n' || c == '\t' || c == '\0')
            break;
        ++end;
    }
    m_bytes.append(m_data.constData() + start, size_t(end - start));
    m_pos = end;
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
    if (isLetter(c)) {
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
    case '*':
        m_ignorableNext = true;
        break;
    case '\\':
    case '{':
    case '}':
        addByte(c);
        break;
    case '~':
        addCharacter(0x00A0);
        break;
    case '-':
        addCharacter(0x00AD);
        break;
    case '_':
        addCharacter(0x2011);
        break;
    case '\r':
    case '\n':
        endParagraph();
        break;
    default:
        break;
    }
}

void RtfParser::readControlWord()
{
    const qsizetype wordStart = m_pos;
    while (!atEnd() && isLetter(peek()))
        ++m_pos;
    // Letters past the longest word that counts are read and dropped.
    const WordEntry &entry = lookUpWord(
        std::string_view(m_data.constData() + wordStart, size_t(std::min<qsizetype>(m_pos - wordStart, kLongestWord))));
    const Word word = entry.word;
    bool negative = false;
    if (!atEnd() && peek() == '-') {
        negative = true;
        ++m_pos;
    }
    bool hasParameter = false;
    qint64 value = 0;
    int digits = 0;
    while (!atEnd() && isDigit(peek())) {
        if (digits++ < kLongestNumber)
            value = value * 10 + (peek() - '0');
        hasParameter = true;
        ++m_pos;
    }
    if (!atEnd() && peek() == ' ')
        ++m_pos; // the delimiting space belongs to the word
    value = std::clamp<qint64>(negative ? -value : value, -2147483647, 2147483647);
    const int parameter = int(value);

    if (word == Word::Bin) {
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
    if (word == Word::U && !ignorable) { // the commonest word by far in Unicode-era files
        addUnicode(parameter);
        m_fallbackToSkip = m_state.unicodeSkip;
        return;
    }
    if (startDestination(word, ignorable))
        return;
    handleWord(entry, hasParameter, parameter);
}

void RtfParser::readHexEscape()
{
    int value = 0;
    int digits = 0;
    while (digits < 2 && !atEnd() && hexValue(peek()) >= 0) {
        value = value * 16 + hexValue(peek());
        ++digits;
        ++m_pos;
    }
    if (skippingFallback() || digits == 0)
        return;
    if (m_state.destination == Destination::FontTable) {
        if (m_fontBeingRead >= 0) {
            m_fonts[m_fontBeingRead].nameBytes += char(value);
            tablesChanged();
        }
        return;
    }
    addByte(char(value));
    if (m_state.destination != Destination::Text)
        return;
    // Text in an 8-bit code page is mostly a run of escapes: read the run here, each escape as
    // the main loop would.
    while (m_pos + 3 < m_data.size() && m_data.at(m_pos) == '\\' && m_data.at(m_pos + 1) == '\'') {
        const int high = hexValue(m_data.at(m_pos + 2));
        const int low = hexValue(m_data.at(m_pos + 3));
        if (high < 0 || low < 0)
            break;
        m_pos += 4;
        addByte(char(high * 16 + low));
    }
}

void RtfParser::chargeImageBytes(qsizetype bytes)
{
    m_imageBytes += bytes;
    if (m_imageBytes > kMostImageBytes)
        throw DocumentTooLarge{};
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
            if (isLetter(peek())) {
                const qsizetype start = m_pos;
                while (!atEnd() && isLetter(peek()))
                    ++m_pos;
                const bool isBin = QByteArrayView(m_data.constData() + start, m_pos - start) == "bin";
                qint64 value = 0;
                int digits = 0;
                bool negative = !atEnd() && peek() == '-';
                if (negative)
                    ++m_pos;
                while (!atEnd() && isDigit(peek())) {
                    if (digits++ < kLongestNumber)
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
    if (m_stack.size() >= size_t(kDeepestGroup)) {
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

bool RtfParser::startDestination(Word word, bool ignorable)
{
    auto enter = [this](Destination destination) {
        flushBytes();
        m_state.destination = destination;
        return true;
    };
    switch (word) {
    case Word::FontTable:
        return enter(Destination::FontTable);
    case Word::ColorTable:
        return enter(Destination::ColorTable);
    case Word::Pict:
        m_picture = RtfPicture();
        return enter(Destination::Picture);
    case Word::FName:
        if (m_state.destination != Destination::FontTable)
            break;
        {
            // {\*\fname Arial;} names the real family behind a display name such as "Arial CYR".
            // The name ends at the first ';' before the group's '}', looked for no further.
            qsizetype end = m_pos;
            while (end < m_data.size() && m_data[end] != ';' && m_data[end] != '}')
                ++end;
            if (end < m_data.size() && m_data[end] == ';' && m_fontBeingRead >= 0) {
                m_fonts[m_fontBeingRead].realFamily = QString::fromLatin1(m_data.sliced(m_pos, end - m_pos)).trimmed();
                tablesChanged();
            }
        }
        skipGroupBody();
        return true;
    case Word::HiddenGroup:
        return enter(m_state.destination == Destination::Text || m_state.destination == Destination::Hidden
                         ? Destination::Hidden
                         : m_state.destination);
    case Word::TextGroup:
        return enter(Destination::Text);
    default:
        break;
    }
    // After \* a destination we do not know is skipped whole, as are the known ones that
    // hold nothing to show.
    if (ignorable || word == Word::SkippedGroup) {
        skipGroupBody();
        return true;
    }
    return false;
}

void RtfParser::handleWord(const WordEntry &entry, bool hasParameter, int parameter)
{
    const Word word = entry.word;
    switch (m_state.destination) {
    case Destination::FontTable:
        handleFontTableWord(word, parameter);
        return;
    case Destination::ColorTable:
        if (word == Word::Red) {
            m_colorBeingRead.setRed(std::clamp(parameter, 0, 255));
            m_colorHasValue = true;
        } else if (word == Word::Green) {
            m_colorBeingRead.setGreen(std::clamp(parameter, 0, 255));
            m_colorHasValue = true;
        } else if (word == Word::Blue) {
            m_colorBeingRead.setBlue(std::clamp(parameter, 0, 255));
            m_colorHasValue = true;
        }
        return;
    case Destination::Picture:
        handlePictureWord(word, hasParameter, parameter);
        return;
    case Destination::Text:
    case Destination::Hidden:
        break;
    }
    flushBytes(); // 8-bit text read so far is decoded in the state it was written in

    switch (word) {
    case Word::Par:
        endParagraph();
        break;
    case Word::Pard:
        m_state.alignment = Qt::AlignLeft;
        break;
    case Word::Ql:
        m_state.alignment = Qt::AlignLeft;
        break;
    case Word::Qc:
        m_state.alignment = Qt::AlignHCenter;
        break;
    case Word::Qr:
        m_state.alignment = Qt::AlignRight;
        break;
    case Word::Qj:
        m_state.alignment = Qt::AlignJustify;
        break;
    case Word::AnsiCpg:
        m_ansiCodePage = parameter > 0 ? parameter : 1252;
        break;
    case Word::Mac:
        m_ansiCodePage = 10000;
        break;
    case Word::Pc:
        m_ansiCodePage = 437;
        break;
    case Word::Pca:
        m_ansiCodePage = 850;
        break;
    case Word::Deff:
        m_defaultFont = parameter;
        break;
    case Word::Uc:
        m_state.unicodeSkip = std::clamp(parameter, 0, 10);
        break;
    case Word::U:
        addUnicode(parameter);
        m_fallbackToSkip = m_state.unicodeSkip;
        break;
    case Word::Character:
        addCharacter(entry.character);
        break;
    default:
        handleCharacterWord(word, hasParameter, parameter);
        break;
    }
}

bool RtfParser::handleCharacterWord(Word word, bool hasParameter, int parameter)
{
    State &s = m_state;
    const bool on = !hasParameter || parameter != 0;
    switch (word) {
    case Word::Plain:
        s.character = CharacterState();
        break;
    case Word::F:
        s.character.font = parameter;
        break;
    case Word::Fs:
        s.character.fontSize = hasParameter && parameter > 0 ? std::min(parameter, 3276) : kDefaultFontSize;
        break;
    case Word::B:
        s.character.bold = on;
        break;
    case Word::I:
        s.character.italic = on;
        break;
    case Word::Ul:
        s.character.underline = on;
        break;
    case Word::UlNone:
        s.character.underline = false;
        break;
    case Word::Strike:
        s.character.strike = on;
        break;
    case Word::Cf:
        s.character.color = parameter;
        break;
    case Word::Background:
        s.character.background = parameter;
        break;
    case Word::Super:
        s.character.shift = Shift::Super;
        break;
    case Word::Sub:
        s.character.shift = Shift::Sub;
        break;
    case Word::NoSuperSub:
        s.character.shift = Shift::None;
        break;
    case Word::Up:
        s.character.raise = hasParameter ? parameter : kDefaultShift;
        break;
    case Word::Dn:
        s.character.raise = -(hasParameter ? parameter : kDefaultShift);
        break;
    default:
        return false;
    }
    changed();
    return true;
}

void RtfParser::handleFontTableWord(Word word, int parameter)
{
    tablesChanged();
    if (word == Word::F) {
        m_fontBeingRead = parameter;
        m_fonts[parameter]; // declared, even without a name
    } else if (m_fontBeingRead >= 0 && word == Word::FCharset) {
        m_fonts[m_fontBeingRead].charset = parameter;
    } else if (m_fontBeingRead >= 0 && word == Word::Cpg) {
        m_fonts[m_fontBeingRead].codePage = parameter;
    }
}

void RtfParser::handlePictureWord(Word word, bool hasParameter, int parameter)
{
    using Kind = RtfPicture::Kind;
    RtfPicture &p = m_picture;
    switch (word) {
    case Word::PngBlip:
        p.kind = Kind::Png;
        break;
    case Word::JpegBlip:
        p.kind = Kind::Jpeg;
        break;
    case Word::DiBitmap:
        p.kind = Kind::Dib;
        break;
    case Word::WMetafile:
        p.kind = Kind::Wmf;
        break;
    case Word::EmfBlip:
        p.kind = Kind::Emf;
        break;
    case Word::OtherBlip:
        p.kind = Kind::Unknown;
        break;
    case Word::PicW:
        p.width = parameter;
        break;
    case Word::PicH:
        p.height = parameter;
        break;
    case Word::PicWGoal:
        p.goalWidth = parameter;
        break;
    case Word::PicHGoal:
        p.goalHeight = parameter;
        break;
    case Word::PicScaleX:
        if (hasParameter)
            p.scaleX = parameter;
        break;
    case Word::PicScaleY:
        if (hasParameter)
            p.scaleY = parameter;
        break;
    default:
        break;
    }
}

void RtfParser::finishPicture()
{
    // A picture is charged before it is drawn, at the size it is drawn: one that turns out
    // damaged has cost its drawing all the same, and a document of many would take minutes.
    const QSize drawn = drawnSizeOfRtfPicture(m_picture);
    const qsizetype drawnBytes = qsizetype(drawn.width()) * drawn.height() * 4;
    chargeImageBytes(drawnBytes);
    const QImage image = imageOfRtfPicture(m_picture);
    m_picture = RtfPicture();
    if (image.isNull())
        return;
    chargeImageBytes(std::max<qsizetype>(0, image.sizeInBytes() - drawnBytes));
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
    const auto found = m_fonts.constFind(m_state.character.font >= 0 ? m_state.character.font : m_defaultFont);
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
    return font
           && (font->charset == charsets::kSymbolCharset || font->family.compare(u"Symbol", Qt::CaseInsensitive) == 0);
}

void RtfParser::addByte(char byte)
{
    switch (m_state.destination) {
    case Destination::Text:
        if (byte == '\t') {
            addCharacter(u'\t');
        } else if (byte != '\0') {
            m_bytes.push_back(byte);
        }
        break;
    case Destination::FontTable:
        if (m_fontBeingRead < 0)
            break;
        tablesChanged();
        if (byte == ';') {
            FontEntry &font = m_fonts[m_fontBeingRead];
            font.family = charsets::decodeForCharset(font.charset == charsets::kSymbolCharset ? 0 : font.charset,
                                                     font.nameBytes)
                              .trimmed();
            m_fontBeingRead = m_stack.empty() || m_stack.back().destination != Destination::FontTable ? -1
                                                                                                      : m_fontBeingRead;
        } else {
            m_fonts[m_fontBeingRead].nameBytes += byte;
        }
        break;
    case Destination::ColorTable:
        if (byte == ';') {
            tablesChanged();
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
    addCharacter(char16_t(unicode));
}

void RtfParser::addText(QStringView text)
{
    if (m_state.destination != Destination::Text)
        return;
    flushBytes();
    if (m_formatChanged) {
        // A control word that may change the format was read: the format is made again only
        // when something it depends on did change.
        const FormatKey key = formatKey();
        if (key != m_runKey) {
            const QTextCharFormat format = charFormat();
            if (format != m_runFormat) {
                flushRun();
                m_runFormat = format;
            }
            m_runKey = key;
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
    if (m_bytes.empty())
        return;
    const QByteArrayView bytes(m_bytes.data(), qsizetype(m_bytes.size()));
    const QString text = symbolFont() ? charsets::decodeForCharset(charsets::kSymbolCharset, bytes)
                                      : charsets::decode(currentCodePage(), bytes);
    m_bytes.clear();
    addText(text);
}

void RtfParser::flushRun()
{
    if (m_run.isEmpty())
        return;
    if (m_paragraphPending)
        startPendingParagraph();
    m_paragraphLength += m_run.size();
    if (m_paragraphLength > kLongestParagraph) {
        m_cursor.insertText(m_run.first(m_run.size() - (m_paragraphLength - kLongestParagraph)), m_runFormat);
        throw DocumentTooLarge{};
    }
    m_formatsUsed.insert(qHash(m_runKey ? formatHash(*m_runKey) : 0));
    if (m_formatsUsed.size() > kMostFormats)
        throw DocumentTooLarge{};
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
    if (m_blockAlignment != m_state.alignment) { // the block may have this format already
        m_cursor.setBlockFormat(blockFormat());
        m_blockAlignment = m_state.alignment;
    }
    m_paragraphPending = true;
}

// A paragraph mark starts the next paragraph only when something follows it, so that the
// mark that ends the last paragraph leaves no empty line below it.
void RtfParser::startPendingParagraph()
{
    m_paragraphPending = false;
    m_paragraphLength = 0;
    m_cursor.insertBlock(blockFormat(), m_runFormat);
    m_blockAlignment = m_state.alignment;
}

void RtfParser::finish()
{
    flushBytes();
    flushRun();
    if (!m_paragraphPending && m_blockAlignment != m_state.alignment)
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
    format.setFontPointSize(m_state.character.fontSize / 2.0);
    if (m_state.character.bold)
        format.setFontWeight(QFont::Bold);
    if (m_state.character.italic)
        format.setFontItalic(true);
    if (m_state.character.underline)
        format.setFontUnderline(true);
    if (m_state.character.strike)
        format.setFontStrikeOut(true);
    const auto colorAt = [this](int index) {
        return index > 0 && size_t(index) < m_colors.size() ? m_colors[size_t(index)] : QColor();
    };
    if (const QColor color = colorAt(m_state.character.color); color.isValid())
        format.setForeground(color);
    if (const QColor color = colorAt(m_state.character.background); color.isValid())
        format.setBackground(color);
    if (m_state.character.shift == Shift::Super)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (m_state.character.shift == Shift::Sub)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (m_state.character.raise != 0)
        format.setBaselineOffset(100.0 * m_state.character.raise / m_state.character.fontSize);
    return format;
}

// A block's format depends on its alignment alone. Text that holds a paragraph break (a \'0d
// byte, U+2029) makes the toolkit start a block in the format of the block it breaks, so the
// alignment given to the current block stays known.
const QTextBlockFormat &RtfParser::blockFormat()
{
    const Qt::Alignment alignment = m_state.alignment;
    const size_t index = alignment == Qt::AlignHCenter   ? 1
                         : alignment == Qt::AlignRight   ? 2
                         : alignment == Qt::AlignJustify ? 3
                                                         : 0;
    std::optional<QTextBlockFormat> &format = m_blockFormats[index];
    if (!format) {
        format.emplace();
        format->setAlignment(alignment);
    }
    return *format;
}

FormatKey RtfParser::formatKey() const
{
    FormatKey key{m_state.character, m_tables};
    if (key.character.font < 0)
        key.character.font = m_defaultFont;
    return key;
}

} // namespace

void loadRtfFile(const QString &fileName, QTextDocument *document)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        document->clear();
        throw AppError::cannotOpenFile(fileName);
    }
    if (!loadWithinLimits(file.readAll(), document))
        throw AppError::cannotOpenFile(fileName);
}

void loadRtf(const QByteArray &rtf, QTextDocument *document)
{
    if (!loadWithinLimits(rtf, document))
        throw AppError(QStringLiteral("Документ слишком велик: показано только его начало"));
}

bool loadWithinLimits(const QByteArray &rtf, QTextDocument *document)
{
    document->clear();
    const qsizetype start = rtf.indexOf('{');
    if (start < 0 || !rtf.sliced(start).startsWith("{\\rtf")) {
        // Not rich text: shown as the plain text of a code-page 1251 file, each line as a
        // paragraph of its own, so the same limit holds.
        QStringList lines = cp1251::decode(rtf).split(u'\n');
        bool cut = false;
        for (QString &line : lines) {
            if (line.size() > kLongestParagraph) {
                line.truncate(kLongestParagraph);
                cut = true;
            }
        }
        document->setPlainText(lines.join(u'\n'));
        return !cut;
    }
    // Loaded as one edit with undo off, as the toolkit loads plain text and HTML: no undo
    // history for the load, and the layout is brought up to date once, at the end.
    const bool undoRedo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor edit(document);
    edit.beginEditBlock();
    const auto restore = qScopeGuard([&] {
        edit.endEditBlock();
        document->setUndoRedoEnabled(undoRedo);
    });
    RtfParser parser(rtf, document);
    try {
        parser.parse();
    } catch (const DocumentTooLarge &) {
        return false;
    }
    return true;
}

} // namespace aos
