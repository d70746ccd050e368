/*
 * Tests of the access code. accesscode::accepts must match the typed text exactly against the
 * stored code, or against the default code when the fresh working directory holds no settings.
 * accesscode::store writes to kSettingsFile in a form where the code's text does not appear, and
 * storing the same code again changes the file while the code is still accepted.
 */
#include "control/accesscode.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include <QTest>

using namespace aos;
using aos::test::WorkingDirectory;

class TestAccessCode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void acceptsTheDefaultCodeExactly_data();
    void acceptsTheDefaultCodeExactly();
    void storesOnlyASaltedHash();
    void aDamagedSettingLetsNobodyIn();
};

void TestAccessCode::acceptsTheDefaultCodeExactly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("the code") << "7" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank before") << " 7" << false;
    QTest::newRow("blank after") << "7 " << false;
    QTest::newRow("twice") << "77" << false;
    QTest::newRow("other") << "1" << false;
}

void TestAccessCode::acceptsTheDefaultCodeExactly()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    // The fresh directory has no settings file yet, so the default code is the one matched.
    WorkingDirectory directory;
    QCOMPARE(accesscode::accepts(typed), accepted);
}

void TestAccessCode::storesOnlyASaltedHash()
{
    WorkingDirectory directory;
    accesscode::store("Хим-цех 2026");
    const QByteArray settings = directory.read(accesscode::kSettingsFile);
    QVERIFY(!settings.isEmpty());
    QVERIFY(!settings.contains("2026"));

    QVERIFY(accesscode::accepts("Хим-цех 2026"));
    QVERIFY(!accesscode::accepts("7"));
    QVERIFY(!accesscode::accepts("Хим-цех 2026 "));

    // The same code stored again gets a new salt.
    accesscode::store("Хим-цех 2026");
    QVERIFY(directory.read(accesscode::kSettingsFile) != settings);
    QVERIFY(accesscode::accepts("Хим-цех 2026"));
}

void TestAccessCode::aDamagedSettingLetsNobodyIn()
{
    WorkingDirectory directory;
    // A setting holding plain text lets in neither the default code nor that text itself.
    directory.write(accesscode::kSettingsFile, "[access]\ncode=plain-7\n");
    QVERIFY(!accesscode::accepts("7"));
    QVERIFY(!accesscode::accepts("plain-7"));
}

AOS_TEST_MAIN(TestAccessCode)
#include "tst_accesscode.moc"
