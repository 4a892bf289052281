// The day's theme at the contest: one theme a date for everyone, the stars of a look from its items' tags,
// the leaderboard's own draws left exactly as they were, the theme's bonus paid with the prize in one save,
// the best stars kept, and the content checked so that every item has tags and every theme can be met.
#include "contest/contest_theme.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "contest/contest.h"
#include "contest/daily_theme.h"
#include "contest/judges_cards.h"
#include "contest/theme_record.h"
#include "core/global_variables.h"
#include "platform/os/clock.h"
#include "platform/os/random.h"
#include "platform/storage/preference_store.h"
#include "platform/text/translations.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/scripted_random.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace velmora {
namespace {

using nlohmann::json;
using testing::ScriptedRandom;
using testing::TestWorld;
using G = GlobalVariables;
using Category = ContestTheme::Category;

// The shipped German catalogue, for what the labels show a player who speaks it.
void UseGerman(TestWorld& world) {
    std::ifstream in(std::filesystem::path(VELMORA_CONTENT_DIR) / "lang" / "de.po");
    std::stringstream po;
    po << in.rdbuf();
    world.engine().Require<Translations>().UseCatalogue("de", PoFile::Parse(po.str(), "de.po"));
}

constexpr const char* kThemePath = "NamesHolder/AnimationHolder";

// ---------------------------------------------------------------- the theme of a date

TEST(DailyTheme, OneThemeAllDayAndTheNextOneTheDayAfter) {
    constexpr size_t kThemes = 11;
    struct Day {
        int year, month, day;
    };
    // Ordinary days, the ends of a month, of a leap February and of a year.
    for (const Day& d :
         {Day{2027, 1, 4}, Day{2027, 1, 31}, Day{2028, 2, 28}, Day{2028, 2, 29}, Day{2026, 12, 31}}) {
        SCOPED_TRACE(std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day));
        const DateTime morning = DateTime::FromParts(d.year, d.month, d.day, 0, 0, 0);
        const DateTime night = DateTime::FromParts(d.year, d.month, d.day, 23, 59, 59);
        const size_t today = ThemeIndexFor(morning, kThemes);
        EXPECT_EQ(ThemeIndexFor(night, kThemes), today);
        EXPECT_EQ(ThemeIndexFor(morning.AddDays(1), kThemes), (today + 1) % kThemes);
    }
    // Eleven days in a row show every theme once, in the list's order, and then start again.
    const DateTime start = DateTime::FromParts(2027, 3, 1, 12, 0, 0);
    std::vector<size_t> seen;
    for (int i = 0; i <= static_cast<int>(kThemes); ++i)
        seen.push_back(ThemeIndexFor(start.AddDays(i), kThemes));
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], (seen[i - 1] + 1) % kThemes) << i;
    EXPECT_EQ(seen.front(), seen.back());
    EXPECT_EQ(ThemeIndexFor(start, 0), 0u);
}

TEST(DailyTheme, TheWardrobeTheWayToTheContestAndTheContestShowTheSameTheme) {
    TestWorld world;
    std::string lastName;
    for (int day : {4, 5}) {
        const DateTime date = DateTime::FromParts(2027, 1, day, 9, 30, 0);
        world.clock->Set(date);
        world.Load("Contest");
        const ContestTheme& theme = *world.At(kThemePath).Get<ContestTheme>();
        ASSERT_GE(theme.Themes.size(), 10u);
        const ThemeEntry today = theme.Themes[ThemeIndexFor(date, theme.Themes.size())];
        const std::string& name = today.name;
        EXPECT_EQ(theme.theme, name);
        lastName = name;
        for (const char* scene : {"BoySelection", "DressUp"}) {
            world.Load(scene);
            EXPECT_EQ(world.At("Canvas/ThemeBanner/Title").Get<Text>()->text, "Today's theme: " + name)
                << scene;
        }
        EXPECT_EQ(world.At("Canvas/ThemeBanner/Line").Get<Text>()->text, today.line);
    }
    // The title reads in the player's language, the theme's name in it too.
    UseGerman(world);
    world.Load("DressUp");
    const std::string& german = ShownText(world.engine(), lastName);
    EXPECT_NE(german, lastName);
    EXPECT_EQ(world.At("Canvas/ThemeBanner/Title").Get<Text>()->Shown(), "Thema heute: " + german);
}

