#pragma once

#include "platform/safefile.h"

#include <cerrno>

namespace aos::test {

// While it lives, the call numbered `step` (0-based, counting every open, write, fsync,
// ftruncate, rename and link made through safefile::systemCalls()) fails with `error`, or
// ends the process there as a kill would (exit code kKilledExitCode); every other call goes
// through. The latest fault made is the one in force.
class InjectedFault
{
public:
    // Tear: a write at that step puts half its bytes down before the end comes (any other
    // call ends at once, as Kill).
    enum class Action { Fail, Kill, Tear };
    static constexpr int kKilledExitCode = 77;

    explicit InjectedFault(int step, int error = ENOSPC, Action action = Action::Fail);
    ~InjectedFault();

    InjectedFault(const InjectedFault &) = delete;
    InjectedFault &operator=(const InjectedFault &) = delete;

    // Whether the fault was reached.
    bool struck() const;

private:
    const safefile::SystemCalls *m_previous;
};

// Runs `operation` in a child process and returns its exit code (-1 when it ended by a
// signal); the child ends with 0 once the operation returns and 1 when it throws.
int runInChild(void (*operation)(void *), void *context);

template<typename Operation>
int runInChild(Operation &&operation)
{
    return runInChild([](void *context) { (*static_cast<Operation *>(context))(); }, &operation);
}

} // namespace aos::test
