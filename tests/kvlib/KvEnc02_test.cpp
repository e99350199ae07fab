/*
 * Covers a string cipher as a whole and stage by stage. Encryption derives a 32-digit key from a
 * salted MD5, pads the text to blocks of 16 with a marker and random characters, permutes each
 * block, enciphers the result to hexadecimal and shifts those digits into another alphabet.
 * Decryption undoes the stages in reverse order. Only the padding is random, so tests that compare
 * padded results set the seed first.
 */
#include "KvEnc02.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KvSecUtils.h"
#include "Random.h"

namespace {

// A derived key as the cipher uses it: 32 upper-case hexadecimal digits.
const std::string kK = MD5Hex("orbanel");

// Codes 32 to 95 are 64 characters; leaving out the marker '@' makes 63, the count RandomPadChar
// is checked against below.
bool IsPadChar(char ch) {
    return ch >= 32 && ch <= 95 && ch != '@';
}

// ScrambleText moves the digits 0 to 9 up by 3, to '3' up to '<', and rotates A to F by 13, to N
// up to S. Nothing else can occur in enciphered text.
bool HasCipherAlphabetOnly(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char ch) {
        return (ch >= '3' && ch <= '<') || (ch >= 'N' && ch <= 'S');
    });
}

}  // namespace

TEST(KvEnc02, DecryptUndoesEncrypt) {
    // Many of these texts contain the marker '@', alone, at the end or filling a block, because a
    // marker in the plain text has to be told apart from the one that starts the padding.
    const std::vector<std::string> texts = {
        "",
        "a",
        "@",
        "@@",
        "trailing@",
        "mid@dle@@x",
        "0123456789abcdef",
        "0123456789abcdef0123456789ABCDEF",
        "0123456789abcde",
        "@@@@@@@@",
        std::string("\x00\xff\x80\x7f\x01", 5),
        "https://www.orbanel.example/support/?q=1&x=%20",
        std::string(300, 'z') + "@",
    };
    SetRandomSeed(12345);
    for (const auto& text : texts) {
        const std::string enciphered = EncryptString("round-key", text);
        EXPECT_TRUE(HasCipherAlphabetOnly(enciphered)) << enciphered;
        EXPECT_EQ(DecryptString("round-key", enciphered), text) << text;
    }
}

TEST(KvEnc02, EncipheredLengthIsTwiceThePaddedLength) {
    struct Case {
        std::string text;
        std::size_t length;
    };
    // Markers are doubled before padding, so 8 of them fill one block exactly and give 32 digits,
    // while 9 become 18 characters, are padded to 32 and give 64. Empty text still gets a whole
    // block.
    const std::vector<Case> cases = {
        {"", 32},
        {"a", 32},
        {std::string(15, 'a'), 32},
        {std::string(16, 'a'), 32},
        {std::string(17, 'a'), 64},
        {std::string(8, '@'), 32},
        {std::string(9, '@'), 64},
    };
    for (const auto& c : cases) EXPECT_EQ(EncryptString("key", c.text).size(), c.length) << c.text;
}

TEST(KvEnc02, WholeBlocksAreEncipheredTheSameEveryTime) {
    // Each text fills its block without padding, so the seed has no influence. The last one has 8
    // letters and 4 markers, which double to 8 and make 16.
    for (const std::string text : {"0123456789abcdef", "@@@@@@@@", "abcdefgh@@@@"}) {
        SetRandomSeed(1);
        const std::string first = EncryptString("key", text);
        SetRandomSeed(2);
        EXPECT_EQ(EncryptString("key", text), first) << text;
    }
}

TEST(KvEnc02, PaddedTextsDifferEachTimeButDecipherTheSame) {
    // "short" and its marker take 6 of 16 characters; the other 10 are random and make the two
    // results differ.
    SetRandomSeed(1);
    const std::string first = EncryptString("key", "short");
    SetRandomSeed(2);
    const std::string second = EncryptString("key", "short");
    EXPECT_NE(first, second);
    EXPECT_EQ(DecryptString("key", first), "short");
    EXPECT_EQ(DecryptString("key", second), "short");
}

TEST(KvEnc02, WrongKeyOrForeignTextGivesTextNotError) {
    const std::string enciphered = EncryptString("right key", "some plain text");
    // A wrong key is not reported: the caller just gets some other text and cannot count on an
    // exception.
    EXPECT_NE(DecryptString("wrong key", enciphered), "some plain text");
    EXPECT_NO_THROW(DecryptString("key", "not a cipher text at all"));
    EXPECT_NO_THROW(DecryptString("key", "3"));
}

TEST(KvEnc02, EncryptStringComposesTheThreeStages) {
    // Exactly one block without a marker, so padding adds nothing and the remaining stages can be
    // compared without a seed.
    const std::string text = "0123456789abcdef";
    const std::string k = SaltedMD5Hex("key");
    EXPECT_EQ(EncryptString("key", text),
              ScrambleText(StreamEncipher(TransposeBlocks(k, text, 16), k)));
}

