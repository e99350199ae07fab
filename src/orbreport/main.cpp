#include <cstdio>
#include <iostream>
#include <optional>

#include "CheckedOutput.h"
#include "KvEnc02.h"
#include "ProgramStart.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    PrepareStandardStreams();
    RegisterCipher();
    const std::vector<std::string> args = ProgramArguments(argc, argv);
    // Messages to a console go as characters too; to a file or a pipe as bytes.
    std::optional<TCheckedOutput> consoleErr;
    std::optional<std::ostream> consoleErrStream;
    if (TConsoleWrite console = ConsoleWriterOf(stderr)) {
        consoleErr.emplace(stderr, std::move(console));
        consoleErrStream.emplace(&*consoleErr);
    }
    return RunOrbReportTo(args, std::cin, stdout, consoleErrStream ? *consoleErrStream : std::cerr);
}
