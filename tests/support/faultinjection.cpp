/*
 * Replaces the system calls that safefile makes with wrappers that count every call. At one chosen
 * step, a wrapper either fails the call with a set errno or ends the process the way a kill would.
 * All of the state sits in file-level statics that every wrapper shares, so only one fault is in
 * force at a time. The constructor resets that state and installs the wrappers, and the destructor
 * puts back the table that was there before. runInChild forks, so that a killing fault ends only
 * the child process.
 */
#include "support/faultinjection.h"

#include "platform/safefile.h"

#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace aos::test {
namespace {

// The step to strike, or -1 for none; s_calls counts the calls made so far, starting at 0.
int s_step = -1;
int s_calls = 0;
int s_error = 0;
InjectedFault::Action s_action = InjectedFault::Action::Fail;
bool s_struck = false;
// The real call table, which the wrappers forward to so that they never call themselves.
const safefile::SystemCalls *s_real = nullptr;

bool strikesNow()
{
    // The counter is post-incremented, so step 2 strikes the third call.
    if (s_calls++ != s_step)
        return false;
    s_struck = true;
    if (s_action != InjectedFault::Action::Fail)
        ::_exit(InjectedFault::kKilledExitCode);
    errno = s_error;
    return true;
}

const safefile::SystemCalls kFaultyCalls{
    [](const char *path, int flags, mode_t mode) { return strikesNow() ? -1 : s_real->open(path, flags, mode); },
    [](int descriptor, const void *data, size_t size) -> ssize_t {
        // This check runs before strikesNow increments s_calls, so equality means this very write
        // is the step. A 9-byte write puts 4 bytes down before the exit.
        if (s_action == InjectedFault::Action::Tear && s_calls == s_step && size > 1)
            s_real->write(descriptor, data, size / 2);
        return strikesNow() ? -1 : s_real->write(descriptor, data, size);
    },
    [](int descriptor) { return strikesNow() ? -1 : s_real->fsync(descriptor); },
    [](int descriptor, off_t size) { return strikesNow() ? -1 : s_real->ftruncate(descriptor, size); },
    [](const char *from, const char *to) { return strikesNow() ? -1 : s_real->rename(from, to); },
    [](const char *from, const char *to) { return strikesNow() ? -1 : s_real->link(from, to); },
};

} // namespace

InjectedFault::InjectedFault(int step, int error, Action action)
{
    s_step = step;
    s_calls = 0;
    s_error = error;
    s_action = action;
    s_struck = false;
    m_previous = safefile::setSystemCalls(&kFaultyCalls);
    // When the wrappers are already installed, s_real keeps the real table instead of being
    // pointed at the wrappers.
    if (m_previous != &kFaultyCalls)
        s_real = m_previous;
}

InjectedFault::~InjectedFault()
{
    safefile::setSystemCalls(m_previous);
}

bool InjectedFault::struck() const
{
    return s_struck;
}

int runInChild(void (*operation)(void *), void *context)
{
    const pid_t child = ::fork();
    if (child == 0) {
        int code = 0;
        try {
            operation(context);
        } catch (const std::exception &) {
            code = 1;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal reports -1, and an injected kill shows as kKilledExitCode.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace aos::test
