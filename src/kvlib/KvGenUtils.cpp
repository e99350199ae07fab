/*
 * Small string helpers that work on single bytes and build new strings, except SplitAtFirst, which
 * changes its arguments. Positions taken or returned as int count from 1, with 0 for "not found",
 * while IndexOfContained counts list items from 0 and answers -1. DoubleChar, FindSingleChar and
 * UndoubleChar form one escaping scheme: a doubled character stands for itself, and a single one
 * can then serve as a marker.
 */
#include "KvGenUtils.h"

#include "TextScan.h"

namespace {

// Plain char may be signed; without this cast, bytes above 127 could turn negative, count as
// blanks and give invalid set positions.
unsigned char Code(char ch) {
    return static_cast<unsigned char>(ch);
}

// Control characters, including tab, line breaks and NUL, count as blank along with the space.
bool IsBlank(char ch) {
    return Code(ch) <= 32;
}

}  // namespace

TCharSet MakeCharSet(std::string_view chars) {
    TCharSet set;
    for (char ch : chars) set.set(Code(ch));
    return set;
}

// An empty string has no character to fail the test, so it counts as empty too.
bool IsEmptyStr(const std::string& s) {
    for (char ch : s)
        if (!IsBlank(ch)) return false;
    return true;
}

std::string TrimBlanks(const std::string& s) {
    std::size_t first = 0;
    std::size_t last = s.size();
    while (first < last && IsBlank(s[first])) ++first;
    while (last > first && IsBlank(s[last - 1])) --last;
    return s.substr(first, last - first);
}

char CharAt(const std::string& s, int pos) {
    if (pos < 1 || static_cast<std::size_t>(pos) > s.size()) return '\0';
    return s[pos - 1];
}

std::string LeftPart(const std::string& s, int count) {
    if (count <= 0) return {};
    return s.substr(0, static_cast<std::size_t>(count));
}

std::string RightPart(const std::string& s, int count) {
    if (count <= 0) return {};
    // Also keeps the subtraction below from wrapping around when count exceeds the length.
    if (static_cast<std::size_t>(count) >= s.size()) return s;
    return s.substr(s.size() - static_cast<std::size_t>(count));
}

int32_t HexToIntDef(const std::string& s, int32_t defaultValue) {
    if (s.empty()) return defaultValue;
    uint64_t value = 0;
    for (char ch : s) {
        const int digit = HexDigitValue(ch);
        if (digit < 0) return defaultValue;
        value = value * 16 + static_cast<uint64_t>(digit);
        // Testing after every digit stops long inputs before the 64-bit value can overflow;
        // leading zeros do no harm.
        if (value > 0xFFFFFFFFu) return defaultValue;
    }
    // The full 32-bit range is accepted and reinterpreted as signed, so "FFFFFFFF" gives -1 and
    // "7FFFFFFF" gives 2147483647.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

void SplitAtFirst(std::string& s, const std::string& sep, std::string& head) {
    // An empty separator counts as not found, so the whole text moves to head and s ends empty.
    // Otherwise "a=b=c" split at "=" leaves "a" in head and "b=c" in s.
    const std::size_t p = sep.empty() ? std::string::npos : s.find(sep);
    if (p == std::string::npos) {
        head = std::move(s);
        s.clear();
        return;
    }
    head = s.substr(0, p);
    s.erase(0, p + sep.size());
}

int IndexOfContained(const std::string& s, const std::vector<std::string>& items) {
    // The order of items decides, not the place in s: for "xyab" with the items "ab" and "xy" the
    // answer is 0.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i].empty() && s.find(items[i]) != std::string::npos) return static_cast<int>(i);
    return -1;
}

bool ContainsAnyOf(const std::string& s, const std::vector<std::string>& items) {
    return IndexOfContained(s, items) >= 0;
}

std::string ReplaceChars(const std::string& s, const TCharSet& chars,
                         const std::string& replacement) {
    std::string result;
    result.reserve(s.size());
    for (char ch : s) {
        if (chars.test(Code(ch)))
            result += replacement;
        else
            result += ch;
    }
    return result;
}

std::string ReplaceParam(const std::string& s, const std::string& name, const std::string& value) {
    const std::string pattern = "%" + name + "%";
    std::string result;
    std::size_t from = 0;
    for (std::size_t p = s.find(pattern); p != std::string::npos; p = s.find(pattern, from)) {
        result.append(s, from, p - from);
        result += value;
        // The search resumes behind the pattern in the source text, so an inserted value that
        // itself contains the pattern is not replaced again and cannot cause an endless loop.
        from = p + pattern.size();
    }
    result.append(s, from, std::string::npos);
    return result;
}

std::string DoubleChar(const std::string& s, char ch) {
    std::string result;
    result.reserve(s.size());
    for (char c : s) {
        result += c;
        if (c == ch) result += c;
    }
    return result;
}

int FindSingleChar(const std::string& s, char ch, int startPos) {
    const int length = static_cast<int>(s.size());
    int p = startPos < 1 ? 1 : startPos;
    while (p <= length) {
        if (s[p - 1] == ch) {
            // Pairs are taken from the left and skipped whole, so in "@@@" the first two form a
            // pair and the answer is 3. For the same reason startPos should not fall inside a
            // pair.
            if (p < length && s[p] == ch) {
                p += 2;
                continue;
            }
            return p;
        }
        ++p;
    }
    return 0;
}

std::string UndoubleChar(const std::string& s, char ch) {
    std::string result;
    result.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        result += s[i];
        // Each pair yields one character and an unpaired one is kept, so "@@@" becomes "@@".
        const bool pair = s[i] == ch && i + 1 < s.size() && s[i + 1] == ch;
        i += pair ? 2 : 1;
    }
    return result;
}

std::string JoinPath(const std::string& dir, const std::string& name, char sep) {
    if (sep == '\0') sep = '\\';
    // Only dir is trimmed; name is appended as given. A blank dir yields name alone, without a
    // leading separator that would make it a rooted path.
    std::string trimmed = TrimBlanks(dir);
    if (name.empty()) return trimmed;
    if (trimmed.empty()) return name;
    if (trimmed.back() != sep) trimmed += sep;
    return trimmed + name;
}