// ---------------------------------------------------------------- the stars of a look

// A theme that likes "rain" and "cosy", and items that carry both, one of them or neither. Nothing of
// the empty item's (the last pompom and sock) fits anything.
json StarsFixture() {
    json tags = {{"HairTags", {{"rain", "cosy"}, {"rain"}, {"party"}}},
                 {"DressTags", {{"rain", "cosy"}, {"rain"}, {"party"}}},
                 {"ShirtTags", {{"cosy", "rain"}, {"cosy"}, {"party"}}},
                 {"PantsTags", {{"rain"}, {"party"}}},
                 {"PamPamTags", {{"rain"}, {"party"}, json::array()}},
                 {"SockTags", {{"cosy"}, {"party"}, json::array()}},
                 {"ShoeTags", {{"rain", "cosy", "sporty"}, {"rain"}, {"party"}}}};
    json component = {
        {"class", "ContestTheme"},
        {"Themes", {{{"id", "wet"}, {"name", "Wet day"}, {"line", ""}, {"tags", {"rain", "cosy"}}}}}};
    component.update(tags);
    return {{"name", "Theme"}, {"components", {component}}};
}

json StarsScene() {
    json scene = json::object();
    scene["objects"] = json::array({StarsFixture()});
    return scene;
}

struct LookCase {
    const char* name;
    bool dress;
    int hair, dress_, shirt, pants, pompom, socks, shoes;
    int stars;
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}

void Wear(const LookCase& c) {
    G::DressActive = c.dress;
    G::currentHair = c.hair;
    G::currentDress = c.dress_;
    G::currentShirt = c.shirt;
    G::currentPants = c.pants;
    G::currentPamPam = c.pompom;
    G::currentSocks = c.socks;
    G::currentShoes = c.shoes;
}

class LookStars : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookStars, CountWhatSheWearsAgainstTheThemesBestItems) {
    const LookCase& c = GetParam();
    TestWorld world({.scenes = {{"Stars", StarsScene()}}});
    world.Load("Stars");
    ContestTheme& theme = *world.At("Theme").Get<ContestTheme>();
    ASSERT_EQ(theme.theme, "Wet day");
    EXPECT_EQ(theme.stars, -1) << "not judged before the leaderboard";
    Wear(c);
    EXPECT_EQ(theme.Judge(), c.stars);
    EXPECT_EQ(theme.Judge(), c.stars) << "the same look, the same stars";
    EXPECT_EQ(theme.stars, c.stars);
}

