#include "ProgramStart.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <filesystem>

#include "HostPath.h"

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return std::vector<std::string>(argv + 1, argv + argc);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i)
        args.push_back(HostPathFromSystem(std::filesystem::path(wide[i])));
    LocalFree(wide);
    return args;
}

void PrepareStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    // The C library writes to a character device (NUL, a serial line) unbuffered, a call of the
    // system per piece; fully buffered, the output goes in large writes wherever it goes.
    std::setvbuf(stdout, nullptr, _IOFBF, 64 * 1024);
}
