// Picture memory: blocks keep their contents across every kind of resize, zeroed ones come zeroed, and
// large ones (and those just short of a huge page) start on a huge-page boundary.
#include "backends/sdl/large_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace velmora {
namespace {

constexpr size_t kMB = size_t{1} << 20;

void Fill(void* p, size_t n) {
    for (size_t i = 0; i < n; ++i) static_cast<uint8_t*>(p)[i] = static_cast<uint8_t>(i * 31 + 7);
}
bool Holds(const void* p, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (static_cast<const uint8_t*>(p)[i] != static_cast<uint8_t>(i * 31 + 7)) return false;
    return true;
}

TEST(LargeBlocks, ResizesKeepTheContentsOnBothSidesOfTheHugePageSize) {
    struct Case {
        size_t from, to;
    };
    const Case cases[] = {{100, 5000},
                          {5000, 100},
                          {kMB, 3 * kMB},
                          {3 * kMB, kMB},
                          {5 * kMB, 2 * kMB},
                          {2 * kMB, 6 * kMB},
                          {0, 2 * kMB},
                          // Just short of a huge page, which is mapped too, and out of it either way.
                          {2 * kMB - 4096, kMB},
                          {kMB, 2 * kMB - 4096},
                          {2 * kMB - 4096, 2 * kMB - 8192}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        void* p = AllocateBlock(c.from);
        ASSERT_NE(p, nullptr);
        Fill(p, c.from);
        void* q = ReallocateBlock(p, c.to);
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(Holds(q, std::min(c.from, c.to)));
        Fill(q, c.to);  // the whole of the new size can be written
        FreeBlock(q);
    }
    FreeBlock(nullptr);
}

TEST(LargeBlocks, ZeroedBlocksAreZeroAndLargeOnesSitOnAHugePageBoundary) {
    // 540 x 960 pixels, a backdrop: just short of a huge page, it is given one.
    for (size_t n : {size_t{64}, size_t{540} * 960, 3 * kMB}) {
        auto* p = static_cast<uint8_t*>(AllocateZeroedBlock(n, 4));
        ASSERT_NE(p, nullptr);
        size_t nonzero = 0;
        for (size_t i = 0; i < n * 4; ++i) nonzero += p[i] != 0;
        EXPECT_EQ(nonzero, 0u) << n;
#ifdef __linux__
        if (n * 4 >= 2 * kMB - 2 * kMB / 32) {
            EXPECT_EQ((reinterpret_cast<uintptr_t>(p) & (2 * kMB - 1)), 64u);
        }
#endif
        FreeBlock(p);
    }
    EXPECT_EQ(AllocateZeroedBlock(SIZE_MAX / 2, 4), nullptr);  // the size would overflow
}

}  // namespace
}  // namespace velmora
