/*
 * Converts text to numbers. Both entry points share readDigits, which reads a sign, an optional
 * "$" and the digits that follow, and reports how many characters it took. The two differ in what
 * they allow around the number: toNumber skips leading blanks and ignores whatever trails, while
 * parseWholeNumber demands that the digits fill the whole token and fit in an int.
 */
#include "bank/numbers.h"

#include <limits>

namespace aos {
namespace {

struct DigitRun
{
    qint64 magnitude = 0;   // saturated at the 64-bit maximum
    qsizetype consumed = 0; // characters taken from the text, sign and "$" included
    int digits = 0;
    bool negative = false;
};

int digitValue(QChar c, int base)
{
    int value = -1;
    if (c >= u'0' && c <= u'9')
        value = c.unicode() - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f')
        value = c.unicode() - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F')
        value = c.unicode() - u'A' + 10;
    // Returns -1 for any character that is not a digit in the current base, which is what ends the
    // run of digits.
    return value < base ? value : -1;
}

// Sign, optional "$", digits, starting at `from`; stops at the first other character.
DigitRun readDigits(QStringView text, qsizetype from)
{
    DigitRun run;
    qsizetype i = from;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        run.negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    }
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            break;
        // If magnitude exceeds (max - digit) / base, the next step would overflow, so the value
        // clamps to max and stays there. For example, magnitude 922337203685477580 with digit 7
        // reaches max exactly; with digit 8 it clamps.
        run.magnitude = run.magnitude > (max - digit) / base ? max : run.magnitude * base + digit;
        ++run.digits;
    }
    // Counts the sign and "$" even when no digit follows, so "-" gives consumed 1 and digits 0.
    run.consumed = i - from;
    return run;
}

qint64 signedValue(const DigitRun &run)
{
    // A saturated negative value is -max, so "-9223372036854775808" reads as -9223372036854775807.
    return run.negative ? -run.magnitude : run.magnitude;
}

} // namespace

qint64 toNumber(QStringView text)
{
    qsizetype start = 0;
    // Only spaces and tabs are skipped here.
    while (start < text.size() && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    const DigitRun run = readDigits(text, start);
    // A sign or "$" with no digits gives 0, and anything after the digits is ignored. For example,
    // "12ab" gives 12 and "$" gives 0.
    return run.digits > 0 ? signedValue(run) : 0;
}

std::optional<int> parseWholeNumber(QStringView token)
{
    const DigitRun run = readDigits(token, 0);
    // The digits must cover the whole token. "12 " and " 12" are both rejected, while "$1F" gives
    // 31.
    if (run.digits == 0 || run.consumed != token.size())
        return std::nullopt;
    const qint64 value = signedValue(run);
    // The range is checked on the 64-bit value, so "$FFFFFFFF" (4294967295) is rejected rather
    // than wrapped.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

} // namespace aos
