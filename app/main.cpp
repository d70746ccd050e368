#include "app/startup.h"
#include "exam/accesscode.h"
#include "platform/safefile.h"

#include <cstring>

int main(int argc, char **argv)
{
    aos::safefile::ignoreFileSizeSignal();
    // The instructor's one command: a new access code, typed without echo, for the working
    // directory or, with --system, for the whole machine.
    if (argc >= 2 && std::strcmp(argv[1], "--set-access-code") == 0) {
        const bool system = argc == 3 && std::strcmp(argv[2], "--system") == 0;
        if (argc == 2 || system) {
            return aos::accesscode::setFromTerminal(system ? aos::accesscode::Scope::System
                                                           : aos::accesscode::Scope::WorkingDirectory);
        }
    }
    return aos::runApplication(argc, argv);
}
