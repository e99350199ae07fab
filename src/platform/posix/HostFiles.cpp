#include "HostFiles.h"

#include <fstream>
#include <sstream>

namespace hostinfo {

std::optional<std::string> ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string TrimmedText(std::string_view text) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

namespace {

// A shell word: quoted parts lose their quotes, a backslash keeps the character after it.
std::string Unquote(std::string_view word) {
    std::string result;
    char quote = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                result += c;
        } else if (c == '\\' && i + 1 < word.size()) {
            result += word[++i];
        } else if (c == '"') {
            quote = quote == '"' ? 0 : '"';
        } else if (c == '\'' && quote == 0) {
            quote = '\'';
        } else if (quote == 0 && (c == '#' || c == ' ' || c == '\t')) {
            break;
        } else {
            result += c;
        }
    }
    return result;
}

}  // namespace

std::optional<std::string> ShellAssignment(const std::string& text, const std::string& key) {
    for (const std::string& raw : SplitLines(text)) {
        std::string line = TrimmedText(raw);
        if (line.rfind("export ", 0) == 0) line = TrimmedText(line.substr(7));
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 &&
            line[key.size()] == '=') {
            return Unquote(std::string_view(line).substr(key.size() + 1));
        }
    }
    return std::nullopt;
}

std::optional<std::string> ColonField(const std::string& text, const std::string& key) {
    for (const std::string& line : SplitLines(text)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        if (TrimmedText(std::string_view(line).substr(0, colon)) == key) {
            return TrimmedText(std::string_view(line).substr(colon + 1));
        }
    }
    return std::nullopt;
}

}  // namespace hostinfo
