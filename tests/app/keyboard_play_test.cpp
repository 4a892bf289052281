// A game played with the keys alone: from Main through the girl, the wardrobe and the prince to the
// contest, its video offer turned down, and back to Main, with the focus where each step expects it.
#include <gtest/gtest.h>

#include "support/driver_run.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

TEST(KeyboardPlay, FromMainToTheContestAndBackWithKeysAlone) {
    testing::TempDir dir;
    const testing::DriverResult r = testing::RunDriver(R"(until-scene Main
wait 2
key Tab
key Tab
key Tab
key Tab
focus
key Enter
until-scene GirlSelection
wait 2
key Tab
key Tab
key Tab
focus
key Right
wait 2
focus
key Enter
until-scene DressUp
wait 2
key Tab
key Tab
focus
key Enter
until-scene BoySelection
wait 2
key ShiftTab
focus
key Enter
until-scene Contest
wait 15
key ShiftTab
focus
key Enter
wait 5
key ShiftTab
focus
key Enter
until-scene Main
statics GlobalVariables
)",
                                                       dir.path(), {"--seed", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const char* expected[] = {
        "Canvas/MainMenu/PlayButton",
        "Canvas/CharacterScroll/Content/Girl0/SelectButton",
        // The arrow turns the carousel, and the focus goes with it to the girl now in the centre.
        "Canvas/CharacterScroll/Content/Girl1/SelectButton",
        "Canvas/NextButton",
        "Canvas/NextButton",
        // The video offer holds the focus while it is open.
        "Canvas/PopUpDialog/AnimationHolder/Body/ButtonNoThanks",
        "Canvas/NextScene",
    };
    ASSERT_EQ(r.json.size(), std::size(expected) + 1) << r.out;
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(r.json[i]["focus"], expected[i]) << i;
    EXPECT_EQ(r.json.back()["statics"]["selectedCharacterIndex"], 1);
}

}  // namespace
}  // namespace velmora
