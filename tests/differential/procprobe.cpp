// Prints the executable names of the running Windows programs, one per line in sorted order,
// in lower case and without this probe itself: what both process snapshots agree on, as the
// process identifiers differ between Wine and the host.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "Processes.h"

int main() {
    std::vector<TProcessEntry> processes;
    if (!TakeProcessSnapshot(processes)) {
        std::printf("no snapshot\n");
        return 1;
    }
    std::vector<std::string> names;
    for (const TProcessEntry& process : processes) {
        std::string name = process.ExeName;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        if (name.size() > 4 && name.ends_with(".exe") && name != "orb_procprobe.exe")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) std::printf("%s\n", name.c_str());
    return 0;
}