TEST(KvEnc02, PadBlocksAppendsMarkerThenPadCharacters) {
    SetRandomSeed(7);
    const std::string padded = PadBlocks("abc", 16, '@');
    ASSERT_EQ(padded.size(), 16u);
    EXPECT_EQ(padded.substr(0, 4), "abc@");
    EXPECT_TRUE(std::all_of(padded.begin() + 4, padded.end(), IsPadChar)) << padded;

    // Empty text is padded to a full block, unlike a text of exactly 16 characters, which gets no
    // marker at all.
    const std::string empty = PadBlocks("", 16, '@');
    ASSERT_EQ(empty.size(), 16u);
    EXPECT_EQ(empty[0], '@');

    // The plain '@' is doubled and the single marker follows, which makes three in a row.
    EXPECT_EQ(PadBlocks("@", 16, '@').substr(0, 3), "@@@");
    EXPECT_EQ(PadBlocks(std::string(16, 'x'), 16, '@'), std::string(16, 'x'));
    EXPECT_EQ(PadBlocks(std::string(8, '@'), 16, '@'), std::string(16, '@'));
    EXPECT_EQ(PadBlocks(std::string(17, 'x'), 16, '@').size(), 32u);
}

TEST(KvEnc02, UnpadBlocksCutsAtTheFirstSingleMarker) {
    struct Case {
        std::string text, plain;
    };
    // Pairs are taken from the left: in "ab@@c@@@Q" both pairs become one '@' each, and the fifth
    // '@' stands alone and cuts off the Q. Text without a single marker comes back whole.
    const std::vector<Case> cases = {
        {"abc@XYZ", "abc"}, {"ab@@c@@@Q", "ab@c@"}, {"ab@@", "ab@"},
        {"plain", "plain"}, {"@xyz", ""},           {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UnpadBlocks(c.text, '@'), c.plain) << c.text;
}

TEST(KvEnc02, RandomPadCharNeverGivesTheMarker) {
    SetRandomSeed(99);
    std::vector<bool> seen(256);
    for (int i = 0; i < 5000; ++i) {
        const char ch = RandomPadChar('@');
        ASSERT_TRUE(IsPadChar(ch)) << static_cast<int>(ch);
        seen[static_cast<unsigned char>(ch)] = true;
    }
    // With 5000 draws over 63 characters, each one is expected to turn up at least once.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 63);
}

TEST(KvEnc02, TransposeBlocksPermutesWholeBlocksByTheKey) {
    const std::string text = "ABCDEFGHIJKLMNOPabcdefghijklmnopXYZ";
    const std::string transposed = TransposeBlocks(kK, text, 16);
    // The first block has its halves swapped and the second its neighbours, so the order varies
    // from block to block. The incomplete block "XYZ" stays put, and the same call applied again
    // restores the text.
    EXPECT_EQ(transposed, "IJKLMNOPABCDEFGHbadcfehgjilknmpoXYZ");
    EXPECT_EQ(TransposeBlocks(kK, transposed, 16), text);
}

TEST(KvEnc02, TransposeBlocksEdges) {
    EXPECT_EQ(TransposeBlocks(kK, "fifteen chars!!", 16), "fifteen chars!!");
    // An empty key gives an empty result, not the unchanged text.
    EXPECT_EQ(TransposeBlocks("", "0123456789abcdef", 16), "");
    EXPECT_EQ(TransposeBlocks(kK, "", 16), "");
    for (int blockSize : {1, 2, 4, 8, 32}) {
        const std::string text(100, 'x');
        std::string numbered = text;
        // Each position holds a different value, so any misplaced character shows. 100 is no
        // multiple of 8 or 32, which leaves a tail of 4 to keep.
        for (std::size_t i = 0; i < numbered.size(); ++i) numbered[i] = static_cast<char>(i);
        EXPECT_EQ(TransposeBlocks(kK, TransposeBlocks(kK, numbered, blockSize), blockSize),
                  numbered)
            << blockSize;
    }
}

TEST(KvEnc02, StreamCipherMatchesKnownOutputAndInverts) {
    const std::string plain = "Hello, Orbanel!";
    const std::string hex = StreamEncipher(plain, kK);
    EXPECT_EQ(hex, "0A8004BE6CC8CB73F667F88EB5BB6C");
    EXPECT_EQ(StreamDecipher(hex, kK), plain);
    // Two digits make one character; an odd digit at the end is dropped.
    EXPECT_EQ(StreamDecipher(hex + "7", kK), plain);
    EXPECT_EQ(StreamEncipher("", kK), "");
    EXPECT_EQ(StreamDecipher("", kK), "");

    std::string all;
    for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
    EXPECT_EQ(StreamDecipher(StreamEncipher(all, kK), kK), all);
}

TEST(KvEnc02, StreamDecipherReadsBadPairsAsZero) {
    EXPECT_EQ(StreamDecipher("zz0A", kK), StreamDecipher("000A", kK));
}

TEST(KvEnc02, RegisterCipherFillsBothSlots) {
    // The slots are shared by the whole program, so their contents are saved here and put back at
    // the end.
    const TStringCipherProc encrypt = EncryptProcSlot();
    const TStringCipherProc decrypt = DecryptProcSlot();
    RegisterCipher();
    EXPECT_EQ(EncryptProcSlot(), &EncryptString);
    EXPECT_EQ(DecryptProcSlot(), &DecryptString);
    EXPECT_EQ(DecryptProc("k", EncryptProc("k", "round trip")), "round trip");
    SetEncryptProc(encrypt);
    SetDecryptProc(decrypt);
}
