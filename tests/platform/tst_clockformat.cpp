/*
 * Checks that clockformat writes times and dates in the format of the locale it is given, with one
 * table row per locale. It also checks that currentLongTime follows whatever locale is the process
 * default at the moment of the call.
 */
#include "platform/clockformat.h"
#include "support/testmain.h"

#include <QTest>

using namespace aos;

class TestClockFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatsAsTheRegionalSettingsSay_data();
    void formatsAsTheRegionalSettingsSay();
    void followsTheDefaultLocale();
};

void TestClockFormat::formatsAsTheRegionalSettingsSay_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");

    // Russian expects a 24-hour time and a four-digit year, Ukrainian a two-digit year, and
    // English a 12-hour clock, so 20:43:18 becomes 8:43:18 PM.
    QTest::newRow("ru_RU") << QLocale(QLocale::Russian, QLocale::Russia) << "20:43:18"
                           << "12.12.2026";
    QTest::newRow("uk_UA") << QLocale(QLocale::Ukrainian, QLocale::Ukraine) << "20:43:18"
                           << "12.12.26";
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "8:43:18 PM"
                           << "12/12/26";
}

void TestClockFormat::formatsAsTheRegionalSettingsSay()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, time);
    QFETCH(QString, date);

    QCOMPARE(clockformat::longTime(QTime(20, 43, 18), locale), time);
    QCOMPARE(clockformat::shortDate(QDate(2026, 12, 12), locale), date);
}

void TestClockFormat::followsTheDefaultLocale()
{
    // A default-constructed QLocale is a copy of the current default, so the default can be set
    // back afterwards and the Russian setting does not carry into later tests.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QString now = clockformat::currentLongTime();
    QLocale::setDefault(previous);

    // Only the shape is checked because the current time keeps changing: two digits each for
    // hours, minutes and seconds, which 09:05:07 matches and 9:05:07 AM would not.
    static const QRegularExpression hoursMinutesSeconds("^\\d\\d:\\d\\d:\\d\\d$");
    QVERIFY2(hoursMinutesSeconds.match(now).hasMatch(), qPrintable(now));
}

AOS_TEST_MAIN(TestClockFormat)
#include "tst_clockformat.moc"
