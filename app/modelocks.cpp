/*
 * Holds the single ModeLocks, made on first call and kept for the whole run.
 */
#include "app/modelocks.h"

namespace aos {

ModeLocks &modeLocks()
{
    static ModeLocks locks;
    return locks;
}

} // namespace aos
