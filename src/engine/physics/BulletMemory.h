#pragma once
// BulletMemory: Bullet's memory blocks are kept for reuse instead of going
// back to the heap. Bullet makes and frees state for a pair of shapes each
// time their bounding boxes start and stop overlapping (the kitten passing a
// table, a chair), so without this every such meeting is a heap allocation
// in the middle of a level.
//
// Blocks come in power-of-two sizes up to 64 KiB; larger ones go straight to
// the heap. A freed block waits in the free list of its size, so the memory
// Bullet holds never shrinks below its largest use so far. The physics
// module installs it when it loads, before Bullet allocates anything; builds
// with AddressSanitizer leave Bullet on the heap so it checks every block.

#include <cstddef>

namespace engine::bulletMemory {

// Whether Bullet's blocks go through the free lists in this build.
bool installed();
// Blocks the free lists hold now, and blocks ever taken from the heap for them.
size_t freeBlocks();
size_t heapBlocks();

// Bullet's hooks; public so tests can reach them directly.
void* allocate(size_t size, int alignment);
void release(void* block);

}  // namespace engine::bulletMemory
