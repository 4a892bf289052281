// The judges' verdict on the game's own contest scene without a theme of the day (contest_theme_test.cpp
// has it with one): the cards follow the place the player drew over its whole range, their draws come
// after every draw of the leaderboard (whose order stays as it was), the line under the podium praises
// something she wears (never socks or pompoms she took off), and a third place sparkles less.
#include "contest/judges_cards.h"

#include <gtest/gtest.h>

#include <ostream>

#include "contest/contest.h"
#include "contest/contest_theme.h"
#include "core/global_variables.h"
#include "platform/ui/image.h"
#include "platform/ui/particle_system.h"
#include "platform/ui/text.h"
#include "support/scripted_random.h"
#include "support/test_world.h"

namespace velmora {
namespace {

using G = GlobalVariables;
using testing::ScriptedRandom;
using testing::TestWorld;

// The shipped contest with its theme taken away.
JudgesCards& UnthemedJudges(TestWorld& world) {
    JudgesCards& judges = *world.At("Stage/WaitForJudges").Get<JudgesCards>();
    judges.Theme = {};
    return judges;
}

// The leaderboard's own draws: the place, sixteen for the rivals' clothes, two names.
constexpr size_t kLeaderboardDraws = 1 + 16 + 2;

struct PlaceCase {
    const char* name;
    double r;  // the place draw
    int place;
    double card;  // every card draw (clamped into its range: 0 the lowest, 99 the highest)
    int expected;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class JudgesVerdict : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(JudgesVerdict, CardsFollowThePlaceAndDrawAfterTheLeaderboard) {
    const PlaceCase& c = GetParam();
    TestWorld world;
    ScriptedRandom random;
    world.Load("Contest");
    world.engine().services().random = &random;
    world.Seconds(2.5f);  // the judges are on
    random.next = {c.r};
    random.next.insert(random.next.end(), kLeaderboardDraws - 1, 0);
    random.next.insert(random.next.end(), 3, c.card);
    world.At("Canvas/Bg").Get<Contest>()->GenerateLeaderBoard();
    const std::vector<std::string> leaderboard = random.asked;
    ASSERT_EQ(leaderboard.size(), kLeaderboardDraws);

    JudgesCards& judges = UnthemedJudges(world);
    judges.ShowVerdict();
    EXPECT_EQ(world.At("Canvas/Bg").Get<Contest>()->PlaceDrawn(), c.place);
    const JudgesCards::Range range = JudgesCards::kCardRange[c.place - 1];
    const std::string below = "below " + std::to_string(range.high - range.low + 1);
    ASSERT_GE(random.asked.size(), kLeaderboardDraws + 3);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(random.asked[kLeaderboardDraws + i], below);
    ASSERT_EQ(judges.scores(), std::vector<int>(3, c.expected));
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(world.At("Stage/WaitForJudges/Card" + std::to_string(k)).Get<Image>()->sprite,
                  judges.Scores.at(static_cast<size_t>(c.expected - JudgesCards::kLowestCard)));
    const std::string line = world.At("Stage/PrincessHolder/LovedLine").Get<Text>()->text;
    EXPECT_EQ(line.rfind("The judges loved your ", 0), 0u) << line;
    // The cards rise only now, with the verdict.
    world.Seconds(1.5f);
    EXPECT_GT(world.At("Stage/WaitForJudges/Card3").rect().LocalPosition().y, 0.f);
}

INSTANTIATE_TEST_SUITE_P(
    Places, JudgesVerdict,
    ::testing::Values(PlaceCase{"first_lowest", 0.1, 1, 0, 9}, PlaceCase{"first_highest", 0.6, 1, 99, 10},
                      PlaceCase{"second_lowest", 0.7, 2, 0, 7}, PlaceCase{"second_highest", 0.85, 2, 99, 9},
                      PlaceCase{"third_lowest", 0.9, 3, 0, 5}, PlaceCase{"third_highest", 1.0, 3, 99, 8}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(JudgesLine, PraisesOnlyWhatSheWearsAndNothingSheTookOff) {
    TestWorld world;
    ScriptedRandom random;
    world.Load("Contest");
    world.engine().services().random = &random;
    JudgesCards& judges = UnthemedJudges(world);
    // Shirt and pants, no pompoms and no socks: hair, shirt, pants and shoes are hers to be praised for.
    G::DressActive = false;
    G::currentHair = 1;
    G::currentShirt = 4;
    G::currentPants = 6;
    G::currentShoes = 14;
    G::currentPamPam = static_cast<int>(judges.PamPamWords.size()) - 1;
    G::currentSocks = static_cast<int>(judges.SockWords.size()) - 1;
    ASSERT_EQ(judges.PamPamWords.back(), "");
    ASSERT_EQ(judges.SockWords.back(), "");
    const std::vector<std::string> expected = {judges.HairWords[1], judges.ShirtWords[4],
                                               judges.PantsWords[6], judges.ShoeWords[14]};
    for (size_t pick = 0; pick < expected.size(); ++pick) {
        random.next = {0.1};
        random.next.insert(random.next.end(), kLeaderboardDraws - 1 + 3, 0);
        random.next.push_back(static_cast<double>(pick));
        random.asked.clear();
        world.At("Canvas/Bg").Get<Contest>()->GenerateLeaderBoard();
        judges.ShowVerdict();
        EXPECT_EQ(random.asked.back(), "below 4");
        EXPECT_EQ(world.At("Stage/PrincessHolder/LovedLine").Get<Text>()->text,
                  "The judges loved your " + expected[pick] + "!");
    }
}

TEST(JudgesLine, AThirdPlaceSparklesLessThanAWin) {
    TestWorld world;
    ScriptedRandom random;
    world.Load("Contest");
    world.engine().services().random = &random;
    JudgesCards& judges = *world.At("Stage/WaitForJudges").Get<JudgesCards>();
    auto rates = [&] {
        std::vector<float> out;
        for (auto& s : judges.Sparkles) out.push_back(s->rate);
        return out;
    };
    auto verdict = [&](double r) {
        random.next = {r};
        world.At("Canvas/Bg").Get<Contest>()->GenerateLeaderBoard();
        judges.ShowVerdict();
        return rates();
    };
    const std::vector<float> first = verdict(0.1), third = verdict(0.95), firstAgain = verdict(0.2);
    ASSERT_EQ(first.size(), 4u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_LT(third[i], first[i]) << i;
        EXPECT_FLOAT_EQ(firstAgain[i], first[i]) << "a later win sparkles as fully " << i;
    }
}

}  // namespace
}  // namespace velmora
