// The wardrobe: categories open and close with their tabs' tints and panel animations, and the outfit
// switches between the dress and shirt-and-pants on the images' enabled switches.
#include "dressup/dress_up_logic.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/ui/animator.h"
#include "platform/ui/image.h"
#include "support/test_world.h"

namespace velmora {
namespace {

using nlohmann::json;

// These names are also spliced into keys and paths: "Dress" gives the logic's field
// categoryDressAnimator and the object Wardrobe/Panels/Dress. A new name here needs fields of the
// same spelling in DressUpLogic.
const char* kCategories[] = {"Dress", "Pants", "Shirt", "HeadWear", "Bag", "Hair", "Shoes"};
// A slot name does three jobs: the object under "Girl", the key in the logic's Character struct
// and the prefix of the slot's sprites, so "shoeLeft" means Girl/shoeLeft and t/shoeLeft_0.
const char* kSlots[] = {"dress",    "pants",    "shirt",     "PamPamLeft", "PamPamRight", "frontHair",
                        "backHair", "sockLeft", "sockRight", "shoeLeft",   "shoeRight"};

json WardrobeScene() {
    json logic = {{"class", "DressUpLogic"}};
    json tabs = json::array(), panels = json::array(), slots = json::array();
    for (const char* c : kCategories) {
        std::string name = c;
        // Tabs start at alpha 0.5, so the Dress tab reaching alpha 1 on the first frame is a
        // visible change and not the starting value.
        tabs.push_back({{"name", name}, {"components", {{{"class", "Image"}, {"color", {1, 1, 1, 0.5}}}}}});
        panels.push_back(
            {{"name", name}, {"components", {{{"class", "Animator"}, {"controller", "category"}}}}});
        logic["category" + name + "Animator"] = "Wardrobe/Panels/" + name;
        logic["category" + name + "Button"] = "Wardrobe/Tabs/" + name;
    }
    json character = json::object();
    for (const char* s : kSlots) {
        std::string name = s;
        // The two hair slots get no Animator, so the hair changes have to work on an Image alone.
        bool hair = name == "frontHair" || name == "backHair";
        bool dress = name == "dress";
        // The disabled dress beside the enabled shirt and pants is the starting outfit (false,
        // true, true). Sprite number 0 is the baseline that later checks compare untouched slots
        // with.
        json comps = {{{"class", "Image"}, {"enabled", !dress}, {"sprite", "t/" + name + "_0"}}};
        if (!hair) comps.push_back({{"class", "Animator"}, {"controller", "item"}});
        slots.push_back({{"name", name}, {"components", comps}});
        character[name] = "Girl/" + name;
    }
    logic["Character"] = character;
    // The logic sits on "Wardrobe" and reaches the girl, a separate root, through the paths in
    // Character. The state names "Arive", "Depart" and "ChangeItem" are compared as text below, so
    // their spelling must stay as it is.
    return {{"objects",
             {{{"name", "Wardrobe"},
               {"components", {logic}},
               {"children",
                {{{"name", "Tabs"}, {"children", tabs}}, {{"name", "Panels"}, {"children", panels}}}}},
              {{"name", "Girl"}, {"children", slots}}}},
            {"animators",
             {{"category",
               {{"default", "Away"},
                {"states",
                 {{"Away", {{"duration", 0}}},
                  {"Arive", {{"duration", 0.3}}},
                  {"Depart", {{"duration", 0.3}}}}}}},
              {"item",
               {{"default", "Idle"},
                {"states", {{"Idle", {{"duration", 0}}}, {"ChangeItem", {{"duration", 0.25}}}}}}}}}};
}

// Gives each slot three sprites, such as t/dress_0 to t/dress_2: number 0 is worn at the start,
// and 1 and 2 leave two different ones to change to.
std::vector<std::string> WardrobeSprites() {
    std::vector<std::string> out;
    for (const char* s : kSlots)
        for (int i = 0; i < 3; ++i) out.push_back("t/" + std::string(s) + "_" + std::to_string(i));
    return out;
}

struct Wardrobe : ::testing::Test {
    testing::TestWorld world{{.scenes = {{"Wardrobe", WardrobeScene()}}, .sprites = WardrobeSprites()}};
    // Points into the loaded scene, which world owns; it is null until SetUp has run.
    DressUpLogic* logic = nullptr;
    // Loading alone does not open a category. Tests that need one open step a frame first, while
    // the outfit tests work straight after the load.
    void SetUp() override {
        world.Load("Wardrobe");
        logic = world.At("Wardrobe").Get<DressUpLogic>();
    }
    // Sprites are compared by pointer in the tests, so a slot has to hold the very asset that this
    // lookup returns.
    const SpriteAsset* Sprite(const std::string& slot, int i) {
        return world.assets.FindSprite("t/" + slot + "_" + std::to_string(i));
    }
    Image& Slot(const std::string& slot) { return *world.At("Girl/" + slot).Get<Image>(); }
    Animator& SlotAnimator(const std::string& slot) { return *world.At("Girl/" + slot).Get<Animator>(); }
    float TabAlpha(const std::string& c) { return world.At("Wardrobe/Tabs/" + c).Get<Image>()->color.a; }
    Animator& Panel(const std::string& c) { return *world.At("Wardrobe/Panels/" + c).Get<Animator>(); }
    // Which outfit images draw: dress, shirt, pants.
    std::tuple<bool, bool, bool> Outfit() {
        // Reads the images' enabled switches and not the objects' active flags, because the outfit
        // changes leave the objects on.
        return {Slot("dress").enabled(), Slot("shirt").enabled(), Slot("pants").enabled()};
    }
};

TEST_F(Wardrobe, TheFirstFrameOpensTheDressesWithNothingDeparting) {
    // Zero stands for no category open yet; the categories themselves count from 1. That is why
    // the first opening has nothing to close.
    EXPECT_EQ(logic->currentCategory, 0);
    world.Frames(1);
    EXPECT_EQ(logic->currentCategory, 2);
    EXPECT_EQ(world.At("Wardrobe/Tabs/Dress").Get<Image>()->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(Panel("Dress").CurrentState(), "Arive");
    // A panel that had been told to close would be in "Depart"; still being in the default state
    // shows that nothing was played on it.
    for (const char* c : kCategories)
        if (std::string(c) != "Dress") {
            EXPECT_EQ(Panel(c).CurrentState(), "Away") << c;
        }
}

TEST_F(Wardrobe, OpeningACategoryClosesTheOneOpenBefore) {
    struct Case {
        void (DressUpLogic::*open)();
        const char* name;
        int number;
    };
    // The round begins by leaving Dress and ends by returning to it, so every category is opened
    // once and closed once: the numbers go 2, 1, 3, 4, 5, 6, 7, 2.
    const Case cases[] = {
        {&DressUpLogic::ShowHairs, "Hair", 1},   {&DressUpLogic::ShowShirts, "Shirt", 3},
        {&DressUpLogic::ShowPants, "Pants", 4},  {&DressUpLogic::ShowHeadWears, "HeadWear", 5},
        {&DressUpLogic::ShowBags, "Bag", 6},     {&DressUpLogic::ShowShoes, "Shoes", 7},
        {&DressUpLogic::ShowDresses, "Dress", 2}};
    world.Frames(1);
    std::string open = "Dress";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::invoke(k.open, *logic);
        EXPECT_EQ(logic->currentCategory, k.number);
        // Both halves of the switch are checked before another frame runs: the show call itself
        // must start the animations and set the tints.
        EXPECT_EQ(Panel(open).CurrentState(), "Depart");
        EXPECT_FLOAT_EQ(TabAlpha(open), 0.5f);
        EXPECT_EQ(Panel(k.name).CurrentState(), "Arive");
        EXPECT_FLOAT_EQ(TabAlpha(k.name), 1);
        // Gives the arrival time to play before the next switch interrupts it.
        world.Frames(30);
        open = k.name;
    }
}

TEST_F(Wardrobe, OpeningTheOpenCategoryAgainReplaysItsArrivalOnly) {
    world.Frames(1);
    logic->ShowShoes();
    world.Frames(30);
    // The clock must have moved on first, or the zero checked after the second call would not
    // prove a replay.
    ASSERT_GT(Panel("Shoes").StateTime(), 0.2f);
    logic->ShowShoes();
    EXPECT_EQ(Panel("Shoes").CurrentState(), "Arive");
    EXPECT_FLOAT_EQ(Panel("Shoes").StateTime(), 0);
    EXPECT_FLOAT_EQ(TabAlpha("Shoes"), 1);
    EXPECT_EQ(Panel("Dress").CurrentState(), "Depart");  // from the first switch, not replayed
}

TEST_F(Wardrobe, TheDeselectTintComesFromTheField) {
    // Four different values, so a swapped channel or a tint fixed in code would show. Dress is
    // opened by the frame and takes this color when the bags replace it.
    logic->deselectColor = {0.2f, 0.4f, 0.6f, 0.8f};
    world.Frames(1);
    logic->ShowBags();
    EXPECT_EQ(world.At("Wardrobe/Tabs/Dress").Get<Image>()->color, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
}

TEST_F(Wardrobe, TheDressAndShirtAndPantsExcludeEachOther) {
    // The walk below depends on this start and on the order of its steps, since each change is
    // judged against the outfit left by the one before.
    ASSERT_EQ(Outfit(), std::tuple(false, true, true));
    // A shirt or pants while they show: only that sprite changes.
    logic->ChangePants(Sprite("pants", 1));
    EXPECT_EQ(Outfit(), std::tuple(false, true, true));
    EXPECT_EQ(Slot("pants").sprite, Sprite("pants", 1));

    logic->ChangeDress(Sprite("dress", 2));
    EXPECT_EQ(Outfit(), std::tuple(true, false, false));
    EXPECT_EQ(Slot("dress").sprite, Sprite("dress", 2));
    // The state is read without stepping a frame, so the change has to start the animation itself.
    EXPECT_EQ(SlotAnimator("dress").CurrentState(), "ChangeItem");

    // Another dress while one shows: only the dress sprite changes.
    logic->ChangeDress(Sprite("dress", 1));
    EXPECT_EQ(Outfit(), std::tuple(true, false, false));
    EXPECT_EQ(Slot("dress").sprite, Sprite("dress", 1));

    // A shirt while the dress shows: shirt and pants come back, the pants with the sprite they last had.
    logic->ChangeShirt(Sprite("shirt", 2));
    EXPECT_EQ(Outfit(), std::tuple(false, true, true));
    EXPECT_EQ(Slot("shirt").sprite, Sprite("shirt", 2));
    EXPECT_EQ(Slot("pants").sprite, Sprite("pants", 1));
    // Hiding the dress leaves its sprite in place, as hiding the pants did before.
    EXPECT_EQ(Slot("dress").sprite, Sprite("dress", 1));

    logic->ChangeDress(Sprite("dress", 0));
    // The same return from the dress, this time brought about by the pants and not by the shirt.
    logic->ChangePants(Sprite("pants", 2));
    EXPECT_EQ(Outfit(), std::tuple(false, true, true));
    // The slot objects themselves stay on throughout.
    for (const char* s : {"dress", "shirt", "pants"})
        EXPECT_TRUE(world.At(std::string("Girl/") + s).activeSelf());
}

TEST_F(Wardrobe, EachChangePutsItsSpriteOnItsOwnSlot) {
    struct Case {
        void (DressUpLogic::*change)(const SpriteAsset*);
        const char* slot;
        bool animates;
    };
    // ChangeDress is left to the exclusion test above. With the dress hidden, the shirt and pants
    // cases here change a sprite without switching the outfit.
    const Case cases[] = {
        {&DressUpLogic::ChangeSockLeft, "sockLeft", true},
        {&DressUpLogic::ChangeSockRight, "sockRight", true},
        {&DressUpLogic::ChangePamPamLeft, "PamPamLeft", true},
        {&DressUpLogic::ChangePamPamRight, "PamPamRight", true},
        {&DressUpLogic::ChangeLeftShoe, "shoeLeft", true},
        {&DressUpLogic::ChangeRightShoe, "shoeRight", true},
        {&DressUpLogic::ChangeFrontHair, "frontHair", false},
        {&DressUpLogic::ChangeBackHair, "backHair", false},
        {&DressUpLogic::ChangeShirt, "shirt", true},
        {&DressUpLogic::ChangePants, "pants", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.slot);
        std::invoke(k.change, *logic, Sprite(k.slot, 2));
        // Checks all the slots, not just the changed one, so an operation wired to its neighbour
        // fails: ChangeSockLeft must leave sockRight at number 0.
        for (const char* s : kSlots)
            EXPECT_EQ(Slot(s).sprite, Sprite(s, std::string(s) == k.slot ? 2 : 0)) << s;
        // The hair slots have no Animator to dereference, so they must skip this check.
        if (k.animates) {
            EXPECT_EQ(SlotAnimator(k.slot).CurrentState(), "ChangeItem");
        }
        // Back to number 0, or the next case would find this slot still at 2 and fail.
        std::invoke(k.change, *logic, Sprite(k.slot, 0));
    }
}

TEST_F(Wardrobe, AMissingSlotFailsThatChangeOnly) {
    world.engine().Destroy(world.At("Girl/shoeLeft"));
    world.Frames(1);
    // Guard turns the failure inside the call into false, so the test can go on and show that the
    // same logic object still changes other slots.
    EXPECT_FALSE(world.engine().Guard("test", [&] { logic->ChangeLeftShoe(Sprite("shoeLeft", 1)); }));
    logic->ChangeSockRight(Sprite("sockRight", 1));
    EXPECT_EQ(Slot("sockRight").sprite, Sprite("sockRight", 1));
}

}  // namespace
}  // namespace velmora
