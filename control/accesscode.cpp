/*
 * Checks and sets the access code kept in the settings file of the working directory. accepts
 * reads the stored string and falls back to the default code when there is none. Otherwise it
 * derives a hash from the typed code with the stored salt and iteration count, and compares that
 * with the stored hash. store draws a fresh salt and writes the derived hash in the same format.
 * setFromTerminal reads the new code twice with echo off and hands it to store.
 */
#include "control/accesscode.h"

#include "platform/apperror.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSettings>

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace aos::accesscode {
namespace {

const QString kDefaultCode = QStringLiteral("7");
const QString kHashKey = QStringLiteral("access/code");
// Only new hashes use this count. accepts takes the count from the stored string, so a hash
// written with another count still verifies.
constexpr int kIterations = 60'000;
constexpr int kSaltBytes = 16;

// PBKDF2-HMAC-SHA256, one block: enough key for a comparison, and slow to guess at.
QByteArray derive(const QString &code, const QByteArray &salt, int iterations)
{
    // The HMAC key is the code's UTF-8 bytes. The first block is the HMAC of the salt followed by
    // the big-endian block index 1. Each later round hashes only the previous round's output and
    // XORs it into the result. The 32-byte SHA-256 result therefore costs `iterations` HMACs.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, code.toUtf8());
    mac.addData(salt);
    mac.addData(QByteArray("\x00\x00\x00\x01", 4));
    QByteArray block = mac.result();
    QByteArray result = block;
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(block);
        block = mac.result();
        for (qsizetype b = 0; b < result.size(); ++b)
            result[b] = char(result[b] ^ block[b]);
    }
    return result;
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    // A length difference returns at once. Past that, every byte is visited and the XORs are ORed
    // together, so the running time depends on the length alone, not on where a mismatch lies.
    if (a.size() != b.size())
        return false;
    char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference = char(difference | (a[i] ^ b[i]));
    return difference == 0;
}

QString settingsPath()
{
    return QString::fromLatin1(kSettingsFile);
}

// "pbkdf2-sha256$iterations$salt$hash", salt and hash in base64.
QString encodeHash(int iterations, const QByteArray &salt, const QByteArray &hash)
{
    // With the 16-byte salt and the 32-byte hash, the two base64 parts are 24 and 44 characters
    // long.
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

std::string readHidden(const char *prompt)
{
    std::fputs(prompt, stderr);
    termios saved{};
    // Echo is turned off only when stdin is a terminal whose attributes could be read. Piped input
    // is read as it comes, and the saved attributes are restored afterwards.
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios hidden = saved;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // Prints the newline that the hidden Enter did not echo.
        std::fputs("\n", stderr);
    }
    return line;
}

} // namespace

bool accepts(const QString &typed)
{
    // An absent or empty setting means no code has been stored, so only the default code is
    // accepted.
    const QString stored = QSettings(settingsPath(), QSettings::IniFormat).value(kHashKey).toString();
    if (stored.isEmpty())
        return typed == kDefaultCode;

    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != u"pbkdf2-sha256")
        return false; // a damaged setting lets nobody in rather than everybody
    bool numeric = false;
    const int iterations = parts[1].toInt(&numeric);
    if (!numeric || iterations < 1)
        return false;
    // A hash that decodes to any length other than the derived 32 bytes fails in sameBytes.
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray hash = QByteArray::fromBase64(parts[3].toLatin1());
    return sameBytes(derive(typed, salt, iterations), hash);
}

void store(const QString &code)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // The 16 bytes are filled as four 32-bit words from the system generator.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), kSaltBytes / 4);

    QSettings file(settingsPath(), QSettings::IniFormat);
    file.setValue(kHashKey, encodeHash(kIterations, salt, derive(code, salt, kIterations)));
    // sync writes the file now, so status reports a write failure here.
    file.sync();
    if (file.status() != QSettings::NoError)
        throw AppError::cannotOpenFile(QString::fromLatin1(kSettingsFile));
}

int setFromTerminal()
{
    const std::string first = readHidden("Новый код доступа: ");
    if (first.empty()) {
        std::fputs("Код доступа не может быть пустым; ничего не изменено.\n", stderr);
        return 1;
    }
    const std::string second = readHidden("Повторите код доступа: ");
    if (first != second) {
        std::fputs("Коды не совпадают; ничего не изменено.\n", stderr);
        return 1;
    }
    try {
        store(QString::fromLocal8Bit(first.c_str()));
    } catch (const AppError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        // The exit codes are 1 for empty or mismatched input, with nothing stored; 2 when the file
        // cannot be written; 0 on success.
        return 2;
    }
    std::fprintf(stderr, "Код доступа записан в %s.\n", kSettingsFile);
    return 0;
}

} // namespace aos::accesscode
