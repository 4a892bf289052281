#pragma once
// Memory for pictures (the off-screen canvas, decoded sprites). Blocks of 2 MB and more (and those just
// short of it) are mapped on their own, starting on a 2 MB boundary, rounded up to whole huge pages when
// that adds little, and offered to the system as huge pages, so their first touch costs a
// few page faults instead of one for every 4 KB (on this project's machines a fresh 8 MB canvas takes
// about 6 ms to touch in small pages and under 1 ms in huge ones). They go back to the system as soon as
// they are freed. Smaller blocks come from malloc. Every block carries a small header, so only these
// functions may free what they hand out.
#include <cstddef>

namespace velmora {

void* AllocateBlock(size_t bytes);
void* AllocateZeroedBlock(size_t count, size_t size);
void* ReallocateBlock(void* block, size_t bytes);
void FreeBlock(void* block);
// Has the system map a mapped block's pages now (clearing them), without writing to it: for a thread
// that would otherwise sit waiting, so that the first touch later costs nothing. Does nothing for small
// blocks or where the system cannot.
void PrefaultBlock(void* block);

}  // namespace velmora
