#include <cstdio>
#include <iostream>

#include "CheckedOutput.h"
#include "KvEnc02.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    RegisterCipher();
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunOrbReportTo(args, std::cin, stdout, std::cerr);
}
