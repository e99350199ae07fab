#include "ReportFileRead.h"

#include <thread>

void ReadFileTextInto(const std::string& name, TFileText& file) {
    file = ReadFileText(name);
}

unsigned UsableCores() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}
