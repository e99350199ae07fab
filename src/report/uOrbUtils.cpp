/*
 * Gives persistable objects a way to write themselves as text through the shared persistence
 * context, passes open requests on to the desktop, and encodes text for URLs.
 */
#include "uOrbUtils.h"

#include "ShellOpen.h"

ORB_DEFINE_CLASS(TStoredObject, &TTagPersistent::StaticClassInfo()) {
    c.String("Name", &TStoredObject::Name).NotStored();
}

void TStoredObject::SaveToText(std::string& s) { GetPersistContext().SaveToString(this, true, s); }

void ShellOpen(const std::string& target) { ShellOpenTarget(target); }

std::string UrlEncode(const std::string& text) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size());
    for (const char ch : text) {
        // Bytes above 127 may be negative as plain char, and shifting them would give a negative
        // index into the digits.
        const auto byte = static_cast<unsigned char>(ch);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= 'a' && byte <= 'z')) {
            result += ch;
        } else {
            // Encoding works byte by byte, so a blank becomes "%20" and a two-byte UTF-8 letter
            // such as C3 A9 becomes "%C3%A9".
            result += '%';
            result += kHexDigits[byte >> 4];
            result += kHexDigits[byte & 0x0F];
        }
    }
    return result;
}
