#pragma once
// Text for a console that takes UTF-16 characters (the Windows console), from the bytes orbreport
// writes: UTF-8 (tables, file names) and, in messages that quote a document, code-page text.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// Writes UTF-16 text to a console; false when the console refused it.
using TConsoleWrite = std::function<bool(std::u16string_view)>;

// The console File writes to, when it is one: Windows, a console's standard handle (written with
// WriteConsoleW); empty for a file or a pipe, which take UTF-8 bytes, and always on Linux, where
// a terminal takes the bytes as they are.
TConsoleWrite ConsoleWriterOf(std::FILE* file);

// Bytes into UTF-16 across writes: a valid UTF-8 sequence as its character, every other byte as
// the character of the code page in use, a sequence cut by the end of one write completed by the
// next.
class TConsoleText {
public:
    // The UTF-16 of Bytes after what was held back, holding back a sequence cut at its end.
    std::u16string Take(std::string_view bytes);
    // What is still held back, as code-page characters.
    std::u16string Rest();

private:
    std::string pending_;
};