// With shirt and pants six categories count, with a dress five; the hidden outfit never counts.
INSTANTIATE_TEST_SUITE_P(
    Looks, LookStars,
    ::testing::Values(
        LookCase{"the_themes_best_items", false, 0, 2, 0, 0, 0, 0, 0, 5},
        LookCase{"nothing_that_fits", false, 2, 0, 2, 1, 1, 1, 2, 0},
        LookCase{"half_best_half_nothing", false, 0, 2, 0, 0, 1, 1, 2, 3},
        LookCase{"some_best_some_halfway", true, 1, 1, 2, 1, 0, 0, 1, 4},
        LookCase{"the_empty_items_fit_nothing", false, 0, 2, 0, 0, 2, 2, 0, 3},
        LookCase{"a_dress_of_the_best_under_a_hidden_shirt_that_fits_nothing", true, 0, 0, 2, 1, 0, 0, 0, 5},
        LookCase{"a_shirt_of_the_best_under_a_hidden_dress_that_fits_nothing", false, 0, 2, 0, 0, 0, 0, 0, 5},
        LookCase{"a_number_past_its_list_fits_nothing", false, 99, 2, 0, 0, 0, 0, 0, 4},
        LookCase{"one_best_item_alone", false, 0, 2, 2, 1, 1, 1, 2, 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LookStarsCount, OnlyTheCategoriesThatHaveSomethingForTheTheme) {
    TestWorld world({.scenes = {{"Stars", StarsScene()}}});
    world.Load("Stars");
    const ContestTheme& theme = *world.At("Theme").Get<ContestTheme>();
    // Only shoes carry "sporty": the shoes alone make the stars, whatever else she wears.
    const ThemeEntry sporty{"sports", "Sports", "", {"sporty"}};
    using W = ContestTheme::WornItem;
    EXPECT_EQ(theme.StarsFor(sporty, {{Category::Hair, 2}, {Category::Shirt, 2}, {Category::Shoes, 0}}), 5);
    EXPECT_EQ(theme.StarsFor(sporty, {W{Category::Hair, 0}, W{Category::Shoes, 1}}), 0);
    // A theme no item likes gives nothing and divides by nothing.
    EXPECT_EQ(theme.StarsFor({"none", "None", "", {"glitter"}}, {W{Category::Hair, 0}}), 0);
}

// ---------------------------------------------------------------- the shipped contest

// A look of the day's theme from the shipped tags: in each category, the first item whose fit is `fit`
// (2: as well as the best, 0: not at all), or the first item when none is.
void WearForTheme(const ContestTheme& theme, bool dress, int fit) {
    const ThemeEntry& today = *theme.Today();
    auto pick = [&](Category c, const ContestTheme::TagLists& lists) {
        for (int i = 0; i < static_cast<int>(lists.size()); ++i)
            if (theme.Fit(today, {c, i}) == fit) return i;
        return 0;
    };
    G::DressActive = dress;
    G::currentHair = pick(Category::Hair, theme.HairTags);
    G::currentDress = pick(Category::Dress, theme.DressTags);
    G::currentShirt = pick(Category::Shirt, theme.ShirtTags);
    G::currentPants = pick(Category::Pants, theme.PantsTags);
    G::currentPamPam = pick(Category::PamPam, theme.PamPamTags);
    G::currentSocks = pick(Category::Socks, theme.SockTags);
    G::currentShoes = pick(Category::Shoes, theme.ShoeTags);
}

int ListLength(const Contest::SpriteList& list) {
    return static_cast<int>(list.size());
}

// The specified draws of one leaderboard, replayed on a twin of the game's generator: the place, each
// rival's sixteen in the order and with the bounds of its slot, the two names.
int ReplayLeaderboardDraws(Random& twin, const Contest& contest) {
    const int place = Contest::PlaceFor(twin.Value(), false);
    const int shoes = ListLength(contest.LeftShoe), socks = ListLength(contest.LeftSock);
    const std::pair<int, int> bounds[3][2] = {
        {{shoes, socks}, {shoes, 16}}, {{shoes, 16}, {16, 16}}, {{shoes, 16}, {shoes, 16}}};
    for (auto [shoeBound, sockBound] : bounds[place - 1])
        for (int bound : {2, ListLength(contest.FrontHear), ListLength(contest.Pants), shoeBound,
                          ListLength(contest.Shirt), ListLength(contest.Dress), sockBound, 16})
            twin.Range(0, bound);
    twin.Range(0, 15);
    twin.Range(0, 15);
    return place;
}

TEST(ThemedContest, ThePlaceIsDrawnAsItAlwaysWasOverManySeeds) {
    TestWorld world;
    world.Load("Contest");
    Contest& contest = *world.At("Canvas/Bg").Get<Contest>();
    JudgesCards& judges = *world.At("Stage/WaitForJudges").Get<JudgesCards>();
    ContestTheme& theme = *world.At(kThemePath).Get<ContestTheme>();
    ASSERT_NE(theme.Today(), nullptr);
    WearForTheme(theme, false, 2);
    constexpr int kSeeds = 3000;
    int places[4] = {};
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Random game(seed), twin(seed);
        world.engine().services().random = &game;
        contest.GenerateLeaderBoard();
        const int place = ReplayLeaderboardDraws(twin, contest);
        ASSERT_EQ(contest.PlaceDrawn(), place) << "seed " << seed;
        // Both generators stand at the same point: the leaderboard drew exactly the specified draws.
        Random gameNext = game, twinNext = twin;
        ASSERT_EQ(gameNext.Value(), twinNext.Value()) << "seed " << seed;
        judges.ShowVerdict();  // the theme's verdict comes after, from the same generator
        ASSERT_EQ(theme.stars, 5);
        ++places[place];
    }
    world.engine().services().random = world.random;
    EXPECT_NEAR(places[1] / double(kSeeds), 0.60, 0.03);
    EXPECT_NEAR(places[2] / double(kSeeds), 0.25, 0.03);
    EXPECT_NEAR(places[3] / double(kSeeds), 0.15, 0.03);
}

struct VerdictCase {
    const char* name;
    double r;     // the place draw
    int fit;      // the look: 2 the theme's best items, 0 nothing that fits
    double card;  // every card draw (0 the lowest of its range, 99 the highest)
    int expected;
};

void PrintTo(const VerdictCase& c, std::ostream* os) {
    *os << c.name;
}

class ThemedVerdict : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(ThemedVerdict, TheStarsPlaceTheCardsInThePlacesRangeAndPickTheLine) {
    const VerdictCase& c = GetParam();
    TestWorld world;
    ScriptedRandom random;
    world.Load("Contest");
    world.engine().services().random = &random;
    ContestTheme& theme = *world.At(kThemePath).Get<ContestTheme>();
    WearForTheme(theme, true, c.fit);
    random.next = {c.r};
    random.next.insert(random.next.end(), 18, 0);
    random.next.insert(random.next.end(), 3, c.card);
    world.At("Canvas/Bg").Get<Contest>()->GenerateLeaderBoard();
    const size_t leaderboard = random.asked.size();
    JudgesCards& judges = *world.At("Stage/WaitForJudges").Get<JudgesCards>();
    judges.ShowVerdict();
    EXPECT_EQ(judges.scores(), std::vector<int>(3, c.expected));
    const std::string line = world.At("Stage/PrincessHolder/LovedLine").Get<Text>()->text;
    if (c.fit == 0) {
        EXPECT_EQ(line, "The judges hoped for more of a " + theme.theme + " look!");
        EXPECT_EQ(random.asked.size(), leaderboard + 3) << "no item to pick, no draw for it";
    } else {
        // The line's draw picks among the worn items that fit.
        int fitting = 0;
        for (const ContestTheme::WornItem& worn : ContestTheme::WornLook())
            fitting += theme.Fit(*theme.Today(), worn) > 0;
        ASSERT_EQ(random.asked.size(), leaderboard + 4);
        EXPECT_EQ(random.asked.back(), "below " + std::to_string(fitting));
        EXPECT_EQ(line.rfind("The judges loved your ", 0), 0u) << line;
    }
}

// Five stars: the top of the place's range whatever the cards draw; none: its bottom.
INSTANTIATE_TEST_SUITE_P(Places, ThemedVerdict,
                         ::testing::Values(VerdictCase{"first_five_stars", 0.1, 2, 0, 10},
                                           VerdictCase{"first_no_star", 0.1, 0, 99, 9},
                                           VerdictCase{"second_five_stars", 0.7, 2, 0, 9},
                                           VerdictCase{"second_no_star", 0.7, 0, 99, 7},
                                           VerdictCase{"third_five_stars", 0.9, 2, 0, 8},
                                           VerdictCase{"third_no_star", 0.9, 0, 99, 5}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ThemedVerdictRange, StarsBetweenFallOnTheCardsEitherSide) {
    // Second place, 7 to 9: two stars stand at 7.8, so the cards are 7 or 8.
    EXPECT_EQ(JudgesCards::CardsFor(2, 2).low, 7);
    EXPECT_EQ(JudgesCards::CardsFor(2, 2).high, 8);
    EXPECT_EQ(JudgesCards::CardsFor(3, 5).low, 8);
    EXPECT_EQ(JudgesCards::CardsFor(1, -1).low, 9) << "no theme: the whole range";
    EXPECT_EQ(JudgesCards::CardsFor(1, -1).high, 10);
}

// ---------------------------------------------------------------- the bonus, the record and the badge

int CoinsStored(TestWorld& world) {
    return world.prefs->GetInt("Coins", -1);
}

TEST(ThemeBonus, ThePrizeTheBonusAndTheBestStarsAreOneSave) {
    TestWorld world;
    world.clock->Set(DateTime::FromParts(2027, 1, 4, 10, 0, 0));
    ScriptedRandom random;
    struct Round {
        double r;
        int fit;           // the look: 2 the theme's best, 0 nothing
        int coins;         // the place's prize and the bonus
        const char* line;  // the coins line
        int best;          // the stored best after the round
        int starsOn;       // stars lit under her plate
    };
    const Round rounds[] = {{0.1, 2, 100 + 5 * 20, "+100 for first place, +100 for the theme!", 5, 5},
                            {0.7, 0, 50, "+50 for second place, no theme bonus", 5, 0}};
    int balance = 0;
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.line);
        world.Load("Contest");
        world.engine().services().random = &random;
        ContestTheme& theme = *world.At(kThemePath).Get<ContestTheme>();
        WearForTheme(theme, false, round.fit);
        int saves = 0;
        world.prefs->SetAfterSave([&] { ++saves; });
        random.next = {round.r};
        world.At("Canvas/Bg").Get<Contest>()->GenerateLeaderBoard();
        world.At("Stage/WaitForJudges").Get<JudgesCards>()->ShowVerdict();
        world.Seconds(1.5f);  // the names arrive: the stars show and the coins are paid
        EXPECT_EQ(saves, 1);
        balance += round.coins;
        EXPECT_EQ(CoinsStored(world), balance);
        EXPECT_EQ(world.prefs->GetString(ThemeRecord::kKey),
                  theme.Today()->id + ":" + std::to_string(round.best));
        EXPECT_EQ(world.At("Canvas/PrizeLine/Text").Get<Text>()->text, round.line);
        // The row of stars stands under her plate.
        const int place = round.r < 0.6 ? 1 : 2;
        GameObject& row = world.At("ThemeStars");
        EXPECT_TRUE(row.activeSelf());
        EXPECT_EQ(row.rect().anchoredPosition.x,
                  world.At("Name" + std::to_string(place) + "Holder").rect().anchoredPosition.x);
        int lit = 0;
        for (const Handle<Image>& star : theme.Stars) lit += star->sprite == theme.StarOn;
        EXPECT_EQ(lit, round.starsOn);
        world.prefs->SetAfterSave(nullptr);
    }
    // Main's badge counts the theme won with five stars, also on the next launch.
    world.Relaunch();
    world.Load("Main");
    Text& badge = *world.At("Canvas/MainMenu/ThemeBadge/Text").Get<Text>();
    EXPECT_EQ(badge.text, "1 theme won");
    // It reads in the player's language too, in the singular its count wants.
    UseGerman(world);
    EXPECT_EQ(badge.Shown(), "1 Thema gewonnen");
}

