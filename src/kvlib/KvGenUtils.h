#pragma once
// Small text and value routines shared by both programs. Texts are 8-bit strings compared byte
// by byte; positions are 1-based and 0 means "not found".

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A set over the 256 character codes.
using TCharSet = std::bitset<256>;

// The set holding each character of Chars.
TCharSet MakeCharSet(std::string_view chars);

// True when S holds nothing but blanks (codes 32 and below).
bool IsEmptyStr(const std::string& s);
// S with blanks removed from both ends.
std::string TrimBlanks(const std::string& s);
// The character at Pos, or the character with code 0 when Pos is outside S.
char CharAt(const std::string& s, int pos);
// The first Count characters of S; empty for a Count of 0 or less.
std::string LeftPart(const std::string& s, int count);
// The last Count characters of S; empty for a Count of 0 or less.
std::string RightPart(const std::string& s, int count);
// S read as 1 to 8 significant hexadecimal digits taken as 32 bits, or Default for any other text.
int32_t HexToIntDef(const std::string& s, int32_t defaultValue);
// Head gets the part of S before the first Sep and S keeps the part after it; without a
// match (or with an empty Sep) Head gets all of S and S becomes empty.
void SplitAtFirst(std::string& s, const std::string& sep, std::string& head);
// 0-based index of the first non-empty element of Items that occurs inside S, or -1.
int IndexOfContained(const std::string& s, const std::vector<std::string>& items);
// True when some element of Items occurs inside S.
bool ContainsAnyOf(const std::string& s, const std::vector<std::string>& items);
// S with each character in Chars replaced by Replacement; inserted text is not scanned again.
std::string ReplaceChars(const std::string& s, const TCharSet& chars,
                         const std::string& replacement);
// S with every "%Name%" (case-sensitive) replaced by Value.
std::string ReplaceParam(const std::string& s, const std::string& name, const std::string& value);
// S with every Ch written twice.
std::string DoubleChar(const std::string& s, char ch);
// Position of the first Ch at or after StartPos that is not half of a doubled pair, or 0.
int FindSingleChar(const std::string& s, char ch, int startPos);
// S with each doubled pair of Ch collapsed to one; the inverse of DoubleChar.
std::string UndoubleChar(const std::string& s, char ch);
// Dir (trimmed) and Name joined by one Sep; the character with code 0 stands for the backslash.
std::string JoinPath(const std::string& dir, const std::string& name, char sep);

inline int MinOf(int a, int b) {
    return a < b ? a : b;
}
inline int MaxOf(int a, int b) {
    return b < a ? a : b;
}

// A copy of A when Cond is true, else a copy of B.
template <typename T>
T ChooseValue(bool cond, const T& a, const T& b) {
    return cond ? a : b;
}
