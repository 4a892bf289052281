#include "backends/sdl/large_blocks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace velmora {

namespace {

constexpr size_t kHuge = size_t{2} << 20;
// Blocks from here on are mapped: a huge page and more, and those just short of one (a 540 x 960
// backdrop is 99 % of one), which take a whole huge page rather than 500 small ones.
constexpr size_t kMapFrom = kHuge - kHuge / 32;
constexpr size_t kHeader = 64;  // keeps the block aligned for anything the pictures need
constexpr uint64_t kFromMalloc = 0x6D616C6C6F63ull, kMapped = 0x6D6D61707065ull;

struct Header {
    uint64_t kind;
    size_t size;     // bytes asked for
    size_t mapping;  // bytes mapped, for mapped blocks
};

Header* HeaderOf(void* block) {
    return reinterpret_cast<Header*>(static_cast<uint8_t*>(block) - kHeader);
}

void* Mapped(size_t bytes) {
#ifdef __linux__
    size_t length = (kHeader + bytes + 4095) & ~size_t{4095};
    // A block just short of a whole number of huge pages (the canvas: 3.96 of them) is rounded up to it:
    // its last part would otherwise take small pages, a fault for every 4 KB. Not when that adds more
    // than a sixteenth, which a huge page fills with memory as soon as it is touched.
    if (const size_t whole = (length + kHuge - 1) & ~(kHuge - 1); whole - length <= length / 16)
        length = whole;
    // Room to slide the start to a 2 MB boundary; the slack is handed back at once.
    size_t reserve = length + kHuge;
    void* p = mmap(nullptr, reserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    uintptr_t start = reinterpret_cast<uintptr_t>(p), aligned = (start + kHuge - 1) & ~(kHuge - 1);
    if (aligned > start) munmap(p, aligned - start);
    size_t tail = start + reserve - (aligned + length);
    if (tail > 0) munmap(reinterpret_cast<void*>(aligned + length), tail);
    madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    auto* h = reinterpret_cast<Header*>(aligned);
    *h = {kMapped, bytes, length};
    return reinterpret_cast<uint8_t*>(aligned) + kHeader;
#else
    (void)bytes;
    return nullptr;
#endif
}

void* FromMalloc(size_t bytes, bool zeroed) {
    void* p = zeroed ? std::calloc(1, kHeader + bytes) : std::malloc(kHeader + bytes);
    if (!p) return nullptr;
    auto* h = static_cast<Header*>(p);
    *h = {kFromMalloc, bytes, 0};
    return static_cast<uint8_t*>(p) + kHeader;
}

}  // namespace

void* AllocateBlock(size_t bytes) {
    if (bytes > SIZE_MAX - kHuge - kHeader) return nullptr;
    if (bytes >= kMapFrom)
        if (void* p = Mapped(bytes)) return p;
    return FromMalloc(bytes, false);
}

void* AllocateZeroedBlock(size_t count, size_t size) {
    if (size != 0 && count > (SIZE_MAX - kHuge - kHeader) / size) return nullptr;
    size_t bytes = count * size;
    if (bytes >= kMapFrom)
        if (void* p = Mapped(bytes)) return p;  // fresh mappings come zeroed
    return FromMalloc(bytes, true);
}

void* ReallocateBlock(void* block, size_t bytes) {
    if (!block) return AllocateBlock(bytes);
    Header* h = HeaderOf(block);
    if (h->kind == kMapped && bytes <= h->size && bytes >= kMapFrom) {
        h->size = bytes;  // a mapped block that shrinks a little stays where it is
        return block;
    }
    if (h->kind == kFromMalloc && bytes < kMapFrom) {
        void* p = std::realloc(h, kHeader + bytes);
        if (!p) return nullptr;
        static_cast<Header*>(p)->size = bytes;
        return static_cast<uint8_t*>(p) + kHeader;
    }
    void* p = AllocateBlock(bytes);
    if (!p) return nullptr;
    std::memcpy(p, block, h->size < bytes ? h->size : bytes);
    FreeBlock(block);
    return p;
}

void PrefaultBlock(void* block) {
#ifdef __linux__
    if (!block) return;
    Header* h = HeaderOf(block);
    if (h->kind != kMapped) return;
#ifndef MADV_POPULATE_WRITE
    constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14; older systems refuse it and nothing is done
#endif
    // A huge page at a time: the system holds the process's memory map while it maps, and a thread that
    // maps memory of its own meanwhile (a worker's first buffer) would wait for the whole block.
    auto* at = reinterpret_cast<uint8_t*>(h);
    for (size_t done = 0; done < h->mapping; done += kHuge)
        madvise(at + done, std::min(kHuge, h->mapping - done), MADV_POPULATE_WRITE);
#else
    (void)block;
#endif
}

void FreeBlock(void* block) {
    if (!block) return;
    Header* h = HeaderOf(block);
#ifdef __linux__
    if (h->kind == kMapped) {
        // The mapped length is needed here, as size may have shrunk in place.
        munmap(h, h->mapping);
        return;
    }
#endif
    std::free(h);
}

}  // namespace velmora
