#include "platform/charsets.h"

#include "platform/codepage.h"
#include "platform/symbolfont.h"

#include <QStringDecoder>

#include <unordered_map>

namespace aos::charsets {

int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 850;
    default:
        return 0;
    }
}

namespace {

// One converter per code page, made on first use and reused (per thread: converters are not
// shared between threads). Building one looks the code page up by name in ICU, which costs
// far more than decoding the few bytes of a rich-text run.
QStringDecoder &decoderFor(int codePage)
{
    thread_local std::unordered_map<int, QStringDecoder> decoders;
    auto found = decoders.find(codePage);
    if (found == decoders.end()) {
        // The only place that names other code pages: ICU knows them as "windows-NNNN",
        // "cpNNN" and "macintosh".
        QByteArray name = "cp" + QByteArray::number(codePage);
        if (codePage >= 1250 && codePage <= 1258)
            name = "windows-" + QByteArray::number(codePage);
        else if (codePage == 10000)
            name = "macintosh";
        QStringDecoder decoder(name.constData());
        if (!decoder.isValid())
            decoder = QStringDecoder("windows-1252");
        found = decoders.emplace(codePage, std::move(decoder)).first;
    }
    // Each call decodes on its own: nothing a multi-byte code page left pending in the last
    // call carries over.
    found->second.resetState();
    return found->second;
}

} // namespace

QString decode(int codePage, QByteArrayView bytes)
{
    if (codePage == 1251)
        return cp1251::decode(bytes);
    return decoderFor(codePage).decode(bytes);
}

QString decodeForCharset(int charset, QByteArrayView bytes)
{
    if (charset == kSymbolCharset) {
        QString text;
        text.reserve(bytes.size());
        for (const char byte : bytes) {
            const char32_t unicode = symbolfont::toUnicode(static_cast<unsigned char>(byte));
            text += QChar(static_cast<char16_t>(unicode));
        }
        return text;
    }
    const int codePage = codePageOfCharset(charset);
    return decode(codePage ? codePage : 1252, bytes);
}

} // namespace aos::charsets
