/*
 * Scans a report's text for tags, keeping the names of the open elements on a stack, and notes
 * where each item line begins. From such a start OffsetInLine steps to a character of the line,
 * and PlaceOf turns the offset into line and column. Nothing here checks that the document is well
 * formed, so it must have loaded before.
 */
#include "ItemPlaces.h"

#include <algorithm>

#include "TagGenUtils.h"

namespace {

// The name of the tag whose text (after "<", up to ">") runs from Start to End.
std::string TagName(const std::string& text, std::size_t start, std::size_t end) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would end
    // the name.
    std::size_t i = start;
    while (i < end && text[i] != '/' && static_cast<unsigned char>(text[i]) > ' ') ++i;
    return text.substr(start, i - start);
}

}  // namespace

std::vector<std::vector<std::size_t>> ItemTextOffsets(const std::string& text) {
    std::vector<std::vector<std::size_t>> domains;
    std::vector<std::string> open;
    std::size_t at = text.find('<');
    while (at != std::string::npos && at + 1 < text.size()) {
        std::size_t end;
        // Comes before the test for "!", because a comment may hold a ">" that does not end it.
        if (text.compare(at, 4, "<!--") == 0) {
            end = text.find("-->", at + 4);
            at = end == std::string::npos ? end : text.find('<', end + 3);
            continue;
        }
        if (text[at + 1] == '?' || text[at + 1] == '!') {
            end = text.find('>', at);
            at = end == std::string::npos ? end : text.find('<', end + 1);
            continue;
        }
        end = text.find('>', at);
        if (end == std::string::npos) break;
        if (text[at + 1] == '/') {
            if (!open.empty()) open.pop_back();
        } else if (text[end - 1] != '/') {
            const std::string name = TagName(text, at + 1, end);
            // The sizes count the elements around this tag, so the tests come before the push: a
            // domain has only the root around it, an item line the root, its domain and "Items".
            if (open.size() == 1 && name == "EnvirInfo") domains.emplace_back();
            if (open.size() == 3 && name == "SLI" && open[2] == "Items" && !domains.empty())
                domains.back().push_back(end + 1);
            open.push_back(name);
        }
        at = text.find('<', end + 1);
    }
    return domains;
}

std::size_t OffsetInLine(const std::string& text, std::size_t start, std::size_t index) {
    std::size_t at = start;
    // Stops at "<", the end of the line's text, when the index is too large. In "a&amp;b" index 2
    // is offset 6.
    for (std::size_t i = 0; i < index && at < text.size() && text[at] != '<'; ++i) {
        if (text[at] == '&') {
            const std::size_t end = text.find(';', at);
            at = end == std::string::npos ? at + 1 : end + 1;
        } else {
            ++at;
        }
    }
    return at;
}

TTextPlace PlaceOf(const std::string& text, std::size_t offset) {
    TTextPlace place;
    const auto end = static_cast<int64_t>(std::min(offset, text.size())) + 1;
    for (int64_t i = 1; i < end;) {
        const int breakLength = taglib::LineBreakLength(text, i);
        if (breakLength > 0) {
            ++place.Line;
            place.Column = 1;
            i += breakLength;
        } else {
            ++place.Column;
            ++i;
        }
    }
    return place;
}
