/*
 * Registers the cipher, then runs the command with the arguments after the program name.
 */
#include <iostream>

#include "KvEnc02.h"
#include "OrbReportCommands.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    RegisterCipher();
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunOrbReport(args, std::cin, std::cout, std::cerr);
}
