/*
 * Feeds seven published messages to Md5Digest and compares the results, turned into lower-case
 * hex, with the digests the standard prints.
 */
#include "Md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string LowerHex(const TMd5Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t byte : digest) {
        // The high half of the byte goes first, so 0xD4 becomes "d4"; the other order would give
        // "4d".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

}  // namespace

// The test suite of RFC 1321 (appendix A.5); the last two run over more than one 64-byte block.
TEST(Md5, DigestsTheTestSuiteOfRfc1321) {
    struct Case {
        std::string text, digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        const auto digest = Md5Digest(c.text);
        // The digest may be absent, so a failed call has to end the test here, before the
        // dereference below.
        ASSERT_TRUE(digest) << c.text;
        EXPECT_EQ(LowerHex(*digest), c.digest) << c.text;
    }
}
