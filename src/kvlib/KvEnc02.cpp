/*
 * Enciphers and deciphers strings in matching steps: DecryptString derives the same K as
 * EncryptString and undoes its steps in reverse order. The transposition is its own inverse, so
 * both directions share TransposeBlocks. StreamState produces the same key codes both ways because
 * it is advanced with the enciphered code, which both sides know. Positions in K, the window and
 * the texts count from 1, as CodeAt expects.
 */
#include "KvEnc02.h"

#include "KvGenUtils.h"
#include "KvSecUtils.h"
#include "Random.h"

namespace {

int CodeAt(const std::string& s, int pos) {
    return static_cast<unsigned char>(s[pos - 1]);
}

// The % operator keeps the sign of the dividend, so a negative remainder is lifted into 0 to
// divisor - 1: Mod(-3, 16) is 13.
int Mod(int value, int divisor) {
    const int r = value % divisor;
    return r < 0 ? r + divisor : r;
}

// The running state shared by the stream encipher and decipher.
class StreamState {
public:
    // K must not be empty, because its length is a divisor here and in Advance; both stream
    // functions return before this for an empty K. Adding 1 after each remainder keeps the
    // positions within 1 to n_.
    explicit StreamState(const std::string& k) : window_(k), n_(static_cast<int>(k.size())) {
        s_ = CodeAt(k, 1);
        const int a = s_ % n_ + 1;
        const int b = CodeAt(k, a) % n_ + 1;
        s_ = CodeAt(k, b);
    }

    int S() const { return s_; }

    // Moves the state on after the j-th character, whose enciphered code is E.
    void Advance(int j, int e) {
        // Both positions and the next code must come from the window and state as they were before
        // this character, so window_ and s_ are replaced last.
        const int a = (s_ + j) % n_ + 1;
        const int b = CodeAt(window_, a) % n_ + 1;
        const int next = ((CodeAt(window_, b) ^ s_ ^ e) * b + ((s_ + e + 3) & 63)) % 256;
        // The window slides by one: a new character with a code from 32 to 95 goes in front and
        // the last one drops off, so its length stays n_.
        window_ = static_cast<char>(((e + next) & 63) + 32) + LeftPart(window_, n_ - 1);
        s_ = next;
    }

private:
    std::string window_;
    int n_;
    int s_;
};

}  // namespace

std::string EncryptString(const std::string& key, const std::string& text) {
    const std::string k = SaltedMD5Hex(key);
    std::string t = EncodeBlocks(k, text, kCipherBlockSize);
    t = StreamEncipher(t, k);
    return ScrambleText(t);
}

std::string DecryptString(const std::string& key, const std::string& text) {
    const std::string k = SaltedMD5Hex(key);
    std::string t = UnscrambleText(text);
    t = StreamDecipher(t, k);
    return DecodeBlocks(k, t, kCipherBlockSize);
}

std::string EncodeBlocks(const std::string& k, const std::string& text, int blockSize) {
    // Padding comes first because the transposition leaves an incomplete last block unpermuted.
    return TransposeBlocks(k, PadBlocks(text, blockSize, kCipherPadMarker), blockSize);
}

std::string DecodeBlocks(const std::string& k, const std::string& text, int blockSize) {
    return UnpadBlocks(TransposeBlocks(k, text, blockSize), kCipherPadMarker);
}

std::string PadBlocks(const std::string& text, int blockSize, char marker) {
    std::string result = DoubleChar(text, marker);
    if (blockSize < 1) return result;
    const int length = static_cast<int>(result.size());
    // Rounds up to whole blocks, with blockSize 16: 17 gives 16 + 16 - 0 = 32, while 16 gives 15 +
    // 16 - 15 = 16 and so adds no padding. An empty text still gets a full block.
    const int target = length == 0 ? blockSize : length - 1 + blockSize - (length - 1) % blockSize;
    if (length < target) {
        // Markers of the text are already doubled and pad characters are never the marker, so this
        // one is the only unpaired marker and UnpadBlocks can find it.
        result += marker;
        while (static_cast<int>(result.size()) < target) result += RandomPadChar(marker);
    }
    return result;
}

std::string UnpadBlocks(const std::string& text, char marker) {
    // No single marker means that the text filled its blocks exactly, so nothing is cut.
    const int p = FindSingleChar(text, marker, 1);
    return UndoubleChar(p > 0 ? LeftPart(text, p - 1) : text, marker);
}

std::string TransposeBlocks(const std::string& k, const std::string& text, int blockSize) {
    if (text.empty() || k.empty()) return {};
    if (blockSize < 1) return text;
    const int n = static_cast<int>(k.size());
    const int b = blockSize;
    std::string result = text;
    const int blocks = static_cast<int>(text.size()) / b;
    int q = 0;
    for (int j = 1; j <= blocks; ++j) {
        // The walk through K depends only on K and the block number, never on the text, so a
        // second pass computes the same m and g for each block.
        q = (33 * j + q) % n + 1;
        const int v = CodeAt(k, q);
        q = (q + v + 1) % n + 1;
        const int w = CodeAt(k, q);
        const int h = (v * q + 5) % b;
        const int m = (h * w + 13) % b;
        const int o = (w * q + 3) % b;
        const int g = h ^ o;
        const std::size_t start = static_cast<std::size_t>(j - 1) * b;
        for (int x = 0; x < b; ++x) {
            // Shifting by m, flipping bits with g and shifting back swaps positions in pairs. With
            // b = 16, m = 3 and g = 5, position 4 reads from (1 ^ 5) + 3 = 7, and 7 reads from (4
            // ^ 5) + 3 = 4. A power of two for b keeps the flipped value below b.
            const int from = Mod((Mod(x - m, b) ^ g) + m, b);
            result[start + x] = text[start + from];
        }
    }
    return result;
}

std::string StreamEncipher(const std::string& text, const std::string& k) {
    if (k.empty()) return {};
    static constexpr char kDigits[] = "0123456789ABCDEF";
    StreamState state(k);
    std::string result;
    result.reserve(text.size() * 2);
    for (int j = 1; j <= static_cast<int>(text.size()); ++j) {
        // Both operands lie within 0 to 255, so e always fits the two digits written below.
        const int e = CodeAt(text, j) ^ state.S();
        state.Advance(j, e);
        result += kDigits[e >> 4];
        result += kDigits[e & 0x0F];
    }
    return result;
}

std::string StreamDecipher(const std::string& hex, const std::string& k) {
    if (k.empty()) return {};
    StreamState state(k);
    std::string result;
    const int pairs = static_cast<int>(hex.size()) / 2;
    result.reserve(pairs);
    for (int j = 1; j <= pairs; ++j) {
        const int e = HexToIntDef(hex.substr(static_cast<std::size_t>(j - 1) * 2, 2), 0);
        result += static_cast<char>((e ^ state.S()) % 256);
        // Advance takes e as read, not the deciphered character, to follow the same states as
        // StreamEncipher.
        state.Advance(j, e);
    }
    return result;
}

char RandomPadChar(char marker) {
    char ch;
    do {
        ch = static_cast<char>(RandomInt(64) + 32);
    } while (ch == marker);
    return ch;
}

void RegisterCipher() {
    SetEncryptProc(EncryptString);
    SetDecryptProc(DecryptString);
    Randomize();
}
