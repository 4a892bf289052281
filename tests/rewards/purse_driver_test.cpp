// The purse over three days of play on one data folder, through the game's own executable: what the
// free-gift video, the daily panel, the gift, the contest and a purchase put in and take out is what the
// store holds at the end; the back key closes the unlock pop-up on the way.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "support/driver_run.h"
#include "support/test_world.h"

namespace velmora {
namespace {

using testing::ReadPrefs;
using testing::RunDriver;

int CoinsIn(const nlohmann::json& prefsLine) {
    return prefsLine.contains("Coins") ? prefsLine["Coins"]["int"].get<int>() : 0;
}

TEST(PurseAcrossDays, HoldsWhatWasEarnedLessWhatWasSpent) {
    testing::TempDir data;
    const std::string shoes = "Canvas/Wardrobe/Panels/CategoryShoes/Scroll/Items/Column08/";
    // Day one, the first launch: no daily panel yet; the shop's free gift (the simulated ad runs to its end).
    auto first = RunDriver(
        "until-scene Main\nwait 2\n"
        "tap Canvas/MainMenu/ShopButton\nwait 1\n"
        "tap Canvas/ShopMenu/AnimationHolder/Body/OfferGift/Button\nwait 5\n"
        "prefs\n",
        data.path(), {"--clock", "2026-03-01T10:00:00", "--seed", "7"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(first.json.size(), 1u);
    EXPECT_EQ(CoinsIn(first.json[0]), 100);

    // Day two: the first day's coins, the gift (the countdown ran out overnight), a pair of shoes bought,
    // another item's pop-up closed with the back key, and the contest.
    auto second = RunDriver(
        "until-scene Main\nwait 2\n"
        "tap DailyReward/AnimationHolder/Body/TakeButton\nwait 2.5\n"
        "tap GiftTimer\nwait 1\n"
        "prefs\n"
        "tap Canvas/MainMenu/PlayButton\nuntil-scene GirlSelection\nwait 1\n"
        "tap Canvas/CharacterScroll/Content/Girl0/SelectButton\nuntil-scene DressUp\nwait 1.5\n"
        "tap Canvas/Wardrobe/Tabs/TabShoes\nwait 0.5\n"
        "call " +
            shoes +
            "Item16 ItemLock Tap\nwait 0.5\n"
            "tap Canvas/PopUpUnlock/AnimationHolder/Body/ButtonBuy\nwait 1.5\n"
            "call " +
            shoes +
            "Item17 ItemLock Tap\nwait 0.5\n"
            "statics MenuManager\n"
            "back\nwait 1.5\n"
            "statics MenuManager\n"
            "prefs\n"
            "tap Canvas/NextButton\nuntil-scene BoySelection\nwait 1\n"
            "tap Canvas/NextButton\nuntil-scene Contest 20\nwait 3\n"
            "tap Canvas/PopUpDialog/AnimationHolder/Body/ButtonNoThanks\nwait 12\n"
            "dump Canvas/PrizeLine/Text Text\n"
            "prefs\n",
        data.path(), {"--clock", "2026-03-02T10:00:00", "--seed", "7"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    ASSERT_EQ(second.json.size(), 6u) << second.out;
    EXPECT_EQ(CoinsIn(second.json[0]), 100 + 100 + 250);
    EXPECT_EQ(second.json[1]["statics"]["popupType"], 10);  // the unlock pop-up is open
    EXPECT_EQ(second.json[2]["statics"]["popupType"], 1);   // and the back key closed it
    EXPECT_EQ(CoinsIn(second.json[3]), 100 + 100 + 250 - 350);
    EXPECT_EQ(second.json[3]["UnlockedItems"]["string"], "shoes:16");
    const std::string line = second.json[4]["components"][0]["fields"]["text"];
    // The place's coins and the day's theme bonus, 20 a star.
    std::smatch paid;
    ASSERT_TRUE(std::regex_match(
        line, paid,
        std::regex(R"(\+(100|50|25) for \w+ place, (\+(20|40|60|80|100) for the theme!|no theme bonus))")))
        << line;
    const int prize = std::stoi(paid[1]) + (paid[3].matched ? std::stoi(paid[3]) : 0);
    EXPECT_EQ(CoinsIn(second.json[5]), 100 + 100 + 250 - 350 + prize);

    // Day three: the second day's coins.
    auto third =
        RunDriver("until-scene Main\nwait 2\ntap DailyReward/AnimationHolder/Body/TakeButton\nwait 2.5\n",
                  data.path(), {"--clock", "2026-03-03T10:00:00", "--seed", "7"});
    ASSERT_EQ(third.exitCode, 0) << third.err;
    EXPECT_EQ(ReadPrefs(data.path())["Coins"]["int"], 100 + 100 + 250 - 350 + prize + 200);
    for (const auto* run : {&first, &second, &third})
        for (const std::string& l : run->LogLines()) EXPECT_EQ(l.rfind("Failure", 0), std::string::npos) << l;
}

}  // namespace
}  // namespace velmora
