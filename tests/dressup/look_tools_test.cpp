// The wardrobe's tools on the game's own dress-up scene: a random look is whole and lies within what the
// player owns, undo takes changes back in order and no further than 30 steps, reset goes back to the
// look the scene started with, and what the wardrobe shows always agrees with the recorded look.
#include "dressup/look_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>

#include "core/global_variables.h"
#include "dressup/dress_up_logic.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "rewards/item_lock.h"
#include "rewards/unlocked_items.h"
#include "support/driver_run.h"
#include "support/test_world.h"

namespace velmora {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Look
// and outside the unnamed one below. With it a failed comparison of two looks prints their
// descriptions instead of raw bytes.
void PrintTo(const Look& look, std::ostream* os) {
    *os << look.Describe();
}

namespace {

using testing::TestWorld;
using G = GlobalVariables;

// The scene has to be loaded first, because the component pointer is dereferenced as it comes. The
// tests hold the reference only as long as their own world lives.
LookTools& Tools(TestWorld& world) {
    return *world.At("Canvas/LookTools").Get<LookTools>();
}

// What the girl in the wardrobe shows is the recorded look: every slot carries the sprite at its number,
// and the worn outfit is the one DressActive names.
void ExpectShown(TestWorld& world, const Look& look) {
    LookTools& t = Tools(world);
    const CharacterStruct& c = world.At("Canvas/Wardrobe").Get<DressUpLogic>()->Character;
    // A look holds list numbers, and at() throws on a number outside the list, so a bad number
    // fails the test instead of reading past the end.
    auto item = [](const LookTools::SpriteList& list, int n) { return list.at(static_cast<size_t>(n)); };
    EXPECT_EQ(c.frontHair->sprite, item(t.FrontHair, look.hair));
    EXPECT_EQ(c.backHair->sprite, item(t.BackHair, look.hair));
    EXPECT_EQ(c.PamPamLeft->sprite, item(t.PamPamLeft, look.pamPam));
    EXPECT_EQ(c.PamPamRight->sprite, item(t.PamPamRight, look.pamPam));
    EXPECT_EQ(c.sockLeft->sprite, item(t.LeftSock, look.socks));
    EXPECT_EQ(c.sockRight->sprite, item(t.RightSock, look.socks));
    EXPECT_EQ(c.shoeLeft->sprite, item(t.LeftShoe, look.shoes));
    EXPECT_EQ(c.shoeRight->sprite, item(t.RightShoe, look.shoes));
    // The outfit is either the dress or the shirt with the pants, so these three flags must be
    // opposite in step.
    EXPECT_EQ(c.dress->enabled(), look.dressActive);
    EXPECT_EQ(c.shirt->enabled(), !look.dressActive);
    EXPECT_EQ(c.pants->enabled(), !look.dressActive);
    // Only the sprites of the outfit being worn are compared; whatever the switched-off images
    // still carry does not matter.
    if (look.dressActive) {
        EXPECT_EQ(c.dress->sprite, item(t.Dress, look.dress));
    } else {
        EXPECT_EQ(c.shirt->sprite, item(t.Shirt, look.shirt));
        EXPECT_EQ(c.pants->sprite, item(t.Pants, look.pants));
    }
}

// The parameter is the seed of the world's random numbers, so each seed is a separate test that
// repeats the same rolls on every run.
class RandomLookSeed : public ::testing::TestWithParam<uint64_t> {};

TEST_P(RandomLookSeed, IsWholeRecordedAndShownAndNeverTakesAnythingOff) {
    testing::TestWorldOptions options;
    // The seed must be set before the world is built, since the constructor takes the options.
    options.seed = GetParam();
    TestWorld world(options);
    world.Load("DressUp");
    world.Frames(2);
    LookTools& t = Tools(world);
    // Read before the first roll, so that all twelve looks can be checked against it: a random
    // look dresses the girl but must not swap her.
    const int girl = G::selectedCharacterIndex;
    std::set<bool> outfits;
    for (int round = 0; round < 12; ++round) {
        t.RandomLook();
        world.Frames(1);
        const Look look = Look::Recorded();
        SCOPED_TRACE(look.Describe());
        EXPECT_EQ(look.girl, girl);
        // CheckLook answers with text, and an empty answer means that it found nothing wrong. On
        // failure its words appear in the test output.
        EXPECT_EQ(t.CheckLook(look), "");
        // The empty item is for taking things off by hand, never part of a random look.
        EXPECT_NE(t.PamPamLeft.at(static_cast<size_t>(look.pamPam)), t.EmptyItem);
        EXPECT_NE(t.LeftSock.at(static_cast<size_t>(look.socks)), t.EmptyItem);
        ExpectShown(world, look);
        // A set of flags reaches size two only when both a dress look and a shirt-and-pants look
        // have come up during the rounds.
        outfits.insert(look.dressActive);
    }
    EXPECT_EQ(outfits.size(), 2u) << "twelve random looks, all of one outfit";
    // Searching with rfind from position 0 matches only at the start of the line, so a line that
    // merely mentions the word further in does not count.
    for (auto& l : world.logLines()) EXPECT_EQ(l.rfind("Failure", 0), std::string::npos) << l;
}

// The generator names each case after its seed, such as seed42, instead of its position.
// GoogleTest needs these names to be unique, so a seed must not be listed twice.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomLookSeed, ::testing::Values(1u, 2u, 3u, 7u, 42u, 99u, 1234u, 65535u),
                         [](const auto& p) { return "seed" + std::to_string(p.param); });

// Replaces the shipped locks with its own list, then rolls often enough to see which dresses can
// come up. The stored entries are written after the scene has loaded, so an unlock must count
// without a reload.
TEST(RandomLook, PicksLockedItemsOnlyOnceUnlocked) {
    TestWorld world;
    world.Load("DressUp");
    world.Frames(2);
    LookTools& t = Tools(world);
    // Every dress but 0, 1 and 7 locked here; the stored list unlocks dress 7 (and a shoe); an entry with a
    // space or of another category unlocks nothing.
    t.LockedItems.clear();
    // Starting at 2 leaves dresses 0 and 1 free without any stored entry.
    for (int i = 2; i < static_cast<int>(t.Dress.size()); ++i)
        t.LockedItems.push_back("dress:" + std::to_string(i));
    // Moves dress 7 to the end of the list, still locked, so only the stored entry can free it.
    // The erase needs the entry to be found, so the wardrobe must hold at least eight dresses.
    t.LockedItems.erase(std::find(t.LockedItems.begin(), t.LockedItems.end(), "dress:7"));
    t.LockedItems.push_back("dress:7");
    world.prefs->SetString(UnlockedItems::kKey, "shoes:3,dress:7, dress:4,socks:5,dress:x");
    std::set<int> dresses;
    // The comparison below is exact, so the rounds must both avoid every locked dress and turn up
    // each of the three allowed ones.
    for (int round = 0; round < 80; ++round) {
        t.RandomLook();
        // A round that ends in shirt and pants says nothing about dresses and is left out of the
        // set.
        if (G::DressActive) dresses.insert(G::currentDress);
    }
    EXPECT_EQ(dresses, (std::set<int>{0, 1, 7}));
}

// First checks that no category offers a number on the shipped list, then stores the first locked
// entry and expects that very number among the choices.
TEST(RandomLook, LeavesTheShippedLockedItemsAloneUntilUnlocked) {
    TestWorld world;
    world.Load("DressUp");
    world.Frames(2);
    LookTools& t = Tools(world);
    ASSERT_FALSE(t.LockedItems.empty()) << "the wardrobe ships locked items";
    for (int category = 0; category < 7; ++category)
        for (int number : t.Choices(category)) {
            // Rebuilds the text form used by the locked list, category name, colon and number, as
            // in socks:16, so that the choice can be looked up there directly.
            const std::string item =
                std::string(LookTools::kCategories[category]) + ":" + std::to_string(number);
            EXPECT_EQ(std::count(t.LockedItems.begin(), t.LockedItems.end(), item), 0) << item;
        }
    world.prefs->SetString(UnlockedItems::kKey, t.LockedItems.front());
    const std::string first = t.LockedItems.front();
    // An entry such as socks:16 is cut at the colon into the name socks and the number 16.
    const std::string category = first.substr(0, first.find(':'));
    const int number = std::stoi(first.substr(first.find(':') + 1));
    // Choices takes a category index, so the name is matched back to its place in kCategories.
    for (int c = 0; c < 7; ++c)
        if (category == LookTools::kCategories[c]) {
            const std::vector<int> choices = t.Choices(c);
            EXPECT_NE(std::find(choices.begin(), choices.end(), number), choices.end()) << first;
        }
}

// The dice and the padlocks read the stored list alike: what shows unlocked in the wardrobe is what a random
// look may pick, whatever form the entry was stored in.
TEST(OwnedItems, TheDiceAndThePadlocksAgreeOnTheStoredList) {
    // The number is compared by value and in full: 0016 still means 16, while 1 and 160 do not. A
    // space on either side spoils the entry, and the category must be spelled socks.
    struct Case {
        const char* stored;
        bool unlocked;  // socks 16 (locked in the shipped wardrobe)
    } cases[] = {
        {"socks:16", true},   {"socks:0016", true}, {"hair:3,socks:16,dress:10", true},
        {"socks:16 ", false}, {" socks:16", false}, {"socks:1", false},
        {"socks:160", false}, {"bag:16", false},    {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TestWorld world;
        // Stored before the load, so the entry is already there when the padlocks come into being.
        // Each case gets a world of its own, and no unlock carries over.
        world.prefs->SetString(UnlockedItems::kKey, c.stored);
        world.Load("DressUp");
        world.Frames(2);
        LookTools& t = Tools(world);
        // If the wardrobe stopped locking this item, the cases that expect it to be withheld would
        // no longer test the stored list.
        ASSERT_NE(std::find(t.LockedItems.begin(), t.LockedItems.end(), "socks:16"), t.LockedItems.end());
        // The socks sit under the index kBag, although their locked entries are written with the
        // name socks.
        const std::vector<int> choices = t.Choices(LookTools::kBag);
        const bool offered = std::find(choices.begin(), choices.end(), 16) != choices.end();
        int padlocks = 0, open = 0;
        world.engine().ForEachObject(false, [&](GameObject& o) {
            const ItemLock* lock = o.Get<ItemLock>();
            // Counts only the padlocks of this one item; objects without a lock and locks of other
            // items are passed over.
            if (!lock || lock->category != "socks" || lock->number != 16) return;
            ++padlocks;
            open += lock->unlocked;
        });
        // Without this the locked cases would pass with no padlock in the scene, since zero open
        // ones is just what they expect.
        ASSERT_GT(padlocks, 0);
        EXPECT_EQ(offered, c.unlocked) << "the dice";
        // The padlocks must agree among themselves too: either all of them are open or none is.
        EXPECT_EQ(open, c.unlocked ? padlocks : 0) << "the padlocks";
    }
}

TEST(Undo, TakesChangesBackNewestFirstUpToThirtySteps) {
    TestWorld world;
    world.Load("DressUp");
    world.Frames(2);
    LookTools& t = Tools(world);
    Button& undo = *world.At("Canvas/LookTools/UndoButton").Get<Button>();
    EXPECT_FALSE(undo.interactable) << "nothing to undo yet";
    // Entry 0 is the starting look and entry i the look after roll i, so 34 rolls leave 35
    // entries.
    std::vector<Look> seen = {Look::Recorded()};
    // Four rolls more than the history holds, so that the oldest changes have to drop out.
    for (int i = 0; i < 34; ++i) {
        t.RandomLook();
        world.Frames(1);
        seen.push_back(Look::Recorded());
    }
    EXPECT_TRUE(undo.interactable);
    EXPECT_EQ(t.UndoDepth(), LookTools::kUndoSteps);
    for (int step = 1; step <= LookTools::kUndoSteps; ++step) {
        t.Undo();
        world.Frames(1);
        // After step undos the look is entry 34 minus step: the first undo returns to entry 33 and
        // the thirtieth to entry 4. Entries 0 to 3 can no longer be reached.
        ASSERT_EQ(Look::Recorded(), seen[seen.size() - 1 - static_cast<size_t>(step)]) << "step " << step;
        ExpectShown(world, Look::Recorded());
    }
    EXPECT_FALSE(undo.interactable);
    // The oldest changes are beyond reach: one more undo changes nothing.
    const Look last = Look::Recorded();
    t.Undo();
    world.Frames(1);
    EXPECT_EQ(Look::Recorded(), last);
}

// Three different kinds of change are stacked and then unwound. Each must count as a single step,
// however many parts of the look it touches.
TEST(Undo, TakesBackAnItemButtonAResetAndAWholeRandomLook) {
    TestWorld world;
    world.Load("DressUp");
    world.Frames(2);
    LookTools& t = Tools(world);
    const Look start = Look::Recorded();
    // A dress put on by its button (the wardrobe, the relays and the outfit flag in one click).
    world.At("Canvas/Wardrobe/Panels/CategoryDress/Scroll/Items/Column01/Item03").Get<Button>()->Click();
    world.Frames(1);
    const Look dressed = Look::Recorded();
    // The later undo is compared with this look, so it first has to be certain that the click
    // really put dress 3 on.
    ASSERT_TRUE(dressed.dressActive);
    ASSERT_EQ(dressed.dress, 3);
    t.RandomLook();
    world.Frames(1);
    t.ResetLook();
    world.Frames(1);
    // The reset returns to the starting look but is itself recorded as a change, which is why the
    // first undo below goes back to the random look.
    EXPECT_EQ(Look::Recorded(), start);
    ExpectShown(world, start);
    t.Undo();  // the reset
    t.Undo();  // the random look: back to the dress exactly
    EXPECT_EQ(Look::Recorded(), dressed);
    // No frame passes after the undos, so Undo must have changed both the recorded numbers and the
    // sprites before returning.
    ExpectShown(world, dressed);
    t.Undo();  // the dress button
    EXPECT_EQ(Look::Recorded(), start);
    // Three changes and three undos leave the history empty, which shows that the dress click was
    // recorded only once.
    EXPECT_EQ(t.UndoDepth(), 0);
}

TEST(TakeOff, ThePompomAndSockListsEndWithTheEmptyItemAndItsButtonRecordsIt) {
    TestWorld world;
    world.Load("DressUp");
    LookTools& t = Tools(world);
    ASSERT_NE(t.EmptyItem, nullptr);
    for (const char* panel : {"CategoryHeadWear", "CategoryBag"}) {
        SCOPED_TRACE(panel);
        // The bag panel holds the socks and the headwear panel the pompoms. The left list gives
        // the length for the pair.
        const LookTools::SpriteList& list = std::string(panel) == "CategoryBag" ? t.LeftSock : t.PamPamLeft;
        // The empty item stands last, so its number is the list size less one; taking something
        // off is recorded as that number.
        const int none = static_cast<int>(list.size()) - 1;
        ASSERT_EQ(list.back(), t.EmptyItem);
        // The item of that number: the last button of the panel, the crossed circle.
        const int column = none / 2;
        char path[160];
        std::snprintf(path, sizeof path, "Canvas/Wardrobe/Panels/%s/Scroll/Items/Column%02d/Item%02d", panel,
                      column, none);
        GameObject& item = world.At(path);
        EXPECT_EQ(item.Find("Icon")->Get<Image>()->sprite->name, "looks/icon_none");
        item.Get<Button>()->Click();
        // Checked straight after the click with no frame between, so the button must record the
        // number at once.
        EXPECT_EQ(std::string(panel) == "CategoryBag" ? G::currentSocks : G::currentPamPam, none);
    }
}

// Through the driver, as the game runs: a random look in the wardrobe is what "Your look" and the contest
// dress the player's girl in, slot by slot.
TEST(RandomLookThroughTheDriver, IsWhatYourLookAndTheContestShow) {
    // Joins the names one slot goes by: the object in the scene, the category and sprite list in
    // wardrobe.json, and the static that holds the number.
    struct Slot {
        const char* object;
        const char* category;
        const char* list;
        const char* number;  // the GlobalVariables field
    };
    // Both pompoms take their expected sprite from the PamPamLeft list. The order of these rows is
    // the order of the dumps, and the index arithmetic below counts on eleven of them.
    const Slot slots[] = {
        {"BackHair", "hair", "backHair", "currentHair"},
        {"FrontHair", "hair", "frontHair", "currentHair"},
        {"PamPamLeft", "headWear", "PamPamLeft", "currentPamPam"},
        {"PamPamRight", "headWear", "PamPamLeft", "currentPamPam"},
        {"Shirt", "shirt", "shirt", "currentShirt"},
        {"Pants", "pants", "pants", "currentPants"},
        {"Dress", "dress", "dress", "currentDress"},
        {"SockLeft", "bag", "sockLeft", "currentSocks"},
        {"SockRight", "bag", "sockRight", "currentSocks"},
        {"ShoeLeft", "shoes", "shoeLeft", "currentShoes"},
        {"ShoeRight", "shoes", "shoeRight", "currentShoes"},
    };
    // The statics are dumped before the wardrobe is left, so they hold the look as it was rolled
    // there.
    std::string script =
        "wait 1.5\ncall Canvas/LookTools LookTools RandomLook\nframes 2\nstatics GlobalVariables\n"
        "call Canvas MenuManager LoadSceneForward 3\nuntil-scene BoySelection\nwait 1.5\n";
    for (const Slot& s : slots) script += std::string("dump Canvas/Girl/") + s.object + "\n";
    script += "call Canvas MenuManager LoadSceneForward 4\nuntil-scene Contest\nwait 7\n";
    for (int k = 1; k <= 3; ++k) script += "dump Name" + std::to_string(k) + "Holder/Text\n";
    for (int k = 1; k <= 3; ++k)
        for (const Slot& s : slots)
            script += "dump Stage/PrincessHolder/Figure" + std::to_string(k) + "/" + s.object + "\n";
    testing::TempDir data;
    auto run = testing::RunDriver(script, data.path(), {"--scene", "DressUp", "--seed", "11"});
    ASSERT_EQ(run.exitCode, 0) << run.err << run.log;
    // One statics entry, eleven slots of the girl, three name labels and three figures of eleven
    // slots. They lie at 0, 1 to 11, 12 to 14 and 15 to 47.
    ASSERT_EQ(run.json.size(), 1u + 11u + 3u + 33u);
    const nlohmann::json look = run.json[0]["statics"];

    std::ifstream in(std::string(VELMORA_CONTENT_DIR) + "/wardrobe.json");
    const nlohmann::json wardrobe = nlohmann::json::parse(in);
    auto expected = [&](const Slot& s) {
        for (const auto& c : wardrobe["categories"])
            if (c["category"] == s.category)
                return c[s.list].at(look[s.number].get<size_t>()).get<std::string>();
        // An unknown category yields a question mark, so a wrong table row shows up as a failed
        // comparison.
        return std::string("?");
    };
    // Takes the first Image of the object, and gives an empty name when there is none.
    auto sprite = [](const nlohmann::json& dump) {
        for (const auto& c : dump["components"])
            if (c["class"] == "Image") return c["fields"]["sprite"].get<std::string>();
        return std::string();
    };
    const bool dress = look["DressActive"];
    auto expectFigure = [&](size_t first, const char* where) {
        for (size_t i = 0; i < 11; ++i) {
            SCOPED_TRACE(std::string(where) + " " + slots[i].object);
            const nlohmann::json& dump = run.json[first + i];
            EXPECT_EQ(sprite(dump), expected(slots[i]));
            const std::string object = slots[i].object;
            if (object == "Dress" || object == "Shirt") {
                // In these scenes the outfit is shown by switching whole objects, whereas
                // ExpectShown reads the enabled flag of the wardrobe's images.
                EXPECT_EQ(dump["activeSelf"], object == "Dress" ? dress : !dress);
            }
        }
    };
    expectFigure(1, "Your look");
    // The player's place among the three is read from the labels. Zero means that no label said
    // YOU, and the assertion stops the test before zero is used as an index.
    int you = 0;
    for (int k = 1; k <= 3; ++k) {
        const nlohmann::json& label = run.json[11 + static_cast<size_t>(k)];
        for (const auto& c : label["components"])
            if (c["class"] == "Text" && c["fields"]["text"] == "YOU") you = k;
    }
    ASSERT_NE(you, 0);
    // Place 2 starts at 15 + 11 = 26, and place 3 at 37 with its last slot at 47.
    expectFigure(15 + 11 * static_cast<size_t>(you - 1), "the contest");
}

}  // namespace
}  // namespace velmora
