/*
 * Handles the pass mark as an integer count of hundredths: it parses typed text, formats it, reads
 * it from and writes it to the ini file, and phrases the verdict on a result. write replaces the
 * whole file with the single key, or with nothing, and read treats a file without the key as
 * having no mark.
 */
#include "exam/passmark.h"

#include "platform/apperror.h"
#include "platform/safefile.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace aos::passmark {
namespace {

constexpr auto kKey = "pass_mark"_L1;
// 5.00, the top of the grade scale.
constexpr Hundredths kHighest = 500;

// "верный" after 1, 21, 31 ..., "верных" after the rest.
QString rightWord(qint64 count)
{
    // 11 takes "верных" while 21 and 101 take "верный"; 111 also takes "верных".
    return count % 10 == 1 && count % 100 != 11 ? QStringLiteral("верный") : QStringLiteral("верных");
}

} // namespace

std::optional<Hundredths> parse(const QString &text)
{
    // Accepts one whole digit and an optional one or two decimals after a point or a comma. "3,5"
    // gives 3*100 plus "5" padded to "50", so 350. "0" gives 0 and "5.01" gives 501, and both are
    // refused; "10" does not match the pattern at all.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d)(?:[.,](\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString decimals = match.captured(2).leftJustified(2, u'0');
    const Hundredths mark = match.captured(1).toInt() * 100 + decimals.toInt();
    if (mark <= 0 || mark > kHighest)
        return std::nullopt;
    return mark;
}

QString format(Hundredths mark)
{
    // The remainder is zero-padded to two digits, so 305 becomes "3.05".
    return QStringLiteral("%1.%2").arg(mark / 100).arg(mark % 100, 2, 10, QLatin1Char('0'));
}

std::optional<Hundredths> read()
{
    const QString file(kSettingsFile);
    // A missing file means no mark is set, while a file that is present but unreadable throws.
    if (!QFileInfo::exists(file))
        return std::nullopt;
    const QSettings settings(file, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        throw AppError(QStringLiteral("Файл %1 не читается").arg(file));
    if (!settings.contains(kKey))
        return std::nullopt;
    // An ini file takes a comma for a list separator: "3,5" reads back as two parts.
    const QString text = settings.value(kKey).toStringList().join(u',');
    const std::optional<Hundredths> mark = parse(text);
    if (!mark) {
        throw AppError(QStringLiteral("Проходной балл «%1» в файле %2 не годится: нужно число больше 0 и не "
                                      "больше 5, например 3.5")
                           .arg(text, file));
    }
    return mark;
}

void write(std::optional<Hundredths> mark)
{
    // Writing no mark leaves an empty file, which read then takes as no mark.
    const QByteArray content = mark ? QByteArray("pass_mark=") + format(*mark).toLatin1() + "\n" : QByteArray();
    safefile::replace(QString(kSettingsFile), content);
}

QString verdict(const resultlog::Counts &counts, std::optional<Hundredths> mark)
{
    // With no answers there is nothing to judge.
    if (counts.answers == 0)
        return {};
    QString text = QStringLiteral("%1 %2 из %3").arg(counts.right).arg(rightWord(counts.right)).arg(counts.answers);
    if (mark) {
        // A grade equal to the mark passes.
        text += QStringLiteral("; проходной балл %1 — %2")
                    .arg(format(*mark), resultlog::gradeHundredths(counts) >= *mark ? QStringLiteral("сдан")
                                                                                    : QStringLiteral("не сдан"));
    }
    return text;
}

} // namespace aos::passmark
