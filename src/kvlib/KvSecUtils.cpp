#include "KvSecUtils.h"

#include <openssl/evp.h>

#include "KvCipherSalt.h"
#include "KvErrors.h"

namespace {

TStringCipherProc encryptSlot = nullptr;
TStringCipherProc decryptSlot = nullptr;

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
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) != 1)
        RaiseIntError("KVSEC02", "MD5 digest failed");
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0x0F];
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