TEST(ThemeBestStars, TheStoredRecordReadsWhatIsWellFormedAndKeepsOnlyABetterBest) {
    struct Case {
        const char* stored;
        std::vector<ThemeRecord::Best> read;
        size_t dropped;
    };
    for (const Case& c :
         {Case{"", {}, 0}, Case{"garden-party:5,rainy-day:3", {{"garden-party", 5}, {"rainy-day", 3}}, 0},
          Case{"picnic:9,,x y:1,concert:2,concert:5,snow-day:", {{"concert", 2}}, 5}}) {
        std::vector<std::string> dropped;
        EXPECT_EQ(ThemeRecord::Parse(c.stored, &dropped), c.read) << c.stored;
        EXPECT_EQ(dropped.size(), c.dropped) << c.stored;
    }
    TestWorld world;
    world.Load("Main");
    world.prefs->SetString(ThemeRecord::kKey, "picnic:3,broken");
    EXPECT_FALSE(ThemeRecord::Keep(world.engine(), "picnic", 2));
    EXPECT_TRUE(ThemeRecord::Keep(world.engine(), "picnic", 5));
    EXPECT_TRUE(ThemeRecord::Keep(world.engine(), "concert", 0));
    EXPECT_EQ(world.prefs->GetString(ThemeRecord::kKey), "picnic:5,concert:0");
    EXPECT_TRUE(
        world.LogHas("The stored \"ThemeBestStars\" has an entry that does not read, left out: \"broken\""));
    EXPECT_EQ(ThemeRecord::FullStarThemes(world.engine()), 1);
}

