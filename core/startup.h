#pragma once

// The start-up routine: prepares the program-wide state and shows the main window. Returns the
// process exit code.
int Main(int argc, char *argv[]);
