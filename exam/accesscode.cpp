/*
 * Checks and sets the access code, kept as a PBKDF2-HMAC-SHA256 hash in an INI settings file. The
 * hashing uses libcrypto functions reached through crypto::library. accepts picks the file in
 * force, the system one first, then the working directory's. It validates the stored hash and
 * derives the typed code again with the stored salt and count. With no file present, the text is
 * compared to the default. store writes a fresh salt and hash in one replacement. change drives a
 * Terminal through current, new and repeated codes, returning 0 on success, 1 on refusal and 2 on
 * error.
 */
#include "exam/accesscode.h"

#include "platform/apperror.h"
#include "platform/cryptolibrary.h"
#include "platform/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>

#include <cstdio>
#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace aos::accesscode {
namespace {

const QString kDefaultCode = QStringLiteral("7");
const QString kHashKey = QStringLiteral("access/code");
const QString kScheme = QStringLiteral("pbkdf2-sha256");
// New hashes take about a tenth of a second to check; stored ones are accepted from the
// same strength up to a count that still checks in well under a second.
constexpr int kIterations = 600'000;
// Stored counts outside the range from kIterations to this value are rejected as unusable.
constexpr int kMaximumIterations = 3'000'000;
constexpr int kSaltBytes = 16;
constexpr int kMaximumSaltBytes = 64;
constexpr int kHashBytes = 32;
// Checked before QSettings parses the file.
constexpr qint64 kMaximumFileSize = 64 * 1024;

// Changeable through setSystemSettingsFile. An empty path restores the built-in one.
QString s_systemSettingsFile = QString::fromLatin1(kSystemSettingsFile);

const crypto::Library &pbkdf2()
{
    const crypto::Library &crypto = crypto::library();
    // Both functions must be present. Otherwise the check throws, and nobody is let in.
    if (!crypto.pbkdf2Hmac || !crypto.sha256)
        throw AppError(
            QStringLiteral("Код доступа не проверен: не загружается библиотека libcrypto.so.3. Вход закрыт."));
    return crypto;
}

// PBKDF2-HMAC-SHA256.
QByteArray derive(const QString &code, const QByteArray &salt, int iterations)
{
    const crypto::Library &crypto = pbkdf2();
    const QByteArray secret = code.toUtf8();
    QByteArray key(kHashBytes, Qt::Uninitialized);
    crypto.pbkdf2Hmac(secret.constData(), int(secret.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                      int(salt.size()), iterations, crypto.sha256(), kHashBytes,
                      reinterpret_cast<unsigned char *>(key.data()));
    return key;
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // ORs together the XOR of every byte pair. Any difference leaves a bit set, and every byte is
    // visited either way.
    char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference = char(difference | (a[i] ^ b[i]));
    return difference == 0;
}

// "pbkdf2-sha256$iterations$salt$hash", salt and hash in base64.
QString encodeHash(int iterations, const QByteArray &salt, const QByteArray &hash)
{
    // For example, "pbkdf2-sha256$600000$<salt>$<hash>". Base64 has no '$', so reading the value
    // back splits into exactly four parts.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

struct StoredHash
{
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

AppError unusable(const QString &file, const QString &reason)
{
    return AppError(QStringLiteral("Код доступа не проверен: файл настроек %1 %2. Вход закрыт. "
                                   "Инструктору: удалите этот файл и задайте код заново командой "
                                   "aos --set-access-code.")
                        .arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()), reason));
}

bool isPresent(const QString &file)
{
    // lstat examines a link itself rather than its target. Any failure other than ENOENT, such as
    // a denied permission, also counts as present, so readHash then refuses the file.
    struct stat entry
    {
    };
    // A dangling link counts as present: it is a file that cannot be read.
    return ::lstat(QFile::encodeName(file).constData(), &entry) == 0 || errno != ENOENT;
}

// The hash a present settings file holds; throws AppError when there is no usable one.
StoredHash readHash(const QString &file)
{
    const QFileInfo info(file);
    // isFile follows links, so a dangling link fails here as unreadable.
    if (!info.isFile() || !info.isReadable())
        throw unusable(file, QStringLiteral("не читается"));
    if (info.size() > kMaximumFileSize)
        throw unusable(file, QStringLiteral("слишком велик"));

    const QSettings settings(file, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        throw unusable(file, QStringLiteral("не читается"));
    // A missing key gives an empty string and a single part, so numeric stays false and the file
    // is refused.
    const QStringList parts = settings.value(kHashKey).toString().split(u'$');
    bool numeric = false;
    StoredHash stored;
    if (parts.size() == 4 && parts[0] == kScheme) {
        stored.iterations = parts[1].toInt(&numeric);
        stored.salt = QByteArray::fromBase64(parts[2].toLatin1());
        stored.hash = QByteArray::fromBase64(parts[3].toLatin1());
    }
    if (!numeric || stored.iterations < kIterations || stored.iterations > kMaximumIterations
        || stored.salt.size() < kSaltBytes || stored.salt.size() > kMaximumSaltBytes
        || stored.hash.size() != kHashBytes) {
        throw unusable(file, QStringLiteral("не содержит годного кода"));
    }
    return stored;
}

// The file whose code is in force: the system's while it is present, else the working
// directory's while present; none means the default code.
std::optional<QString> fileInForce()
{
    // The system file is looked up first. Once present, even an unusable one shadows the working
    // directory's file.
    for (const Scope scope : {Scope::System, Scope::WorkingDirectory}) {
        if (isPresent(settingsFile(scope)))
            return settingsFile(scope);
    }
    return std::nullopt;
}

bool matches(const QString &typed, const QString &file)
{
    const StoredHash stored = readHash(file);
    return sameBytes(derive(typed, stored.salt, stored.iterations), stored.hash);
}

class ProcessTerminal final : public Terminal
{
public:
    std::string ask(const char *prompt) override
    {
        std::fputs(prompt, stderr);
        termios saved{};
        // Echo is hidden only when stdin is a terminal whose attributes could be read. Piped input
        // is read as it is.
        const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
        if (terminal) {
            termios hidden = saved;
            // TCSAFLUSH also discards input typed before the prompt.
            hidden.c_lflag &= ~tcflag_t(ECHO);
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
        }
        std::string line;
        std::getline(std::cin, line);
        if (terminal) {
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
            // Supplies the newline that the hidden Enter did not show.
            std::fputs("\n", stderr);
        }
        return line;
    }

    void tell(const QString &message) override { std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData()); }
};

} // namespace

QString settingsFile(Scope scope)
{
    return scope == Scope::System ? s_systemSettingsFile : QString::fromLatin1(kSettingsFile);
}

void setSystemSettingsFile(const QString &path)
{
    s_systemSettingsFile = path.isEmpty() ? QString::fromLatin1(kSystemSettingsFile) : path;
}

bool accepts(const QString &typed)
{
    const std::optional<QString> file = fileInForce();
    return file ? matches(typed, *file) : typed == kDefaultCode;
}

void store(const QString &code, Scope scope)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // Four 32-bit words fill the 16 salt bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), kSaltBytes / 4);
    const QString file = settingsFile(scope);
    if (scope == Scope::System)
        QDir().mkpath(QFileInfo(file).absolutePath());
    // Quoted as the settings reader expects a value holding '='.
    const QString text = u"[access]\ncode=\"" + encodeHash(kIterations, salt, derive(code, salt, kIterations))
                         + u"\"\n";
    // Every character of the text is ASCII, so Latin-1 keeps it byte for byte.
    safefile::replace(file, text.toLatin1());
    if (scope == Scope::System)
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

int change(Scope scope, Terminal &terminal)
{
    const QString file = settingsFile(scope);
    try {
        // The current code is asked for only when the file exists. An unusable file makes matches
        // throw, which returns 2.
        if (isPresent(file)) {
            const std::string current = terminal.ask("Текущий код доступа: ");
            if (!matches(QString::fromLocal8Bit(current.c_str()), file)) {
                terminal.tell(QStringLiteral("Неверный текущий код; ничего не изменено."));
                return 1;
            }
        }
        const std::string first = terminal.ask("Новый код доступа: ");
        // Length is counted in UTF-16 units after local decoding: "abc" gives 3, which is below 4
        // and refused.
        if (QString::fromLocal8Bit(first.c_str()).size() < kMinimumLength) {
            terminal.tell(
                QStringLiteral("Код доступа должен быть не короче %1 знаков; ничего не изменено.").arg(kMinimumLength));
            return 1;
        }
        // The repeat is compared byte for byte with the first entry as typed.
        if (terminal.ask("Повторите код доступа: ") != first) {
            terminal.tell(QStringLiteral("Коды не совпадают; ничего не изменено."));
            return 1;
        }
        store(QString::fromLocal8Bit(first.c_str()), scope);
    } catch (const AppError &error) {
        terminal.tell(error.text());
        return 2;
    }
    terminal.tell(QStringLiteral("Код доступа записан в %1.").arg(file));
    // As fileInForce looks up the system file first, a new working-directory code has no effect
    // while that file exists.
    if (scope == Scope::WorkingDirectory && isPresent(settingsFile(Scope::System))) {
        terminal.tell(QStringLiteral("На этом компьютере действует общий код из %1; код папки не применяется, "
                                     "пока этот файл есть.")
                          .arg(settingsFile(Scope::System)));
    }
    return 0;
}

int setFromTerminal(Scope scope)
{
    ProcessTerminal terminal;
    return change(scope, terminal);
}

} // namespace aos::accesscode
