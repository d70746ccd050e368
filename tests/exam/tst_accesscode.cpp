/*
 * Tests the accesscode functions that decide whether a typed code is let in. accepts compares a
 * code against the default or against a PBKDF2-SHA256 entry read from a settings file; store
 * writes such an entry; change runs a prompt dialogue through a Terminal; settingsFile names the
 * file for each Scope. Before each test, init() creates a new working directory and, through
 * SystemSettingsIn, points the machine-wide settings file into it, so tests never touch the real
 * one. entry builds settings lines with chosen iteration counts and salt lengths, so tests can
 * present hashes that store itself would not write. verdictOn turns an AppError into its text, so
 * a refusal of the file can be compared like any other verdict.
 */
#include "exam/accesscode.h"
#include "platform/apperror.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <openssl/evp.h>

using namespace aos;
using aos::test::WorkingDirectory;

namespace {

// A settings file entry for `code`, derived as the system does but with any parameters.
QByteArray entry(const QByteArray &code, int iterations, int saltBytes = 16)
{
    // A fixed salt of repeated 's' bytes, so the entry is reproducible.
    const QByteArray salt(saltBytes, 's');
    // Thirty-two bytes, the size of a SHA-256 output, to match the derived length passed below.
    QByteArray hash(32, Qt::Uninitialized);
    PKCS5_PBKDF2_HMAC(code.constData(), int(code.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                      int(salt.size()), iterations, EVP_sha256(), 32, reinterpret_cast<unsigned char *>(hash.data()));
    // The value has the form scheme$iterations$base64 salt$base64 hash, quoted under the [access]
    // section.
    return "[access]\ncode=\"pbkdf2-sha256$" + QByteArray::number(iterations) + '$' + salt.toBase64() + '$'
           + hash.toBase64() + "\"\n";
}

// Whether `typed` is let in; a refusal of the settings file reads as its message.
QString verdictOn(const QString &typed)
{
    // An AppError is thrown when the settings file cannot be used; its text is returned so tests
    // can check that it names the file.
    try {
        return accesscode::accepts(typed) ? QStringLiteral("accepted") : QStringLiteral("refused");
    } catch (const AppError &error) {
        return error.text();
    }
}

// A terminal that answers the prompts from a list and keeps what it was told.
class ScriptedTerminal final : public accesscode::Terminal
{
public:
    explicit ScriptedTerminal(QList<std::string> answers)
        : m_answers(std::move(answers))
    {
    }

    // Each prompt is recorded. Once the scripted answers run out, an empty string is returned.
    std::string ask(const char *prompt) override
    {
        prompts << QString::fromUtf8(prompt);
        return m_answers.isEmpty() ? std::string() : m_answers.takeFirst();
    }
    void tell(const QString &message) override { told << message; }

    QStringList prompts;
    QStringList told;

private:
    QList<std::string> m_answers;
};

// Points the machine-wide settings file into the test's own folder while it lives.
struct SystemSettingsIn
{
    explicit SystemSettingsIn(const WorkingDirectory &directory)
    {
        // The machine file goes in an etc folder inside the test directory.
        accesscode::setSystemSettingsFile(directory.path() + "/etc/aos-access.ini");
    }
    ~SystemSettingsIn() { accesscode::setSystemSettingsFile({}); }
};

} // namespace

class TestAccessCode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void acceptsTheDefaultCodeExactly_data();
    void acceptsTheDefaultCodeExactly();
    void storesOnlyASlowSaltedHash();
    void acceptsHashesOfTheEarlierStrength();
    void failsClosedOnAnUnusableSetting_data();
    void failsClosedOnAnUnusableSetting();
    void theMachineCodeTakesPrecedence();
    void changingTheCodeAsksForTheCurrentOne();

private:
    std::unique_ptr<WorkingDirectory> m_directory;
    std::unique_ptr<SystemSettingsIn> m_system;
};

void TestAccessCode::init()
{
    // The settings redirect is undone before its directory is removed, and both are rebuilt for
    // the new test.
    m_system.reset();
    m_directory.reset(); // back to where it started before changing into a new one
    m_directory = std::make_unique<WorkingDirectory>();
    m_system = std::make_unique<SystemSettingsIn>(*m_directory);
}

void TestAccessCode::acceptsTheDefaultCodeExactly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    // The default code is "7", compared exactly, with no trimming and no prefix match.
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
    QCOMPARE(accesscode::accepts(typed), accepted);
}

void TestAccessCode::storesOnlyASlowSaltedHash()
{
    // Without a scope, store writes kSettingsFile in the working directory with 600000 iterations,
    // and the code's text does not appear in it.
    accesscode::store("Хим-цех 2026");
    const QByteArray settings = m_directory->read(accesscode::kSettingsFile);
    QVERIFY(settings.contains("pbkdf2-sha256$600000$"));
    QVERIFY(!settings.contains("2026"));

    QCOMPARE(verdictOn("Хим-цех 2026"), "accepted");
    QCOMPARE(verdictOn("7"), "refused");
    QCOMPARE(verdictOn("Хим-цех 2026 "), "refused");

    // The same code stored again gets a new salt.
    accesscode::store("Хим-цех 2026");
    // A new salt means different file bytes for the same code, and the code is still accepted.
    QVERIFY(m_directory->read(accesscode::kSettingsFile) != settings);
    QCOMPARE(verdictOn("Хим-цех 2026"), "accepted");
}

