/*
 * Turns text into shifted or digested forms, and passes cipher calls on to routines registered at
 * run time. Both slots start null and are shared by the whole process, so a program has to fill
 * each one before the first cipher call that uses it. The shift and digest functions do not touch
 * the slots and work without any registration.
 */
#include "KvSecUtils.h"

#include "KvCipherSalt.h"
#include "KvErrors.h"
#include "Md5.h"

namespace {

TStringCipherProc encryptSlot = nullptr;
TStringCipherProc decryptSlot = nullptr;

// The offset plays no part for A to Z: 13 is half the alphabet, so one step serves both
// directions, N giving A and A giving N. Other codes, lower-case letters included, move by the
// offset, so 'a' with 3 gives 'd'.
char ShiftChar(char ch, int offset) {
    if (ch >= 'A' && ch <= 'Z') return static_cast<char>('A' + (ch - 'A' + 13) % 26);
    return static_cast<char>(static_cast<unsigned char>(ch) + offset);
}

std::string ShiftText(const std::string& text, int offset) {
    std::string result = text;
    for (char& ch : result) ch = ShiftChar(ch, offset);
    return result;
}

std::string CallSlot(TStringCipherProc slot, const char* what, const std::string& key,
                     const std::string& text) {
    // The check must end in a raise that does not return, because the next statement calls through
    // the pointer.
    if (slot == nullptr)
        RaiseIntError("KVSEC01", std::string("No ") + what + " routine registered");
    return slot(key, text);
}

}  // namespace

std::string ScrambleText(const std::string& text) {
    return ShiftText(text, 3);
}

std::string UnscrambleText(const std::string& text) {
    return ShiftText(text, -3);
}

std::string MD5Hex(const std::string& text) {
    const auto digest = Md5Digest(text);
    if (!digest) RaiseIntError("KVSEC02", "MD5 digest failed");
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(digest->size() * 2);
    for (uint8_t byte : *digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

std::string SaltedMD5Hex(const std::string& text) {
    return MD5Hex(std::string(kCipherSalt, sizeof kCipherSalt - 1) + text);
}

void SetEncryptProc(TStringCipherProc proc) {
    encryptSlot = proc;
}

void SetDecryptProc(TStringCipherProc proc) {
    decryptSlot = proc;
}

TStringCipherProc EncryptProcSlot() {
    return encryptSlot;
}

TStringCipherProc DecryptProcSlot() {
    return decryptSlot;
}

std::string EncryptProc(const std::string& key, const std::string& text) {
    return CallSlot(encryptSlot, "encryption", key, text);
}

std::string DecryptProc(const std::string& key, const std::string& text) {
    return CallSlot(decryptSlot, "decryption", key, text);
}
