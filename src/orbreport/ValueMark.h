#pragma once
// A mark on a value of a report that stands out, as the pages show it.

#include <string>

struct TValueMark {
    // The item marked; both empty for a mark on no one item.
    std::string Domain;
    std::string Key;
    // What stands out: "client and server differ", "unusual os".
    std::string Text;
};
