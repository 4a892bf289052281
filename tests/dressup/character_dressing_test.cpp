// Starting a chosen girl's look (GirlSelection) and dressing her from the recorded look (CharacterSetUp),
// with the body and wardrobe helpers our art needs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/global_variables.h"
#include "dressup/character_body.h"
#include "dressup/character_set_up.h"
#include "dressup/girl_selection.h"
#include "platform/ui/image.h"
#include "support/test_world.h"

namespace velmora {
namespace {

using nlohmann::json;
using G = GlobalVariables;

// The number in each name equals its index in the list: ItemList("shirt", 8) gives t/shirt_0 to
// t/shirt_7. That lets a test tell from a sprite's name which item was picked.
json ItemList(const std::string& kind, int n) {
    json out = json::array();
    for (int i = 0; i < n; ++i) out.push_back("t/" + kind + "_" + std::to_string(i));
    return out;
}

// Sixteen of each kind covers the longest list used in the scenes below. A longer ItemList would
// name sprites that are not in this set, so raise the loop's limit along with it.
std::vector<std::string> GirlSprites() {
    std::vector<std::string> out;
    for (const char* k :
         {"front", "back", "shirt", "pants", "dress", "pompom", "sockL", "sockR", "shoeL", "shoeR", "body"})
        for (int i = 0; i < 16; ++i) out.push_back("t/" + std::string(k) + "_" + std::to_string(i));
    out.push_back("t/start");
    return out;
}

// Each slot begins with t/start, which is in none of the item lists, so a slot still showing it
// has not been dressed.
json Slots(const std::vector<std::string>& names) {
    json out = json::array();
    for (auto& n : names)
        out.push_back({{"name", n}, {"components", {{{"class", "Image"}, {"sprite", "t/start"}}}}});
    return out;
}

// GirlSelection with six girls whose own shirt and hair are numbered by the girl.
json GirlScene() {
    // Girl i gets sprite i for all three parts, which differs from the hair and shirt numbers
    // recorded for her, so a mix-up between the two shows.
    json girls = json::array();
    for (int i = 0; i < 6; ++i)
        girls.push_back({{"shirt", "t/shirt_" + std::to_string(i)},
                         {"frontHair", "t/front_" + std::to_string(i)},
                         {"backHair", "t/back_" + std::to_string(i)}});
    // The girl is inactive in the scene, which leaves a test time to set the globals before
    // activating her. The three slot fields are paths to her own children, so a renamed child
    // needs its path changed too.
    return {{"objects",
             {{{"name", "Girl"},
               {"active", false},
               {"components",
                {{{"class", "GirlSelection"},
                  {"BackHair", "Girl/BackHair"},
                  {"FrontHair", "Girl/FrontHair"},
                  {"Shirt", "Girl/Shirt"},
                  {"Character", girls}}}},
               {"children", Slots({"BackHair", "FrontHair", "Shirt"})}}}}};
}

// The recorded numbers and the sprites are checked apart because they come from different places.
// Girl 1 records hair 11 and shirt 2, yet wears t/front_1 and t/shirt_1, taken from her entry in
// Character.
TEST(GirlSelectionLook, EachGirlStartsWithHerOwnHairAndShirtInShirtAndPants) {
    struct Case {
        int girl, hair, shirt;
    };
    for (Case k :
         {Case{0, 4, 1}, Case{1, 11, 2}, Case{2, 6, 5}, Case{3, 7, 4}, Case{4, 5, 3}, Case{5, 8, 0}}) {
        SCOPED_TRACE(k.girl);
        // A new world for each girl resets the globals and gives an undressed girl. The globals
        // must therefore be set after this line, or the reset would wipe them.
        testing::TestWorld world{{.scenes = {{"Girl", GirlScene()}}, .sprites = GirlSprites()}};
        world.Load("Girl");
        G::selectedCharacterIndex = k.girl;
        // Pants get a value other than the start value 0, so finding 3 afterwards shows that the
        // selection leaves them alone, while DressActive has to go from true to false.
        G::currentPants = 3;
        G::DressActive = true;
        world.At("Girl").SetActive(true);  // created now, after the choice
        EXPECT_EQ(G::currentHair, k.hair);
        EXPECT_EQ(G::currentShirt, k.shirt);
        EXPECT_EQ(G::currentPants, 3);
        EXPECT_FALSE(G::DressActive);
        auto sprite = [&](const char* slot) {
            return world.At(std::string("Girl/") + slot).Get<Image>()->sprite->name;
        };
        EXPECT_EQ(sprite("FrontHair"), "t/front_" + std::to_string(k.girl));
        EXPECT_EQ(sprite("BackHair"), "t/back_" + std::to_string(k.girl));
        EXPECT_EQ(sprite("Shirt"), "t/shirt_" + std::to_string(k.girl));
    }
}

TEST(GirlSelectionLook, AnUnknownGirlKeepsTheNumbersButStillWearsShirtAndPants) {
    // With six girls the valid indices are 0 to 5: 6 is just past the end, -1 just below the start
    // and 40 far outside.
    for (int girl : {6, -1, 40}) {
        SCOPED_TRACE(girl);
        testing::TestWorld world{{.scenes = {{"Girl", GirlScene()}}, .sprites = GirlSprites()}};
        world.Load("Girl");
        G::selectedCharacterIndex = girl;
        // Hair 2 and shirt 3 differ from the start value 0, so a reset to zero would not pass for
        // keeping them.
        G::currentHair = 2;
        G::currentShirt = 3;
        world.At("Girl").SetActive(true);
        EXPECT_EQ(G::currentHair, 2);
        EXPECT_EQ(G::currentShirt, 3);
        EXPECT_FALSE(G::DressActive);
        EXPECT_EQ(world.At("Girl/FrontHair").Get<Image>()->sprite->name, "t/start");
        EXPECT_TRUE(world.LogHas("GirlSelection: no girl " + std::to_string(girl) + " in the list of 6"));
    }
}

// CharacterSetUp with 12 hairs (14 back hairs), 8 shirts, 10 pants and dresses, 16 of the rest.
json DressedScene() {
    json setup = {{"class", "CharacterSetUp"},          {"PamPams", ItemList("pompom", 16)},
                  {"BackHear", ItemList("back", 14)},   {"FrontHear", ItemList("front", 12)},
                  {"Shirt", ItemList("shirt", 8)},      {"Pants", ItemList("pants", 10)},
                  {"Dress", ItemList("dress", 10)},     {"LeftSock", ItemList("sockL", 16)},
                  {"RightSock", ItemList("sockR", 16)}, {"LeftShoe", ItemList("shoeL", 16)},
                  {"RightShoe", ItemList("shoeR", 16)}};
    std::vector<std::string> slots = {"BackHairObject", "FrontHairObject", "LeftPamObject",
                                      "RightPamObject", "ShirtObject",     "PantsObject",
                                      "DressObject",    "LeftSockObject",  "RightSockObject",
                                      "LeftShoeObject", "RightShoeObject"};
    // Each slot name serves both as the field of CharacterSetUp and as the child's name, so
    // ShirtObject points to Girl/ShirtObject. Changing a name in the list changes both.
    for (auto& s : slots) setup[s] = "Girl/" + s;
    // The body is built apart from the slots because it carries its own CharacterBody, which picks
    // from six bodies by selectedCharacterIndex.
    json body = {{"name", "Body"},
                 {"components",
                  {{{"class", "Image"}, {"sprite", "t/start"}},
                   {{"class", "CharacterBody"}, {"Bodies", ItemList("body", 6)}}}}};
    json kids = Slots(slots);
    kids.push_back(body);
    return {
        {"objects", {{{"name", "Girl"}, {"active", false}, {"components", {setup}}, {"children", kids}}}}};
}

// The world is built before a test's body runs, so its reset of the globals cannot undo what the
// test sets. Set the globals first, then call Dress(), since activating the girl is what reads
// them.
struct Dressed : ::testing::Test {
    testing::TestWorld world{{.scenes = {{"Dressed", DressedScene()}}, .sprites = GirlSprites()}};
    void SetUp() override { world.Load("Dressed"); }
    void Dress() { world.At("Girl").SetActive(true); }
    std::string SpriteOf(const std::string& slot) {
        return world.At("Girl/" + slot).Get<Image>()->sprite->name;
    }
    bool On(const std::string& slot) { return world.At("Girl/" + slot).activeSelf(); }
};

TEST_F(Dressed, TheRecordedNumbersPickTheSpritesAndTheOutfitPicksTheObjects) {
    // Hair 11, pompom 15, shirt 7 and pants 9 are the last indices of their lists, so a range
    // check that is off by one would show item 0 instead.
    G::selectedCharacterIndex = 3;
    G::currentHair = 11;
    G::currentPamPam = 15;
    G::currentShirt = 7;
    G::currentPants = 9;
    G::currentDress = 4;
    G::currentSocks = 5;
    G::currentShoes = 6;
    G::DressActive = true;
    Dress();
    EXPECT_TRUE(On("DressObject"));
    EXPECT_FALSE(On("ShirtObject"));
    EXPECT_FALSE(On("PantsObject"));
    // The hidden outfit still carries the sprites of its numbers.
    EXPECT_EQ(SpriteOf("ShirtObject"), "t/shirt_7");
    EXPECT_EQ(SpriteOf("PantsObject"), "t/pants_9");
    EXPECT_EQ(SpriteOf("DressObject"), "t/dress_4");
    EXPECT_EQ(SpriteOf("FrontHairObject"), "t/front_11");
    EXPECT_EQ(SpriteOf("BackHairObject"), "t/back_11");
    EXPECT_EQ(SpriteOf("LeftPamObject"), "t/pompom_15");
    EXPECT_EQ(SpriteOf("RightPamObject"), "t/pompom_15");
    EXPECT_EQ(SpriteOf("LeftSockObject"), "t/sockL_5");
    EXPECT_EQ(SpriteOf("RightSockObject"), "t/sockR_5");
    EXPECT_EQ(SpriteOf("LeftShoeObject"), "t/shoeL_6");
    EXPECT_EQ(SpriteOf("RightShoeObject"), "t/shoeR_6");
    EXPECT_EQ(SpriteOf("Body"), "t/body_3");
    // The last front hair is still in range, so the fallback to style 0 must not touch the record.
    EXPECT_EQ(G::currentHair, 11);
}

TEST_F(Dressed, ShirtAndPantsWhenNoDressIsWorn) {
    G::DressActive = false;
    Dress();
    EXPECT_FALSE(On("DressObject"));
    EXPECT_TRUE(On("ShirtObject"));
    EXPECT_TRUE(On("PantsObject"));
}

TEST_F(Dressed, AHairNumberBeyondTheFrontHairFallsBackToTheFirstStyleForGood) {
    // 12 and 13 are past the 12 front hairs but within the 14 back hairs, while -2 is outside
    // both.
    for (int hair : {12, 13, -2}) {
        SCOPED_TRACE(hair);
        G::currentHair = hair;
        world.At("Girl").SetActive(false);
        // Dressing happens when the girl is activated in a freshly loaded scene, so each number
        // needs a reload to get an undressed girl.
        world.Load("Dressed");
        Dress();
        // Here the record itself is rewritten to 0, unlike the other numbers, which stay as they
        // were when their item is missing.
        EXPECT_EQ(G::currentHair, 0);
        EXPECT_EQ(SpriteOf("FrontHairObject"), "t/front_0");
    }
    // The back hair was picked with the number as it stood: 13 is still a back hair.
    G::currentHair = 13;
    world.Load("Dressed");
    Dress();
    EXPECT_EQ(SpriteOf("BackHairObject"), "t/back_13");
}

TEST_F(Dressed, ANumberOutsideItsListShowsItemZeroAndSaysSo) {
    // Shoes 16 is one past the end of a 16-item list, dress -1 is below the start and girl 9 is
    // beyond the six bodies, so both ends of the range are tried.
    G::currentShoes = 16;
    G::currentDress = -1;
    G::selectedCharacterIndex = 9;
    Dress();
    EXPECT_EQ(SpriteOf("LeftShoeObject"), "t/shoeL_0");
    EXPECT_EQ(SpriteOf("RightShoeObject"), "t/shoeR_0");
    EXPECT_EQ(SpriteOf("DressObject"), "t/dress_0");
    EXPECT_EQ(SpriteOf("Body"), "t/body_0");
    EXPECT_EQ(G::currentShoes, 16) << "the record itself is left alone";
    // The message gives the list's field name, the rejected number and the list's size, so a wrong
    // record can be traced from the log alone.
    EXPECT_TRUE(world.LogHas("CharacterSetUp: no item 16 in LeftShoe (16 items); showing item 0"));
    EXPECT_TRUE(world.LogHas("CharacterSetUp: no item -1 in Dress (10 items); showing item 0"));
    EXPECT_TRUE(world.LogHas("CharacterBody: no item 9 in Bodies (6 items); showing item 0"));
}

}  // namespace
}  // namespace velmora
