// The economy's simulation (tools/economy_sim.py) against the shipped prices and the game's own rewards: a
// player who takes every reward each day, as lucky as can be, owns everything no sooner than day 30, and
// cheap things are within reach on the first day.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "contest/contest_theme.h"
#include "rewards/contest_prize.h"
#include "rewards/daily_rewards.h"
#include "rewards/time_reward.h"

namespace velmora {
namespace {

nlohmann::json RunSimulation() {
    const std::string cmd = "python3 '" + std::string(VELMORA_SOURCE_DIR) + "/tools/economy_sim.py' --json";
    FILE* out = popen(cmd.c_str(), "r");
    if (!out) return {};
    std::string text;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
    if (pclose(out) != 0) return {};
    return nlohmann::json::parse(text, nullptr, false);
}

TEST(Economy, EverythingIsOwnedOnDayThirtyAtTheSoonest) {
    if (std::system("python3 -c pass >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    const nlohmann::json r = RunSimulation();
    ASSERT_TRUE(r.is_object()) << "the simulation did not run";
    // The rewards it plays are the game's.
    const nlohmann::json& rewards = r["rewards"];
    for (int day = 1; day <= 5; ++day)
        EXPECT_EQ(rewards["daily"][static_cast<size_t>(day - 1)].get<int>(),
                  DailyRewards::DailyRewardAmount.at(static_cast<size_t>(day)));
    EXPECT_EQ(rewards["gift"].get<int>(), 2 * TimeReward::kGiftCoins);
    EXPECT_EQ(rewards["contest"].get<int>(), 100 + ContestPrize{}.bonusPerStar * ContestTheme::kMaxStars);
    // The shipped prices: the day the README gives, a month at the soonest.
    EXPECT_EQ(r["day"].get<int>(), 30);
    EXPECT_GE(r["day"].get<int>(), 30);
    EXPECT_GE(r["within_worst_first_day"].get<int>(), 5) << "cheap things within the first day's coins";
}

}  // namespace
}  // namespace velmora
