#include "platform/os/random.h"

#include <algorithm>

namespace velmora {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// Value() draws one of 2^24 + 1 evenly spaced points, all exact in a float, so 0 and 1 both occur.
constexpr uint64_t kUnitSteps = uint64_t{1} << 24;

}  // namespace

Random::Random(uint64_t seed) {
    Reseed(seed);
}

void Random::Reseed(uint64_t seed) {
    // splitmix64 never yields four zero words in a row, so the state is never all zero.
    for (uint64_t& word : state_) word = SplitMix64(seed);
}

uint64_t Random::NextBits() {
    const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

uint64_t Random::Below(uint64_t bound) {
    // Reject the lowest (2^64 mod bound) outputs so every remainder is equally likely.
    const uint64_t threshold = (0 - bound) % bound;
    uint64_t x;
    do {
        x = NextBits();
    } while (x < threshold);
    return x % bound;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(Below(span)));
}

float Random::Value() {
    return static_cast<float>(Below(kUnitSteps + 1)) / static_cast<float>(kUnitSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    const float r = minInclusive + (maxInclusive - minInclusive) * t;
    // Rounding must not carry the result past either bound.
    const float lo = std::min(minInclusive, maxInclusive);
    const float hi = std::max(minInclusive, maxInclusive);
    if (r < lo) return lo;
    if (r > hi) return hi;
    return r;
}

}  // namespace velmora
