#pragma once

namespace aos {

// Starts the system in the working directory (which holds its data files), runs the event
// loop until the title window closes and returns the exit code.
int runApplication(int &argc, char **argv);

} // namespace aos
