#pragma once
// Small string helpers of the Tag library. Positions are 1-based; #0 stands for "no character".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace taglib {

// When Sep occurs in S: Token = the text before it and S loses that text and the separator;
// otherwise Token = S and S becomes empty.
void ExtractToken(std::string& s, const std::string& sep, std::string& token);
inline bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
// First character of S, or Default when S is empty.
char FirstChar(const std::string& s, char defaultChar);
// Character I of S; #0 when I is outside 1..length.
inline char CharAt(std::string_view s, int64_t i) {
    return i < 1 || i > static_cast<int64_t>(s.size()) ? '\0' : s[static_cast<std::size_t>(i - 1)];
}
// True when S holds nothing but characters with codes 0 to 32.
bool IsBlank(std::string_view s);
bool IsBlank(const char* data, std::size_t length);
// First position >= From (From < 1 counts as 1) of Sub in S; 0 when none or Sub is empty.
int64_t PosFrom(const std::string& sub, const std::string& s, int64_t from);
// S without its first N characters.
std::string CopyAfter(const std::string& s, int64_t n);
std::string LeftStr(const std::string& s, int64_t n);
std::string RightStr(const std::string& s, int64_t n);
// The integer written by the hexadecimal digits S; EConvertError for anything else.
int32_t HexToInt(const std::string& s);
// 0 when CharAt(S, I) is no line break; 2 for CR LF or LF CR; 1 otherwise.
int LineBreakLength(std::string_view s, int64_t i);
inline int32_t MinInt(int32_t a, int32_t b) { return a < b ? a : b; }
// Lines of Text split at CR LF, CR or LF; a final break adds no empty line.
void SplitLines(const std::string& text, std::vector<std::string>& lines);

}  // namespace taglib