void TestAccessCode::acceptsHashesOfTheEarlierStrength()
{
    // Written by hand or by an earlier version, in the form the settings reader writes.
    m_directory->write(accesscode::kSettingsFile, entry("1234", 600'000).replace("\"", ""));
    QCOMPARE(verdictOn("1234"), "accepted");
    m_directory->write(accesscode::kSettingsFile, entry("1234", 1'000'000, 32));
    QCOMPARE(verdictOn("1234"), "accepted");
    QCOMPARE(verdictOn("12345"), "refused");
}

void TestAccessCode::failsClosedOnAnUnusableSetting_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("empty file") << "file" << QByteArray();
    QTest::newRow("no code") << "file" << QByteArray("[access]\nother=1\n");
    QTest::newRow("plain code") << "file" << QByteArray("[access]\ncode=plain-7\n");
    QTest::newRow("unknown scheme") << "file" << entry("7", 600'000).replace("pbkdf2-sha256", "md5");
    QTest::newRow("forged with one iteration") << "file" << entry("7", 1);
    // Iteration counts below 600000, and the very large count in the next row, are both refused.
    QTest::newRow("too few iterations") << "file" << entry("7", 599'999);
    QTest::newRow("iterations that freeze the window")
        << "file"
        << QByteArray("[access]\ncode=\"pbkdf2-sha256$2000000000$c2FsdHNhbHRzYWx0c2FsdA==$"
                      "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=\"\n");
    // A 4-byte salt is refused, while the 16 and 32 bytes used above are accepted.
    QTest::newRow("short salt") << "file" << entry("7", 600'000, 4);
    QTest::newRow("directory") << "directory" << QByteArray();
    QTest::newRow("link to /dev/null") << "link" << QByteArray("/dev/null");
    QTest::newRow("dangling link") << "link" << QByteArray("nowhere.ini");
}

void TestAccessCode::failsClosedOnAnUnusableSetting()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);

    const QString file = m_directory->path() + '/' + accesscode::kSettingsFile;
    if (kind == "file")
        m_directory->write(accesscode::kSettingsFile, content);
    else if (kind == "directory")
        QVERIFY(QDir(m_directory->path()).mkdir(accesscode::kSettingsFile));
    else
        QVERIFY(QFile::link(QString::fromUtf8(content), file));

    // Both the default code and an empty code must get a message naming the file. The default code
    // is not used when the file exists but is unusable.
    for (const QString typed : {"7", ""}) {
        const QString verdict = verdictOn(typed);
        QVERIFY2(verdict.contains(file) && verdict.contains("Вход закрыт"), qPrintable(verdict));
    }
}

void TestAccessCode::theMachineCodeTakesPrecedence()
{
    accesscode::store("папка-1", accesscode::Scope::WorkingDirectory);
    accesscode::store("машина-2", accesscode::Scope::System);
    const QString system = accesscode::settingsFile(accesscode::Scope::System);
    // The machine file must not be writable by group or others.
    QCOMPARE(QFile::permissions(system) & (QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());

    QCOMPARE(verdictOn("машина-2"), "accepted");
    QCOMPARE(verdictOn("папка-1"), "refused");
    // Deleting the working directory's file does not bring back the default code.
    QFile::remove(accesscode::kSettingsFile);
    QCOMPARE(verdictOn("7"), "refused");
    QCOMPARE(verdictOn("машина-2"), "accepted");
    // A damaged machine file is not passed over for the folder's.
    QFile(system).resize(10);
    QVERIFY(verdictOn("машина-2").contains(system));
}

void TestAccessCode::changingTheCodeAsksForTheCurrentOne()
{
    using Scope = accesscode::Scope;
    {
        // A code shorter than four characters is refused, returns 1, and nothing is written.
        ScriptedTerminal terminal({"123", "123"});
        QCOMPARE(accesscode::change(Scope::WorkingDirectory, terminal), 1);
        QVERIFY(terminal.told.last().contains("не короче 4"));
        QVERIFY(!m_directory->exists(accesscode::kSettingsFile));
    }
    {
        // A repeat that differs from the first entry is refused in the same way.
        ScriptedTerminal terminal({"1234", "1243"});
        QCOMPARE(accesscode::change(Scope::WorkingDirectory, terminal), 1);
        QVERIFY(!m_directory->exists(accesscode::kSettingsFile));
    }
    {
        // No code set yet: nothing to ask for first.
        ScriptedTerminal terminal({"1234", "1234"});
        QCOMPARE(accesscode::change(Scope::WorkingDirectory, terminal), 0);
        QCOMPARE(terminal.prompts.size(), 2);
    }
    const QByteArray settings = m_directory->read(accesscode::kSettingsFile);
    {
        // The default "7" no longer counts once a code is stored. The wrong current code ends the
        // dialogue after one prompt, and the file is left as it was.
        ScriptedTerminal terminal({"7", "5678", "5678"});
        QCOMPARE(accesscode::change(Scope::WorkingDirectory, terminal), 1);
        QCOMPARE(terminal.prompts, QStringList{"Текущий код доступа: "});
        QCOMPARE(m_directory->read(accesscode::kSettingsFile), settings);
    }
    {
        // The right current code, then the new one twice, returns 0, and the new code is accepted.
        ScriptedTerminal terminal({"1234", "5678", "5678"});
        QCOMPARE(accesscode::change(Scope::WorkingDirectory, terminal), 0);
        QCOMPARE(verdictOn("5678"), "accepted");
    }
}

AOS_TEST_MAIN(TestAccessCode)
#include "tst_accesscode.moc"
