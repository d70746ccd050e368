#include "app/startup.h"
#include "control/accesscode.h"

#include <cstring>

int main(int argc, char **argv)
{
    // The instructor's one command: a new access code, typed without echo.
    if (argc == 2 && std::strcmp(argv[1], "--set-access-code") == 0)
        return aos::accesscode::setFromTerminal();
    return aos::runApplication(argc, argv);
}
