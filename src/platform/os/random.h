#pragma once
// The game's one random generator. The algorithm is our own (xoshiro256** seeded through splitmix64), so a
// seed gives the same draws on every platform and with every standard library.
#include <cstdint>

namespace velmora {

class Random {
  public:
    explicit Random(uint64_t seed);
    // Draws are virtual so that a test can script them and see which draws a behaviour makes, in order.
    virtual ~Random() = default;

    void Reseed(uint64_t seed);

    // A whole number from minInclusive to maxExclusive - 1, each equally likely; minInclusive when the range
    // is empty (maxExclusive <= minInclusive).
    virtual int Range(int minInclusive, int maxExclusive);
    // A real number from 0 to 1, both ends included.
    virtual float Value();
    // A real number between the two bounds, both included; the bounds may come in either order.
    float Range(float minInclusive, float maxInclusive);

    // The raw 64-bit output, for callers that build their own draws.
    uint64_t NextBits();

  private:
    // A whole number below bound (bound > 0), without the bias of a plain modulo.
    uint64_t Below(uint64_t bound);

    uint64_t state_[4];
};

}  // namespace velmora
