#include "app/startup.h"

int main(int argc, char **argv)
{
    return aos::runApplication(argc, argv);
}
