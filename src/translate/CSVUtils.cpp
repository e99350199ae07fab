/*
 * Takes fields off the front of a separated line and appends them at its end, doubling quotes on
 * writing and halving them on reading.
 */
#include "CSVUtils.h"

#include "KvGenUtils.h"

void CSVExtractField(std::string& line, char sep, char quote, std::string& field) {
    field.clear();
    if (line.empty() || line[0] != quote) {
        std::string head;
        SplitAtFirst(line, std::string(1, sep), head);
        field = std::move(head);
        return;
    }
    bool inQuotes = true;
    std::size_t i = 1;
    while (i < line.size()) {
        const char ch = line[i];
        // Tested before the single quote, or a doubled one would end the quoted part. With ; as
        // separator, "a;""b""";c yields a;"b" and leaves c.
        if (ch == quote && i + 1 < line.size() && line[i + 1] == quote) {
            field += quote;
            i += 2;
        } else if (ch == quote) {
            inQuotes = false;
            ++i;
        } else if (ch == sep && !inQuotes) {
            break;
        } else {
            field += ch;
            ++i;
        }
    }
    // Here i is at the separator, which is dropped, or at the end of the line.
    line = i < line.size() ? line.substr(i + 1) : std::string();
}

std::string CSVAppendField(const std::string& line, const std::string& value, char sep,
                           char quote) {
    const bool needsQuotes =
        value.find(sep) != std::string::npos || value.find(quote) != std::string::npos;
    const std::string field = needsQuotes ? quote + DoubleChar(value, quote) + quote : value;
    if (line.empty()) return field;
    return line + sep + field;
}
