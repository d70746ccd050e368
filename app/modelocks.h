#pragma once

namespace aos {

// The two process-wide mode locks of the main menu. Both are clear when the run starts and
// are never cleared during it; they outlive every main menu window.
struct ModeLocks
{
    // Set by training from the menu and by entering the results; refuses knowledge control
    // from the menu and the results.
    bool menuLock = false;
    // Set by training from its picture; refuses knowledge control from its picture.
    bool pictureLock = false;
};

ModeLocks &modeLocks();

} // namespace aos