// ---------------------------------------------------------------- the content

TEST(ThemeContent, EveryShippedItemHasTagsForTheContest) {
    TestWorld world;
    world.Load("Contest");
    const ContestTheme& theme = *world.At(kThemePath).Get<ContestTheme>();
    const Contest& contest = *world.At("Canvas/Bg").Get<Contest>();
    const std::pair<const ContestTheme::TagLists*, const Contest::SpriteList*> lists[] = {
        {&theme.HairTags, &contest.FrontHear}, {&theme.DressTags, &contest.Dress},
        {&theme.ShirtTags, &contest.Shirt},    {&theme.PantsTags, &contest.Pants},
        {&theme.PamPamTags, &contest.PamPams}, {&theme.SockTags, &contest.LeftSock},
        {&theme.ShoeTags, &contest.LeftShoe}};
    for (auto [tags, items] : lists) {
        ASSERT_EQ(tags->size(), items->size());
        for (size_t i = 0; i < items->size(); ++i)
            EXPECT_EQ((*tags)[i].empty(), (*items)[i]->name == "looks/none") << (*items)[i]->name;
    }
}

struct BrokenContent {
    const char* name;
    void (*breakIt)(json& wardrobe, json& themes);
    const char* problem;  // what the checker names
};

void PrintTo(const BrokenContent& c, std::ostream* os) {
    *os << c.name;
}

