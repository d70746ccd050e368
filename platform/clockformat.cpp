#include "platform/clockformat.h"

namespace aos::clockformat {
namespace {

// The locale's long time format names the time zone ("HH:mm:ss t" under ru_RU); the system
// shows the time of day only. Drop the zone token (outside quoted text) and the blanks it
// leaves behind.
QString withoutTimeZone(const QString &format)
{
    QString result;
    result.reserve(format.size());
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        result += c;
    }
    return result.simplified();
}

} // namespace

QString longTime(const QTime &time, const QLocale &locale)
{
    return locale.toString(time, withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

QString shortDate(const QDate &date, const QLocale &locale)
{
    return locale.toString(date, QLocale::ShortFormat);
}

QString currentLongTime()
{
    return longTime(QTime::currentTime());
}

QString currentShortDate()
{
    return shortDate(QDate::currentDate());
}

} // namespace aos::clockformat
