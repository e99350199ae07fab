/*
 * Pins down the random generator: its sequence for a seed, its range and its answer to an empty
 * range. The seed is shared state, so a test that depends on the numbers sets it first.
 */
#include "Random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Random, SameSeedGivesSameSequence) {
    SetRandomSeed(2024);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(RandomInt(1000));
    SetRandomSeed(2024);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomInt(1000), first[i]) << i;
}

TEST(Random, KnownSequenceForAFixedSeed) {
    // Generated files depend on this sequence, so it must not vary between platforms.
    SetRandomSeed(1);
    for (int expected : {15, 23, 32, 45, 3}) EXPECT_EQ(RandomInt(64), expected);
    // The seed moves on with the draws; this is its value after the five above.
    EXPECT_EQ(RandomSeed(), 217083232u);
}

TEST(Random, ResultsStayInRangeAndCoverIt) {
    SetRandomSeed(7);
    for (int range : {1, 2, 3, 64, 1000}) {
        std::vector<int> hits(range);
        // About 50 hits per value are expected, and the fixed seed makes the outcome repeatable.
        for (int i = 0; i < range * 50; ++i) {
            const int value = RandomInt(range);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, range);
            ++hits[value];
        }
        for (int v = 0; v < range; ++v) EXPECT_GT(hits[v], 0) << v << " of " << range;
    }
}

TEST(Random, EmptyOrNegativeRangeGivesZero) {
    EXPECT_EQ(RandomInt(0), 0);
    EXPECT_EQ(RandomInt(-5), 0);
}
