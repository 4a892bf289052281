// The item and sound relays of MenuManager: each item relay writes its argument into exactly one field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/global_variables.h"
#include "platform/ui/audio_source.h"
#include "shell/shell_world.h"
#include "shell/sound_manager.h"

namespace velmora {
namespace {

// The whole look in one value. The defaulted comparison covers all eight fields, so a relay that
// also writes a second field fails its case.
struct Worn {
    int hair, pamPam, shirt, pants, dress, socks, shoes;
    bool dressActive;
    bool operator==(const Worn&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints named items.
void PrintTo(const Worn& l, std::ostream* os) {
    *os << "{hair " << l.hair << ", pompoms " << l.pamPam << ", shirt " << l.shirt << ", pants " << l.pants
        << ", dress " << l.dress << ", socks " << l.socks << ", shoes " << l.shoes << ", dress worn "
        << l.dressActive << "}";
}

// The order must follow the fields of Worn: seven of them are ints, so two swapped entries would
// still compile.
Worn Current() {
    using G = GlobalVariables;
    return {G::currentHair,  G::currentPamPam, G::currentShirt, G::currentPants,
            G::currentDress, G::currentSocks,  G::currentShoes, G::DressActive};
}

// Bare menu scenes, so that nothing but the relays touches the look.
nlohmann::json BareMenuScene() {
    // The controller name "curtain" has to match the key under which each test registers
    // BareCurtain().
    return nlohmann::json::parse(R"({"objects": [
        {"name": "Canvas", "components": [{"class": "MenuManager"}], "children": [
            {"name": "LoadingMenu", "children": [{"name": "AnimationHolder",
                "components": [{"class": "Animator", "controller": "curtain"}, {"class": "AnimEvents"}]}]}]},
        {"name": "EventSystem", "components": [{"class": "EventSystem"}]}]})");
}

nlohmann::json BareCurtain() {
    return nlohmann::json::parse(R"({"states": {"Departing": {"duration": 0.1}}})");
}

// The expected rows also fix where the less obvious names lead: ChangeCurrentHeadWear writes the
// pompoms and ChangeCurrentBag writes the socks.
TEST(ItemRelays, EachWritesItsArgumentIntoOneFieldAndNothingElse) {
    struct Case {
        const char* op;
        Value arg;
        Worn expected;  // starting from all zero and the dress worn
    } cases[] = {
        {"ChangeCurrentHair", Value(5), {5, 0, 0, 0, 0, 0, 0, true}},
        {"ChangeCurrentHeadWear", Value(3), {0, 3, 0, 0, 0, 0, 0, true}},
        {"ChangeCurrentShirt", Value(7), {0, 0, 7, 0, 0, 0, 0, true}},
        {"ChangeCurrentPants", Value(4), {0, 0, 0, 4, 0, 0, 0, true}},
        {"ChangeCurrentDress", Value(9), {0, 0, 0, 0, 9, 0, 0, true}},
        {"ChangeCurrentBag", Value(2), {0, 0, 0, 0, 0, 2, 0, true}},
        {"ChangeCurrentShoes", Value(11), {0, 0, 0, 0, 0, 0, 11, true}},
        {"ChangeActiveDress", Value(false), {0, 0, 0, 0, 0, 0, 0, false}},
        // Numbers beyond any sprite list are recorded unchanged.
        {"ChangeCurrentHair", Value(1000), {1000, 0, 0, 0, 0, 0, 0, true}},
        {"ChangeCurrentShoes", Value(-1), {0, 0, 0, 0, 0, 0, -1, true}},
    };
    testing::TestWorld world{
        {.scenes = {{"First", BareMenuScene()}}, .animators = {{"curtain", BareCurtain()}}}};
    world.Load("First");
    for (auto& c : cases) {
        // Puts the globals back to all zero with the dress worn. Without it the hair 5 of the
        // first case would still be there in the second, whose row expects 0.
        world.registry.ResetStatics();
        // MenuManager has a static of the same name as the one in GlobalVariables. It is read
        // after the reset, so that the check below sees only what the relay did, as with shoes 11.
        const int shoesOfMenuManager = MenuManager::currentShoes;
        CallOperation(world.registry, testing::Menus(world), c.op, c.arg);
        EXPECT_EQ(Current(), c.expected) << c.op;
        EXPECT_EQ(MenuManager::currentShoes, shoesOfMenuManager) << c.op;
    }
}

// The look is held in statics, not in scene objects, so it stays when the first scene's
// MenuManager gives way to the second's.
TEST(ItemRelays, TheLookOutlivesTheSceneChange) {
    testing::TestWorld world{{.scenes = {{"First", BareMenuScene()}, {"Second", BareMenuScene()}},
                              .animators = {{"curtain", BareCurtain()}}}};
    world.Load("First");
    world.Frames(2);
    auto& menus = testing::Menus(world);
    menus.ChangeCurrentHair(4);
    menus.ChangeCurrentBag(6);
    menus.ChangeActiveDress(false);
    menus.LoadScene("Second");
    // Gives the requested load time to take effect; the assertion after it makes sure that the
    // look is read in the new scene.
    world.Frames(3);
    ASSERT_EQ(world.engine().CurrentSceneName(), "Second");
    // The 6 given to ChangeCurrentBag appears in the socks place, and the items never touched stay
    // 0.
    EXPECT_EQ(Current(), (Worn{4, 0, 0, 0, 0, 6, 0, false}));
}

TEST(SoundRelays, EachPlaysItsSource) {
    testing::TestWorld world;
    // Goes through the launch because the sound manager comes from the intro; loading "Main"
    // directly would leave Instance() null.
    testing::LaunchToMain(world);
    SoundManager* sound = SoundManager::Instance(world.engine());
    ASSERT_NE(sound, nullptr);
    struct Case {
        const char* op;
        // A pointer to member lets each row name its source, which is then looked up on the one
        // live SoundManager.
        Handle<AudioSource> SoundManager::*source;
    } cases[] = {
        {"PlayButtonClick", &SoundManager::buttonClick},
        {"PlayCategorySelection", &SoundManager::categorySelection},
        {"PlayChangeCloath", &SoundManager::changeCloath},
    };
    for (auto& c : cases) {
        // Compares with the count just before the call, so sounds played during the launch do not
        // matter.
        long long before = (sound->*c.source)->playCount();
        CallOperation(world.registry, testing::Menus(world), c.op, Value());
        EXPECT_EQ((sound->*c.source)->playCount(), before + 1) << c.op;
    }
}

TEST(SoundRelays, WithoutASoundManagerTheyDoNothing) {
    testing::TestWorld world;
    world.Load("Main");  // started directly: the sound manager of the intro is missing
    world.Frames(2);
    testing::Menus(world).PlayButtonClick();
    // One more frame, so that a failure in work the call left for later would also reach the log.
    world.Frames(1);
    for (auto& l : world.logLines()) EXPECT_EQ(l.find("Failure"), std::string::npos) << l;
}

}  // namespace
}  // namespace velmora
