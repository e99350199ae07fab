/*
 * Checks the MD5 helpers and the character shifting against fixed results, then the two
 * replaceable slots through which EncryptProc and DecryptProc reach a cipher. The slots are shared
 * by the whole program, so a test that fills them first creates a CipherSlotsGuard, whose
 * destructor restores the earlier routines even when the test ends early.
 */
#include "KvSecUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvErrors.h"
#include "TestHex.h"

TEST(KvSecUtils, MD5HexMatchesKnownDigests) {
    struct Case {
        std::string text, digest;
    };
    const std::vector<Case> cases = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {std::string("\x00\xff\x80", 3), "4FD64CB80C3F86E1E9D0F559AF8B370F"},
    };
    for (const auto& c : cases) EXPECT_EQ(MD5Hex(c.text), c.digest) << c.text;
}

TEST(KvSecUtils, SaltedMD5HexPutsTheBuildSaltFirst) {
    const std::string salt = FromHex(ORB_CIPHER_SALT_HEX);
    ASSERT_EQ(salt.size(), 6u);
    // With an empty text only the salt is left to digest.
    EXPECT_EQ(SaltedMD5Hex(""), MD5Hex(salt));
    EXPECT_EQ(SaltedMD5Hex("key"), MD5Hex(salt + "key"));
    EXPECT_NE(SaltedMD5Hex("key"), MD5Hex("key"));
}

TEST(KvSecUtils, ScrambleRotatesLettersAndShiftsOtherCodes) {
    EXPECT_EQ(ScrambleText("0123456789ABCDEF"), "3456789:;<NOPQRS");
    EXPECT_EQ(UnscrambleText("3456789:;<NOPQRS"), "0123456789ABCDEF");
    // Capital letters rotate by 13 places; every other code, lower case included, moves up by 3
    // and wraps at 256, so 0xFE becomes 0x01.
    EXPECT_EQ(ScrambleText("AMNZ"), "NZAM");
    EXPECT_EQ(ScrambleText("az"), "d}");
    EXPECT_EQ(ScrambleText(std::string("\xfe\xff\x00", 3)), std::string("\x01\x02\x03", 3));
    EXPECT_EQ(UnscrambleText(std::string("\x01\x02\x03", 3)), std::string("\xfe\xff\x00", 3));
    EXPECT_EQ(ScrambleText(""), "");
}

TEST(KvSecUtils, UnscrambleUndoesScrambleOnHexadecimalText) {
    // The round trip is checked on hexadecimal digits because the mapping is not one-to-one for
    // all characters: '>' moves up to 'A', and 'N' rotates to 'A' as well.
    const std::string hex = MD5Hex("orbanel");
    EXPECT_EQ(UnscrambleText(ScrambleText(hex)), hex);
}

namespace {

// The key goes into the result, so the test sees that both arguments arrive and in which order.
// Upper changes the text differently, which would expose swapped slots.
std::string Reverse(const std::string& key, const std::string& text) {
    return key + ":" + std::string(text.rbegin(), text.rend());
}

std::string Upper(const std::string& key, const std::string& text) {
    std::string result = text;
    for (char& ch : result) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return key + ":" + result;
}

// Puts back the slot routines a test replaced.
class CipherSlotsGuard {
public:
    CipherSlotsGuard() : encrypt_(EncryptProcSlot()), decrypt_(DecryptProcSlot()) {}
    ~CipherSlotsGuard() {
        SetEncryptProc(encrypt_);
        SetDecryptProc(decrypt_);
    }

private:
    TStringCipherProc encrypt_;
    TStringCipherProc decrypt_;
};

}  // namespace

TEST(KvSecUtils, SlotsCallTheRegisteredRoutines) {
    CipherSlotsGuard guard;
    SetEncryptProc(Reverse);
    SetDecryptProc(Upper);
    EXPECT_EQ(EncryptProc("k", "abc"), "k:cba");
    EXPECT_EQ(DecryptProc("k", "abc"), "k:ABC");
}

TEST(KvSecUtils, EmptySlotRaisesInternalError) {
    CipherSlotsGuard guard;
    // A null pointer empties the slot; the call then has to raise the internal error and not jump
    // through the pointer.
    SetEncryptProc(nullptr);
    SetDecryptProc(nullptr);
    EXPECT_THROW(EncryptProc("k", "abc"), EKvIntError);
    EXPECT_THROW(DecryptProc("k", "abc"), EKvIntError);
}
