#pragma once
// The string cipher that keeps built-in strings out of plain sight: a keyed block transposition
// with random padding, then a keyed stream cipher with hexadecimal output, then the letter
// scramble. The caller's key is never used directly; every step works with K, the salted MD5
// digest of it (32 upper-case hexadecimal digits).

#include <string>

// The block size the cipher uses; the transposition needs a power of two.
inline constexpr int kCipherBlockSize = 16;
// Marks the start of the padding of the last block.
inline constexpr char kCipherPadMarker = '@';

// Enciphers Text with Key; the result holds only the characters 3-9 : ; < N-S.
std::string EncryptString(const std::string& key, const std::string& text);
// Deciphers a text made by EncryptString; a wrong key gives meaningless text, never an error.
std::string DecryptString(const std::string& key, const std::string& text);

// Pads Text to whole blocks, then transposes every block.
std::string EncodeBlocks(const std::string& k, const std::string& text, int blockSize);
// Transposes every block back, then removes the padding.
std::string DecodeBlocks(const std::string& k, const std::string& text, int blockSize);
// Doubles every Marker, then fills the last block with one Marker and random pad characters.
std::string PadBlocks(const std::string& text, int blockSize, char marker);
// Cuts Text before its first single Marker, then collapses doubled Markers.
std::string UnpadBlocks(const std::string& text, char marker);
// Permutes the characters of every whole block by K; applying it twice gives Text back.
// Characters after the last whole block stay in place; an empty K gives the empty text.
std::string TransposeBlocks(const std::string& k, const std::string& text, int blockSize);
// Two upper-case hexadecimal digits per character of Text; empty when K is empty.
std::string StreamEncipher(const std::string& text, const std::string& k);
// One character per pair of hexadecimal digits (a pair that is not hexadecimal reads as 00); a
// last single digit is ignored; empty when K is empty.
std::string StreamDecipher(const std::string& hex, const std::string& k);
// A pad character: a code from 32 to 95, never Marker.
char RandomPadChar(char marker);

// Puts EncryptString and DecryptString in the cipher slots and seeds the random generator from
// the clock. Programs call it once at start-up, before any window exists.
void RegisterCipher();