class ThemeChecker : public ::testing::TestWithParam<BrokenContent> {};

TEST_P(ThemeChecker, RefusesItWithTheFileAndThePlace) {
    if (std::system("python3 -c pass >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    const BrokenContent& c = GetParam();
    namespace fs = std::filesystem;
    testing::TempDir temp;
    const fs::path content = VELMORA_CONTENT_DIR;
    json wardrobe = json::parse(testing::ReadText(content / "wardrobe.json"));
    json themes = json::parse(testing::ReadText(content / "themes.json"));
    if (c.breakIt) c.breakIt(wardrobe, themes);
    std::ofstream(temp.path() / "wardrobe.json") << wardrobe.dump();
    std::ofstream(temp.path() / "themes.json") << themes.dump();
    const fs::path out = temp.path() / "out.txt";
    const std::string cmd = "python3 '" +
                            (fs::path(VELMORA_SOURCE_DIR) / "tools/scenes/theme_parts.py").string() +
                            "' --check '" + temp.path().string() + "' > '" + out.string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    const std::string printed = testing::ReadText(out);
    if (!c.problem) {
        EXPECT_EQ(status, 0) << printed;
        EXPECT_EQ(printed, "");
        return;
    }
    EXPECT_NE(status, 0);
    EXPECT_NE(printed.find(c.problem), std::string::npos) << printed;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThemeChecker,
    ::testing::Values(
        BrokenContent{"the_shipped_content", nullptr, nullptr},
        BrokenContent{"an_item_without_tags",
                      [](json& wardrobe, json&) { wardrobe["categories"][0]["tags"][3] = json::array(); },
                      "wardrobe.json: categories[0](hair).tags[3]: the item items/hair_front_03 has no tags"},
        BrokenContent{"a_category_without_tags",
                      [](json& wardrobe, json&) { wardrobe["categories"][2].erase("tags"); },
                      "wardrobe.json: categories[2](shirt).tags: missing"},
        BrokenContent{"a_misspelt_item_tag",
                      [](json& wardrobe, json&) { wardrobe["categories"][1]["tags"][0] = {"summmer"}; },
                      "wardrobe.json: categories[1](dress).tags[0][0]: unknown tag 'summmer'"},
        BrokenContent{"a_theme_tag_no_item_carries",
                      [](json&, json& themes) {
                          themes["tags"].push_back("glitter");
                          themes["themes"][0]["tags"].push_back("glitter");
                      },
                      "themes.json: themes[0](Garden party).tags[2]: no item of"},
        BrokenContent{"too_few_themes",
                      [](json&, json& themes) {
                          while (themes["themes"].size() > 9)
                              themes["themes"].erase(themes["themes"].begin());
                      },
                      "themes.json: themes: 9 themes, at least 10 needed"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace velmora
