#pragma once
// A mark on a value of a report that stands out, as the pages show it.

#include <string>
#include <vector>

struct TValueMark {
    // The item marked; both empty for a mark on no one item.
    std::string Domain;
    std::string Key;
    // What stands out: "client and server differ", "unusual os".
    std::string Text;
};

// The texts of Marks, each once, joined by "; "; with Key given, only of the marks on the item
// Domain and Key.
std::string MarksText(const std::vector<TValueMark>& marks, const std::string& domain = {},
                      const std::string& key = {});
