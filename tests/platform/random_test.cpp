/*
 * Checks that a generator's draws depend on its seed alone, stay within the bounds asked for and
 * spread evenly over them. Draws collects a run of integers and advances the generator it is
 * given, so a second call on the same generator sees the next part of its sequence. For integers
 * the upper bound is left out of the range, and an empty or reversed range gives the lower bound;
 * for floats both ends are allowed and reversed bounds are taken as the same interval.
 */
#include "platform/os/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

namespace velmora {
namespace {

std::vector<int> Draws(Random& r, int n, int lo, int hi) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(r.Range(lo, hi));
    return out;
}

TEST(RandomTest, SeedFixesTheSequence) {
    Random a(42), b(42), c(43);
    EXPECT_EQ(Draws(a, 50, 0, 1000), Draws(b, 50, 0, 1000));
    // a has already made 50 draws, so this compares its draws 51 to 100 with the first 50 of c.
    EXPECT_NE(Draws(a, 50, 0, 1000), Draws(c, 50, 0, 1000));
    Random d(7);
    const auto first = Draws(d, 20, 0, 100);
    d.Reseed(7);
    EXPECT_EQ(Draws(d, 20, 0, 100), first);
}

// The same seed must give the same game on every platform: these numbers are pinned.
TEST(RandomTest, DrawsArePinnedForASeed) {
    Random r(20240307);
    EXPECT_EQ(Draws(r, 8, 0, 10000), (std::vector<int>{3677, 7633, 6706, 1101, 602, 1341, 5566, 3236}));
    Random f(1);
    EXPECT_FLOAT_EQ(f.Value(), 0.0950875282f);
}

TEST(RandomTest, EmptyRangeGivesTheMinimum) {
    Random r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 3), 5);
    EXPECT_EQ(r.Range(INT_MAX, INT_MIN), INT_MAX);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(r.Range(-3, -2), -3);
}

TEST(RandomTest, IntegerDrawsStayInRangeAndCoverItEvenly) {
    Random r(99);
    for (int i = 0; i < 10000; ++i) {
        const int v = r.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        const int w = r.Range(-5, 5);
        EXPECT_GE(w, -5);
        EXPECT_LT(w, 5);
    }
    // A draw below 15 picks a girl name: every position must come up about equally often.
    std::map<int, int> counts;
    constexpr int kDraws = 150000;
    for (int i = 0; i < kDraws; ++i) ++counts[r.Range(0, 15)];
    ASSERT_EQ(counts.size(), 15u);
    EXPECT_EQ(counts.begin()->first, 0);
    EXPECT_EQ(counts.rbegin()->first, 14);
    // The expected count is 150000 / 15 = 10000 for each value, and 10000 / 20 allows 500 either
    // way, which is 5 percent.
    for (const auto& [value, count] : counts) EXPECT_NEAR(count, kDraws / 15, kDraws / 15 / 20) << value;
}

TEST(RandomTest, RealDrawsStayInsideTheirBounds) {
    Random r(5);
    double sum = 0;
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        sum += v;
        const float a = r.Range(-2.5f, 7.f);
        ASSERT_GE(a, -2.5f);
        ASSERT_LE(a, 7.f);
        const float b = r.Range(3.f, 1.f);  // reversed bounds
        ASSERT_GE(b, 1.f);
        ASSERT_LE(b, 3.f);
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
    EXPECT_EQ(r.Range(2.f, 2.f), 2.f);
}

}  // namespace
}  // namespace velmora
