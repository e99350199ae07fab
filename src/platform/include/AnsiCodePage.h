#pragma once
// The ANSI code page: the character set of all 8-bit text of the process, and the conversions
// between that text and UTF-16. Every conversion goes through the code page in use, the system's
// unless a TAnsiCodePageOverride has put another in place.

#include <optional>
#include <string>
#include <string_view>

// The code page in use.
unsigned AnsiCodePage();
// The system's code page. Windows: GetACP. Linux: chosen once, at first use, from the user's
// locale, the first set and non-empty of LC_ALL, LC_CTYPE and LANG (AnsiCodePageOfLocale).
unsigned SystemAnsiCodePage();
// The code page Wine gives a POSIX locale name ("pl_PL.UTF-8" 1250, "sr_RS" 1251, "sr_RS@latin"
// 1250, "az_AZ" 1254): 1250 Central European, 1251 Cyrillic, 1253 Greek, 1254 Turkish and Azeri
// Latin, 1255 Hebrew, 1256 Arabic, Persian and Urdu, 1257 Baltic, 1258 Vietnamese; 1252 for
// every other language, for "C", "POSIX" and the empty name.
unsigned AnsiCodePageOfLocale(std::string_view localeName);
// True for the code pages converted through our own tables, 1250 to 1258.
bool HasAnsiCodePageTable(unsigned codePage);

// The UTF-16 code units of 8-bit Text; always succeeds.
std::u16string AnsiToUtf16(std::string_view text);
std::u16string AnsiToUtf16(std::string_view text, unsigned codePage);
// 8-bit text of UTF-16 code units; every character that the code page lacks becomes '?', a
// surrogate pair (one character) and a lone surrogate each one '?'.
std::string Utf16ToAnsi(std::u16string_view text);
std::string Utf16ToAnsi(std::u16string_view text, unsigned codePage);

// The system's conversions, for a code page without a table of ours. Windows:
// MultiByteToWideChar and WideCharToMultiByte without best-fit letters, '?' for what is missing.
// Linux: Latin-1, each byte the code point of its own value.
std::u16string SystemAnsiToUtf16(std::string_view text, unsigned codePage);
std::string SystemUtf16ToAnsi(std::u16string_view text, unsigned codePage);

// Collects, while it lives, every character that a conversion to 8-bit text (Utf16ToAnsi, also
// through the system's conversions) could not keep and wrote as '?'. The latest one made
// collects; the one before it collects again when it ends.
class TUnkeptCharacters {
public:
    TUnkeptCharacters();
    ~TUnkeptCharacters();
    TUnkeptCharacters(const TUnkeptCharacters&) = delete;
    TUnkeptCharacters& operator=(const TUnkeptCharacters&) = delete;

    // The code points in the order met, each as often as it was met.
    const std::u32string& Characters() const { return characters_; }
    // Records Text's characters that Converted holds as '?' (one byte per character).
    static void Note(std::u16string_view text, std::string_view converted);

private:
    TUnkeptCharacters* previous_;
    std::u32string characters_;
};

// The characters as "U+XXXX" names joined by ", ", each named once, in the order met.
std::string UnkeptCharacterNames(const std::u32string& characters);

// Puts CodePage in use for the lifetime of this object, then restores the one before it.
class TAnsiCodePageOverride {
public:
    explicit TAnsiCodePageOverride(unsigned codePage);
    ~TAnsiCodePageOverride();
    TAnsiCodePageOverride(const TAnsiCodePageOverride&) = delete;
    TAnsiCodePageOverride& operator=(const TAnsiCodePageOverride&) = delete;

private:
    std::optional<unsigned> previous_;
};
