#pragma once
// Text with CR LF, LF or CR line ends as CR LF lines, as an edit control of several lines holds it.

#include <string>

inline std::string WithCrLf(const std::string& text) {
    std::string lines;
    lines.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines += "\r\n";
        } else if (text[i] == '\n') {
            lines += "\r\n";
        } else {
            lines += text[i];
        }
    }
    return lines;
}
