#pragma once
// Start-up of setupchooser: the application titled "Orbanel Setup" with its one window.

// Runs the program until its window closes; answers the exit code.
int RunSetupChooser(int argc, char** argv);
