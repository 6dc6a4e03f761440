// Bullet's blocks: kept per size for reuse, aligned as asked, large ones
// straight from the heap.

#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace bm = engine::bulletMemory;

namespace {

bool alignedTo(void* p, size_t a) { return reinterpret_cast<uintptr_t>(p) % a == 0; }

TEST(BulletMemoryTest, BlocksAreAlignedWritableAndReused) {
    struct Case {
        size_t size;
        int alignment;
        bool reused;  // a freed block of this size comes back for the next request
    };
    const Case cases[] = {
        {0, 16, true}, {1, 16, true}, {32, 16, true}, {33, 16, true}, {1000, 16, true},
        {65536, 16, true},    // the largest kept size
        {65537, 16, false},   // past it: straight from the heap
        {200000, 16, false},
        {100, 64, false},     // wider alignment than the kept blocks give
        {100, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes aligned to " << c.alignment);
        void* a = bm::allocate(c.size, c.alignment);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(alignedTo(a, c.alignment > 16 ? size_t(c.alignment) : 16));
        std::memset(a, 0xAB, c.size);
        bm::release(a);
        void* b = bm::allocate(c.size, c.alignment);
        if (c.reused) {
            EXPECT_EQ(a, b);
        }
        std::memset(b, 0xCD, c.size);
        bm::release(b);
    }
    bm::release(nullptr);
}

TEST(BulletMemoryTest, MeetingsAgainAndAgainTakeNothingMoreFromTheHeap) {
    // What Bullet does when two shapes meet and part, over and over: the same
    // few sizes taken and given back.
    const size_t sizes[] = {48, 200, 120, 4000, 48};
    auto meet = [&] {
        std::vector<void*> held;
        for (size_t s : sizes) held.push_back(bm::allocate(s, 16));
        for (void* p : held) bm::release(p);
    };
    meet();
    const size_t taken = bm::heapBlocks();
    for (int i = 0; i < 100; ++i) meet();
    EXPECT_EQ(bm::heapBlocks(), taken);
}

TEST(BulletMemoryTest, BulletAllocatesThroughItUnlessTheBuildChecksAddresses) {
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_FALSE(bm::installed());
#else
    ASSERT_TRUE(bm::installed());
    void* p = btAlignedAlloc(24, 16);
    const size_t freeBefore = bm::freeBlocks();
    btAlignedFree(p);
    EXPECT_EQ(bm::freeBlocks(), freeBefore + 1);
#endif
}

}  // namespace
