/*
 * Writes UTF-16 text to a console in pieces; for a file or pipe GetConsoleMode fails and the
 * writer returned is empty.
 */
#include "ConsoleText.h"

#include <windows.h>

#include <io.h>

TConsoleWrite ConsoleWriterOf(std::FILE* file) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return {};
    return [handle](std::u16string_view text) {
        while (!text.empty()) {
            // 10000 units go as 8192 and 1808. Only a full chunk of 8192 can be shortened for a
            // pair, so it never reaches zero.
            DWORD chunk = text.size() > 8192 ? 8192 : static_cast<DWORD>(text.size());
            // A surrogate pair stays within one write.
            if (chunk < text.size() && text[chunk - 1] >= 0xD800 && text[chunk - 1] < 0xDC00)
                --chunk;
            DWORD written = 0;
            if (!WriteConsoleW(handle, text.data(), chunk, &written, nullptr) || written == 0)
                return false;
            // Advances by what was really written, so a partial write continues where it stopped.
            text.remove_prefix(written);
        }
        return true;
    };
}
