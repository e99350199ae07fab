#pragma once
// The exit codes of every orbreport command, one meaning each whatever the command.

enum TExitCode : int {
    ecOk = 0,
    // The command ran, but its input is at fault: a document that does not load or is not whole,
    // a report file among many that was refused, a program file without a version block.
    ecRefused = 1,
    // A usage error, an input that cannot be read or an output that cannot be written.
    ecUsage = 2,
};
