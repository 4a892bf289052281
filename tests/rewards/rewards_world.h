#pragma once
// Small steps shared by the rewards' tests, on the game's real "Main".
#include <gtest/gtest.h>

#include <string>

#include "platform/text/culture.h"
#include "platform/ui/animator.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace velmora::testing {

inline DateTime At(int year, int month, int day, int hour = 9, int minute = 0, int second = 0) {
    return DateTime::FromParts(year, month, day, hour, minute, second);
}

inline std::string StateOf(TestWorld& world, const std::string& path) {
    Animator* a = world.At(path).Get<Animator>();
    return a ? a->CurrentState() : "(no animator)";
}

// A frame, then a finger on the object's centre through the UI's own pointer handling (named apart from the
// shell's Tap, which taps at once: test files are compiled several to a unit).
inline void TapAfterAFrame(TestWorld& world, const std::string& path) {
    RectF r = world.At(path).rect().ComputeWorld().rect;
    Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    world.Frames(1);
    world.engine().Step(1.f / 60, {{PointerEvent::Type::Down, 0, c}});
    world.engine().Step(1.f / 60, {{PointerEvent::Type::Up, 0, c}});
}

// What the gift's countdown shows.
inline std::string TimerText(TestWorld& world) {
    return world.At("TimerText").Get<TextMesh>()->text;
}

// How many lines of the log hold `part`.
inline size_t LinesWith(const TestWorld& world, const std::string& part) {
    size_t n = 0;
    for (const std::string& line : world.logLines()) n += line.find(part) != std::string::npos;
    return n;
}

// No hook, call or sequence step failed.
inline void ExpectNoFailures(const TestWorld& world) {
    for (const std::string& line : world.logLines())
        EXPECT_EQ(line.rfind("Failure in", 0), std::string::npos) << line;
}

}  // namespace velmora::testing
