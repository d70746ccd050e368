#pragma once

#include <QString>

#include <string>

// The access code that keeps trainees away from knowledge control and the results.
//
// Two settings files may hold it, each as a salted, slowly derived hash, never the code
// itself:
// - the machine's (kSystemSettingsFile), readable by all and writable by the administrator
//   only, set with `aos --set-access-code --system`; while it exists it alone counts, so an
//   examinee cannot remove the code by deleting a file of the working directory;
// - the working directory's (kSettingsFile), set with `aos --set-access-code`.
// Without either, the code is "7". A settings file that exists but cannot be read, or holds
// no usable hash, lets nobody in: entry fails closed with a message naming the file.
namespace aos::accesscode {

inline constexpr char kSettingsFile[] = "aos-access.ini";
inline constexpr char kSystemSettingsFile[] = "/etc/aos/aos-access.ini";

enum class Scope { WorkingDirectory, System };

// Whether `typed` is the access code: the whole text, exactly (no trimming). Throws AppError
// when the settings file in force cannot be used.
bool accepts(const QString &typed);

// The file of a scope; the system one can be moved for tests.
QString settingsFile(Scope scope);
void setSystemSettingsFile(const QString &path);

// Stores a new access code in the scope's settings file, replacing it in one step. Throws
// AppError when the file cannot be written.
void store(const QString &code, Scope scope = Scope::WorkingDirectory);

inline constexpr qsizetype kMinimumLength = 4;

// Where the instructor types: prompts with hidden input, and messages.
class Terminal
{
public:
    virtual ~Terminal() = default;
    virtual std::string ask(const char *prompt) = 0;
    virtual void tell(const QString &message) = 0;
};

// Sets a new code for the scope: asks for the current one first when the scope has one,
// then for the new one twice. Returns the process exit code.
int change(Scope scope, Terminal &terminal);

// change() on the process's terminal, without echoing what is typed.
int setFromTerminal(Scope scope);

} // namespace aos::accesscode
