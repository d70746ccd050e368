#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

// Times and dates as the regional settings show them: the long time format (hours,
// minutes, seconds, without a time zone) and the short date format.
namespace aos::clockformat {

QString longTime(const QTime &time, const QLocale &locale = QLocale());
QString shortDate(const QDate &date, const QLocale &locale = QLocale());

QString currentLongTime();
QString currentShortDate();

} // namespace aos::clockformat
