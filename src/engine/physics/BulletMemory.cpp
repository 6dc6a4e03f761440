/*
 * Recycles Bullet's memory through one free list per block size, all guarded by a single mutex.
 * allocate pops a waiting block or takes a new one from malloc, and a header in front of the block
 * records where it came from. release gets nothing but the pointer, so it reads that header to
 * choose between the heap and a list.
 */
#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace engine::bulletMemory {

namespace {

constexpr size_t kHeader = 16;  // keeps the block 16-aligned after it
constexpr int kSmallestShift = 5;  // 32 bytes
constexpr int kClasses = 12;       // 32 B to 64 KiB
constexpr uint32_t kLarge = UINT32_MAX;

// Sits just before the block handed to Bullet.
struct Header {
    void* base;      // what the heap returned
    uint32_t sizeClass;  // kLarge: straight from the heap
};
static_assert(sizeof(Header) <= kHeader);

// The link is stored in the freed block's own first bytes, so a waiting block costs no extra
// memory.
struct FreeBlock {
    FreeBlock* next;
};

std::mutex lock;  // Bullet runs on the main thread; tests may make worlds elsewhere
std::array<FreeBlock*, kClasses> freeLists{};
size_t freeCount = 0, heapCount = 0;

// Smallest class that fits: 33 bytes gives class 1 (64 bytes), 65536 gives class 11, and anything
// larger gives -1.
int classOf(size_t size) {
    for (int c = 0; c < kClasses; ++c)
        if (size <= (size_t(1) << (kSmallestShift + c))) return c;
    return -1;
}

Header* headerOf(void* block) { return reinterpret_cast<Header*>(static_cast<char*>(block) - kHeader); }

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kInstall = false;
#else
constexpr bool kInstall = true;
#endif

// Runs during static initialisation. release reads a header that only allocate writes, so the two
// hooks must be set together and before Bullet's first allocation.
const bool installedNow = [] {
    if (kInstall) btAlignedAllocSetCustomAligned(&allocate, &release);
    return kInstall;
}();

}  // namespace

bool installed() { return installedNow; }

size_t freeBlocks() {
    std::lock_guard<std::mutex> guard(lock);
    return freeCount;
}

size_t heapBlocks() {
    std::lock_guard<std::mutex> guard(lock);
    return heapCount;
}

void* allocate(size_t size, int alignment) {
    const size_t align = alignment > 0 ? size_t(alignment) : 1;
    const int c = align <= kHeader ? classOf(size) : -1;
    if (c < 0) {
        // Large or unusually aligned: its own heap block, the header right before the aligned start.
        const size_t lead = align <= kHeader ? kHeader : (align + kHeader - 1) / align * align;
        // The extra align bytes leave room for rounding up. With align 32, lead is 32: a base
        // ending in 0x10 puts the block at 0x40 and its header at 0x30, still inside the
        // allocation.
        void* base = std::malloc(lead + size + (align > kHeader ? align : 0));
        if (!base) return nullptr;
        uintptr_t start = reinterpret_cast<uintptr_t>(base) + lead;
        start = (start + align - 1) / align * align;
        void* block = reinterpret_cast<void*>(start);
        *headerOf(block) = {base, kLarge};
        return block;
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        // A recycled block still carries the header from its first use, because the link
        // overwrites only the block itself.
        if (FreeBlock* f = freeLists[size_t(c)]) {
            freeLists[size_t(c)] = f->next;
            --freeCount;
            return f;
        }
        ++heapCount;
    }
    void* base = std::malloc(kHeader + (size_t(1) << (kSmallestShift + c)));
    if (!base) return nullptr;
    void* block = static_cast<char*>(base) + kHeader;
    *headerOf(block) = {base, uint32_t(c)};
    return block;
}

void release(void* block) {
    if (!block) return;
    const Header h = *headerOf(block);
    if (h.sizeClass == kLarge) {
        std::free(h.base);
        return;
    }
    std::lock_guard<std::mutex> guard(lock);
    auto* f = static_cast<FreeBlock*>(block);
    f->next = freeLists[h.sizeClass];
    freeLists[h.sizeClass] = f;
    ++freeCount;
}

}  // namespace engine::bulletMemory
