/*
 * Cuts text at each separator and keeps empty pieces: "a,,b" split at commas gives three items,
 * empty text one.
 */
#include "TextScan.h"

std::vector<std::string> SplitText(std::string_view text, char separator) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        items.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return items;
        start = end + 1;
    }
}
