#pragma once
// A random generator whose draws a test scripts, and which writes down every draw asked of it, in order:
// "value" for a real number from 0 to 1, "below N" for a whole number from 0 to N - 1 (a range from lo
// adds lo to the drawn offset). Each draw takes the next scripted number, clamped into its range (so a
// large number draws the top of any range); once the script runs out every draw is 0.
#include <deque>
#include <string>
#include <vector>

#include "platform/os/random.h"

namespace velmora::testing {

class ScriptedRandom : public Random {
  public:
    ScriptedRandom() : Random(0) {}
    explicit ScriptedRandom(std::deque<double> script) : Random(0), next(std::move(script)) {}

    using Random::Range;
    int Range(int minInclusive, int maxExclusive) override {
        const int span = maxExclusive - minInclusive;
        asked.push_back("below " + std::to_string(span));
        if (span <= 0) return minInclusive;
        double v = Take();
        int k = v < 0 ? 0 : (v >= span ? span - 1 : static_cast<int>(v));
        return minInclusive + k;
    }
    float Value() override {
        asked.push_back("value");
        double v = Take();
        return static_cast<float>(v < 0 ? 0 : (v > 1 ? 1 : v));
    }

    std::deque<double> next;
    std::vector<std::string> asked;

  private:
    double Take() {
        if (next.empty()) return 0;
        double v = next.front();
        next.pop_front();
        return v;
    }
};

}  // namespace velmora::testing
