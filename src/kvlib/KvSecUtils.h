#pragma once
// Digests, the letter scramble, and the two process-wide slots through which the string cipher
// is reached without a compile-time dependency on it.

#include <string>

// A cipher routine: takes a key and a text, gives the enciphered or deciphered text.
using TStringCipherProc = std::string (*)(const std::string& key, const std::string& text);

// Letters A to Z move 13 places; every other code v becomes (v + 3) mod 256.
std::string ScrambleText(const std::string& text);
// Letters A to Z move 13 places; every other code v becomes (v - 3) mod 256.
std::string UnscrambleText(const std::string& text);

// The MD5 digest of the bytes of Text as 32 upper-case hexadecimal digits.
std::string MD5Hex(const std::string& text);
// MD5Hex of the build's salt followed by Text.
std::string SaltedMD5Hex(const std::string& text);

// Fills the encryption slot.
void SetEncryptProc(TStringCipherProc proc);
// Fills the decryption slot.
void SetDecryptProc(TStringCipherProc proc);
// The routine in the encryption slot, or null before one is registered.
TStringCipherProc EncryptProcSlot();
// The routine in the decryption slot, or null before one is registered.
TStringCipherProc DecryptProcSlot();

// Enciphers Text through the registered routine; raises EKvIntError when none is registered.
std::string EncryptProc(const std::string& key, const std::string& text);
// Deciphers Text through the registered routine; raises EKvIntError when none is registered.
std::string DecryptProc(const std::string& key, const std::string& text);
