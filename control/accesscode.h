#pragma once

#include <QString>

// The access code that keeps trainees away from knowledge control and the results.
//
// Without a settings file the code is "7". The instructor sets another one with
// `aos --set-access-code`; the settings file in the working directory then holds a salted,
// slowly derived hash of it, never the code itself.
namespace aos::accesscode {

inline constexpr char kSettingsFile[] = "aos-access.ini";

// Whether `typed` is the access code: the whole text, exactly (no trimming).
bool accepts(const QString &typed);

// Stores a new access code in the settings file of the working directory. Throws AppError
// when the file cannot be written.
void store(const QString &code);

// Asks for a new code on the terminal twice, without echoing it, and stores it. Returns the
// process exit code; messages go to standard error.
int setFromTerminal();

} // namespace aos::accesscode
