/*
 * Checks an owning handle wrapper with fake handles whose closing is recorded rather than done.
 * The traits supply the handle type, the empty value and the close call, which appends to one
 * shared list. The tests let owners go out of scope in an inner block and compare the list
 * afterwards, so a missing, doubled or misplaced close shows as a different list.
 */
#include "UniqueHandle.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Handles are small numbers, 0 is none; every close is recorded.
std::vector<int>& ClosedHandles() {
    static std::vector<int> closed;
    return closed;
}

struct TCountingTraits {
    using THandle = int;
    static int Invalid() noexcept { return 0; }
    static void Close(int handle) noexcept { ClosedHandles().push_back(handle); }
};
using TCounted = TUniqueHandle<TCountingTraits>;

// A kind with two empty values, as Windows kernel handles have (null and -1).
struct TTwoEmptyValuesTraits : TCountingTraits {
    // Invalid() can name only one empty value, so a kind with two needs a test of its own.
    static bool IsValid(int handle) noexcept { return handle != 0 && handle != -1; }
};

// A copy would leave two owners closing one handle, so copying must not compile. Moves that cannot
// throw let std::vector relocate owners by moving them.
static_assert(!std::is_copy_constructible_v<TCounted>);
static_assert(!std::is_copy_assignable_v<TCounted>);
static_assert(std::is_nothrow_move_constructible_v<TCounted>);
static_assert(std::is_nothrow_move_assignable_v<TCounted>);

class UniqueHandle : public ::testing::Test {
protected:
    // The list outlives a test, so closes recorded by an earlier one have to go first.
    void SetUp() override { ClosedHandles().clear(); }
    static const std::vector<int>& Closed() { return ClosedHandles(); }
};

TEST_F(UniqueHandle, ClosesItsHandleOnceWhenItGoes) {
    {
        const TCounted empty;
        EXPECT_FALSE(empty);
        const TCounted owner(7);
        EXPECT_TRUE(owner);
        EXPECT_EQ(owner.get(), 7);
    }
    EXPECT_EQ(Closed(), std::vector<int>{7});
}

TEST_F(UniqueHandle, MovingHandsOverOwnershipAndClosesTheReplacedHandle) {
    {
        TCounted first(1);
        TCounted second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(second.get(), 1);
        EXPECT_TRUE(Closed().empty());

        TCounted third(3);
        third = std::move(second);  // 3 is closed now, 1 changes owner
        EXPECT_FALSE(second);
        EXPECT_EQ(third.get(), 1);
        EXPECT_EQ(Closed(), std::vector<int>{3});

        third = TCounted();  // an empty owner moved in closes 1
        EXPECT_FALSE(third);
    }
    EXPECT_EQ(Closed(), (std::vector<int>{3, 1}));
}

TEST_F(UniqueHandle, MovingIntoItselfKeepsTheHandleOpen) {
    {
        TCounted owner(5);
        TCounted& same = owner;
        // Both names mean one object. An assignment that closed the old handle before taking the
        // new one would close 5 and go on holding it.
        owner = std::move(same);
        EXPECT_EQ(owner.get(), 5);
        EXPECT_TRUE(Closed().empty());
    }
    EXPECT_EQ(Closed(), std::vector<int>{5});
}

TEST_F(UniqueHandle, ReleaseGivesUpWithoutClosing) {
    int released = 0;
    {
        TCounted owner(4);
        released = owner.release();
        EXPECT_FALSE(owner);
    }
    EXPECT_EQ(released, 4);
    EXPECT_TRUE(Closed().empty());
}

TEST_F(UniqueHandle, ResetClosesTheOldHandleAndKeepsTheNewOne) {
    {
        TCounted owner(1);
        owner.reset(2);
        EXPECT_EQ(owner.get(), 2);
        EXPECT_EQ(Closed(), std::vector<int>{1});
        owner.reset();
        EXPECT_FALSE(owner);
        owner.reset();  // nothing left to close
        owner.reset(6);
    }
    // 1 goes when 2 replaces it, 2 at the reset to empty, and 6 at the end of the block.
    EXPECT_EQ(Closed(), (std::vector<int>{1, 2, 6}));
}

TEST_F(UniqueHandle, EveryEmptyValueOfAKindIsNeverClosed) {
    {
        TUniqueHandle<TTwoEmptyValuesTraits> owner(-1);
        EXPECT_FALSE(owner);
        owner.reset(0);
        EXPECT_FALSE(owner);
        owner.reset(8);
        EXPECT_TRUE(owner);
        // Both -1 and 0 were replaced without a close; 8 is still open until the block ends.
        EXPECT_TRUE(Closed().empty());
    }
    EXPECT_EQ(Closed(), std::vector<int>{8});
}

}  // namespace
