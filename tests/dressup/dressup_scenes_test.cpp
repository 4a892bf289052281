// The shipped dress-up scenes against the wardrobe's lists (content/wardrobe.json), and a player's way
// through them: browse the girls, pick one, dress her in every category, see the look in "BoySelection".
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "core/global_variables.h"
#include "dressup/character_set_up.h"
#include "dressup/dress_up_logic.h"
#include "dressup/girl_selection.h"
#include "dressup/scroll_rect_snap_controller.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "rewards/item_lock.h"
#include "shell/menu_manager.h"
#include "shell/shell_world.h"
#include "support/driver_run.h"
#include "support/test_world.h"

namespace velmora {
namespace {

using nlohmann::json;
using G = GlobalVariables;

// Parses the file anew on each call, so a test owns its copy. A missing or malformed file makes
// the parse throw, and the test fails there instead of passing over empty lists.
json GeneratedWardrobe() {
    std::ifstream in(std::string(VELMORA_CONTENT_DIR) + "/wardrobe.json");
    return json::parse(in);
}

// Returns a reference into the caller's JSON, so the parsed wardrobe must outlive the result; the
// tests keep it in a local. An unknown name throws, because indexing on without a match would only
// give a confusing failure later.
const json& CategoryNamed(const json& w, const std::string& name) {
    for (auto& c : w["categories"])
        if (c["category"] == name) return c;
    throw std::runtime_error("no category " + name);
}

// A null entry becomes an empty name rather than being skipped, so the positions still line up
// with the wardrobe's numbers and a hole shows up as a mismatch at its own index.
std::vector<std::string> SpriteNames(const std::vector<const SpriteAsset*>& list) {
    std::vector<std::string> out;
    for (auto* s : list) out.push_back(s ? s->name : "");
    return out;
}

// Throws if the value is not an array of strings, so a wrongly shaped list cannot pass as an empty
// one.
std::vector<std::string> Strings(const json& j) {
    return j.get<std::vector<std::string>>();
}

// What one item button does: the wardrobe operations with their sprites, the relays with their numbers.
struct ItemCalls {
    // Keyed by operation, so if a button made the same call twice only the last sprite would be
    // kept.
    std::map<std::string, std::string> changes;  // DressUpLogic operation -> sprite
    // Calls without a useful argument are kept too; for those the tests only ask whether the key
    // is there.
    std::map<std::string, Value> relays;         // MenuManager operation -> argument
};

// Flattens a button's bound calls into maps so that they can be compared without regard to their
// order. Calls to classes other than the two named here are dropped, which is why a lock's own Tap
// is checked separately on the button.
ItemCalls Read(const Button& b) {
    ItemCalls out;
    // A locked item's button goes to its ItemLock, which makes the item's calls once it is unlocked.
    const ItemLock* lock = b.gameObject().Get<ItemLock>();
    for (const BoundCall& c : lock ? lock->dress : b.onClick) {
        if (c.className == "DressUpLogic") out.changes[c.operation] = c.arg.AsSprite()->name;
        if (c.className == "MenuManager") out.relays[c.operation] = c.arg;
    }
    return out;
}

// Walks depth first, a parent before its children, and appends to the list without clearing it. It
// does not look at whether an object is active, so items on closed panels are meant to be gathered
// as well. The pointers belong to the scene and last only while it is loaded.
void Collect(GameObject& o, std::vector<Button*>& out) {
    if (auto* b = o.Get<Button>()) out.push_back(b);
    for (auto& c : o.children()) Collect(*c, out);
}

// One item number indexes the icons and every sprite list of its category, so the lists must have
// equal lengths: headWear item 5 is icon 5, PamPamLeft 5 and PamPamRight 5. The minimums are
// floors, so adding items needs no change here.
TEST(WardrobeLists, AreLongEnoughAndLineUp) {
    json w = GeneratedWardrobe();
    struct Case {
        const char* category;
        std::vector<const char*> lists;
        size_t minimum;
    };
    for (const Case& k :
         {Case{"hair", {"frontHair", "backHair"}, 12}, Case{"dress", {"dress"}, 8},
          Case{"shirt", {"shirt"}, 6}, Case{"pants", {"pants"}, 8},
          Case{"headWear", {"PamPamLeft", "PamPamRight"}, 16}, Case{"bag", {"sockLeft", "sockRight"}, 16},
          Case{"shoes", {"shoeLeft", "shoeRight"}, 16}}) {
        SCOPED_TRACE(k.category);
        const json& c = CategoryNamed(w, k.category);
        for (const char* l : k.lists) {
            EXPECT_GE(c[l].size(), k.minimum) << l;
            EXPECT_EQ(c[l].size(), c["icons"].size()) << l;
        }
    }
    // The girls' starting numbers are the ones GirlSelection gives them.
    ASSERT_EQ(w["girls"].size(), 6u);
    // The numbers live in two places, the JSON and a table in the code. A change to either must be
    // made in both, or a girl would start with another girl's hair or shirt.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(w["girls"][i]["hair"], GirlSelection::kStartingLook[i].hair) << i;
        EXPECT_EQ(w["girls"][i]["shirt"], GirlSelection::kStartingLook[i].shirt) << i;
    }
}

// Category -> (relay, the wardrobe operations and the lists they take their sprites from, outfit flag).
struct CategoryWiring {
    // The category names do not always match their lists: "headWear" holds the PamPam lists and
    // "bag" the sock lists.
    const char* category;
    // The scene test finds a button's row by this name, so no two rows may share a relay.
    const char* relay;
    std::vector<std::pair<const char*, const char*>> changes;
    // Dress items must switch the outfit flag on, shirts and pants must switch it off. Hair,
    // headWear, bag and shoes go with either outfit, so they must leave the flag alone.
    int dress;  // ChangeActiveDress argument: 1 true, 0 false, -1 not called
};
const CategoryWiring kWiring[] = {
    {"hair", "ChangeCurrentHair", {{"ChangeFrontHair", "frontHair"}, {"ChangeBackHair", "backHair"}}, -1},
    {"dress", "ChangeCurrentDress", {{"ChangeDress", "dress"}}, 1},
    {"shirt", "ChangeCurrentShirt", {{"ChangeShirt", "shirt"}}, 0},
    {"pants", "ChangeCurrentPants", {{"ChangePants", "pants"}}, 0},
    {"headWear",
     "ChangeCurrentHeadWear",
     {{"ChangePamPamLeft", "PamPamLeft"}, {"ChangePamPamRight", "PamPamRight"}},
     -1},
    {"bag", "ChangeCurrentBag", {{"ChangeSockLeft", "sockLeft"}, {"ChangeSockRight", "sockRight"}}, -1},
    {"shoes", "ChangeCurrentShoes", {{"ChangeLeftShoe", "shoeLeft"}, {"ChangeRightShoe", "shoeRight"}}, -1},
};

// Ties three things together for each button: the number it records, the sprites it puts on and
// the icon it shows must all come from the same index. If they drifted apart, the wardrobe would
// show one item and the later scenes, which dress her by number, another.
TEST(DressUpScene, EveryItemButtonRecordsTheNumberOfTheSpriteItPutsOn) {
    json w = GeneratedWardrobe();
    testing::TestWorld world;
    world.Load("DressUp");
    auto& logic = *world.At("Canvas/Wardrobe").Get<DressUpLogic>();
    std::vector<Button*> buttons;
    Collect(world.At("Canvas/Wardrobe/Panels"), buttons);
    // Item numbers met so far, by category. Inserting rejects a duplicate, and the size check
    // after the loop then proves that no item is left without a button.
    std::map<std::string, std::set<int>> seen;
    for (Button* b : buttons) {
        ItemCalls calls = Read(*b);
        ASSERT_TRUE(calls.relays.count("PlayChangeCloath")) << b->gameObject().Path();
        const CategoryWiring* wiring = nullptr;
        // The loop runs on after a match, so the last matching row would win. A button that calls
        // none of the known relays leaves the pointer null and stops the test.
        for (auto& k : kWiring)
            if (calls.relays.count(k.relay)) wiring = &k;
        ASSERT_NE(wiring, nullptr) << b->gameObject().Path();
        SCOPED_TRACE(b->gameObject().Path());
        const int item = calls.relays[wiring->relay].AsInt();
        EXPECT_TRUE(seen[wiring->category].insert(item).second) << "item " << item << " twice";
        const json& c = CategoryNamed(w, wiring->category);
        // Exactly the wardrobe's locked items are locked, at their prices, and their click goes to the lock.
        const ItemLock* lock = b->gameObject().Get<ItemLock>();
        // Maps an icon name to its price. A category without the key counts as having nothing
        // locked, so any lock found there fails the comparison below.
        const json locked = c.value("locked", json::object());
        const std::string icon = c["icons"][item];
        ASSERT_EQ(lock != nullptr, locked.contains(icon));
        if (lock) {
            EXPECT_EQ(lock->price, locked[icon].get<int>());
            EXPECT_EQ(lock->number, item);
            // The tap must be the button's only call. The calls that dress her sit in the lock's
            // own list, and one left on the button would run whether or not the item was unlocked.
            ASSERT_EQ(b->onClick.size(), 1u);
            EXPECT_EQ(b->onClick[0].className + "." + b->onClick[0].operation, "ItemLock.Tap");
        }
        // The sizes are compared first to catch an extra operation. A missing one is caught by the
        // loop, where looking it up yields an empty sprite name that matches no item.
        ASSERT_EQ(calls.changes.size(), wiring->changes.size());
        for (auto [op, list] : wiring->changes) EXPECT_EQ(calls.changes[op], c[list][item]) << op;
        if (wiring->dress < 0) {
            EXPECT_FALSE(calls.relays.count("ChangeActiveDress"));
        } else {
            ASSERT_TRUE(calls.relays.count("ChangeActiveDress"));
            EXPECT_EQ(calls.relays["ChangeActiveDress"].AsBool(), wiring->dress == 1);
        }
        // The icon shows the item.
        EXPECT_EQ(b->gameObject().Find("Icon")->Get<Image>()->sprite->name, c["icons"][item]);
    }
    // Duplicates were refused above, so equal counts mean one button for each icon, locked items
    // included.
    for (auto& k : kWiring)
        EXPECT_EQ(seen[k.category].size(), CategoryNamed(w, k.category)["icons"].size()) << k.category;

    // The panels slide, the tabs open them and play the category sound, every slot but the hair animates.
    std::vector<Handle<Animator>*> panels = {&logic.categoryDressAnimator, &logic.categoryPantsAnimator,
                                             &logic.categoryShirtAnimator, &logic.categoryHeadWearAnimator,
                                             &logic.categoryBagAnimator,   &logic.categoryHairAnimator,
                                             &logic.categoryShoesAnimator};
    // The state names are compared as exact strings, so "Arive" has to keep this spelling in the
    // scene's animators and here alike.
    for (auto* p : panels) {
        ASSERT_TRUE(*p);
        EXPECT_TRUE((*p)->HasState("Arive") && (*p)->HasState("Depart")) << (*p)->gameObject().Path();
    }
    const std::pair<const char*, const char*> tabs[] = {
        {"TabHair", "ShowHairs"},  {"TabDress", "ShowDresses"},      {"TabShirt", "ShowShirts"},
        {"TabPants", "ShowPants"}, {"TabHeadWear", "ShowHeadWears"}, {"TabBag", "ShowBags"},
        {"TabShoes", "ShowShoes"}};
    // Only the operation names are gathered, so a tab may make further calls, in whatever order,
    // without failing here.
    for (auto [tab, show] : tabs) {
        std::set<std::string> ops;
        for (auto& c : world.At(std::string("Canvas/Wardrobe/Tabs/") + tab).Get<Button>()->onClick)
            ops.insert(c.operation);
        EXPECT_TRUE(ops.count(show) && ops.count("PlayCategorySelection")) << tab;
    }
    const CharacterStruct& ch = logic.Character;
    for (const Handle<Image>* s : {&ch.dress, &ch.pants, &ch.shirt, &ch.PamPamLeft, &ch.PamPamRight,
                                   &ch.sockLeft, &ch.sockRight, &ch.shoeLeft, &ch.shoeRight}) {
        auto* a = (*s)->gameObject().Get<Animator>();
        ASSERT_NE(a, nullptr) << (*s)->gameObject().Path();
        EXPECT_TRUE(a->HasState("ChangeItem"));
    }
    // The wardrobe's girl starts in shirt and pants, as GirlSelection leaves her.
    EXPECT_FALSE(ch.dress->enabled());
    EXPECT_TRUE(ch.shirt->enabled() && ch.pants->enabled());
}

// The scene holds each girl's look as sprites, while the globals record it as numbers. Both must
// name the same item, or a girl left unchanged in the wardrobe would arrive in the next scene with
// different hair or another shirt.
TEST(DressUpScene, EachGirlsOwnShirtAndHairAreTheItemsOfHerNumbers) {
    json w = GeneratedWardrobe();
    testing::TestWorld world;
    world.Load("DressUp");
    auto& girls = world.At("Canvas/Girl").Get<GirlSelection>()->Character;
    ASSERT_EQ(girls.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        int hair = w["girls"][i]["hair"], shirt = w["girls"][i]["shirt"];
        EXPECT_EQ(girls[i].shirt->name, CategoryNamed(w, "shirt")["shirt"][shirt]);
        EXPECT_EQ(girls[i].frontHair->name, CategoryNamed(w, "hair")["frontHair"][hair]);
        EXPECT_EQ(girls[i].backHair->name, CategoryNamed(w, "hair")["backHair"][hair]);
    }
}

// Whole lists are compared in order, not just their sizes, because a recorded number is only
// meaningful if it picks the same item in both scenes.
TEST(BoySelectionScene, DressesTheGirlFromTheWardrobesLists) {
    json w = GeneratedWardrobe();
    testing::TestWorld world;
    world.Load("BoySelection");
    auto& s = *world.At("Canvas/Girl").Get<CharacterSetUp>();
    EXPECT_EQ(SpriteNames(s.FrontHear), Strings(CategoryNamed(w, "hair")["frontHair"]));
    EXPECT_EQ(SpriteNames(s.BackHear), Strings(CategoryNamed(w, "hair")["backHair"]));
    EXPECT_EQ(SpriteNames(s.Dress), Strings(CategoryNamed(w, "dress")["dress"]));
    EXPECT_EQ(SpriteNames(s.Shirt), Strings(CategoryNamed(w, "shirt")["shirt"]));
    EXPECT_EQ(SpriteNames(s.Pants), Strings(CategoryNamed(w, "pants")["pants"]));
    // A single list serves both hands here, filled from the left sprites; the journey test below
    // accordingly expects the left pompom in the right slot too.
    EXPECT_EQ(SpriteNames(s.PamPams), Strings(CategoryNamed(w, "headWear")["PamPamLeft"]));
    EXPECT_EQ(SpriteNames(s.LeftSock), Strings(CategoryNamed(w, "bag")["sockLeft"]));
    EXPECT_EQ(SpriteNames(s.RightSock), Strings(CategoryNamed(w, "bag")["sockRight"]));
    EXPECT_EQ(SpriteNames(s.LeftShoe), Strings(CategoryNamed(w, "shoes")["shoeLeft"]));
    EXPECT_EQ(SpriteNames(s.RightShoe), Strings(CategoryNamed(w, "shoes")["shoeRight"]));
}

// The order of the row is the girls' numbering: position, object name, shade image and the
// button's argument must all carry the same index, since that argument is what gets recorded as
// the selected girl.
TEST(GirlSelectionScene, SixGirlsEachWithHerSelectButton) {
    testing::TestWorld world;
    world.Load("GirlSelection");
    auto& snap = *world.At("Canvas/CharacterScroll/Content").Get<ScrollRectSnapController>();
    ASSERT_EQ(snap.listOfCharacters.size(), 6u);
    ASSERT_EQ(snap.shadeImages.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        GameObject& girl = *snap.listOfCharacters[i];
        EXPECT_EQ(girl.name(), "Girl" + std::to_string(i));
        EXPECT_EQ(&snap.shadeImages[i]->gameObject(), &girl);
        std::vector<Button*> buttons;
        Collect(girl, buttons);
        ASSERT_EQ(buttons.size(), 1u);
        ASSERT_EQ(buttons[0]->onClick.size(), 1u);
        EXPECT_EQ(buttons[0]->onClick[0].operation, "SelectCharacter");
        EXPECT_EQ(buttons[0]->onClick[0].arg.AsInt(), i);
    }
    EXPECT_TRUE(snap.backwardButton && snap.forwardButton);
    EXPECT_NE(world.engine().FindAny("Canvas/PopUpBack"), nullptr);
}

using testing::CentreOf;
using testing::RunUntilScene;
using testing::Tap;

// Press, evenly spaced moves and release each get a frame of their own, so the scroll sees a
// movement with a speed. With dx -420 over 6 frames the finger travels 70 units a frame. The
// centre is read once before the press, because the content may move along with the finger.
void Drag(testing::TestWorld& world, const std::string& path, float dx, int frames) {
    Vec2 c = CentreOf(world, path);
    world.engine().Step(1.f / 60, {{PointerEvent::Type::Down, 0, c}});
    for (int i = 1; i <= frames; ++i)
        world.engine().Step(1.f / 60, {{PointerEvent::Type::Move, 0, {c.x + dx * i / frames, c.y}}});
    world.engine().Step(1.f / 60, {{PointerEvent::Type::Up, 0, {c.x + dx, c.y}}});
}

// Reads the sprite whether or not the slot is visible, so callers that care must check the enabled
// or active state themselves. The slot must have a sprite set.
std::string SpriteAt(testing::TestWorld& world, const std::string& path) {
    return world.At(path).Get<Image>()->sprite->name;
}

// The dimmed neighbours peek in at the sides with their SELECT buttons in reach of a finger: only the centred
// girl's button picks her.
TEST(GirlCarousel, OnlyTheCentredGirlsSelectButtonTakesPresses) {
    testing::TestWorld world;
    world.Load("GirlSelection");
    world.Seconds(2);
    auto* snap = world.At("Canvas/CharacterScroll/Content").Get<ScrollRectSnapController>();
    ASSERT_EQ(snap->currentCharacter, 0);
    // The curtain counts as well as the scene name, so a pick shows within a few frames, before
    // the scene has changed. A missing curtain also counts as leaving, so a wrong path fails the
    // test instead of hiding a pick.
    auto leaving = [&] {
        GameObject* curtain = world.engine().FindAny("Canvas/LoadingMenu");
        return world.engine().CurrentSceneName() != "GirlSelection" || !curtain || curtain->activeSelf();
    };
    const std::string girls = "Canvas/CharacterScroll/Content/Girl";
    // Starting from 0 lets the later check notice a press that picked girl 2. A press that picked
    // girl 0 would leave the same value, and there it is leaving() that tells.
    G::selectedCharacterIndex = 0;

    Tap(world, girls + "1/SelectButton");  // the neighbour on the right
    world.Frames(2);
    ASSERT_FALSE(leaving());
    EXPECT_EQ(snap->currentCharacter, 0);

    Tap(world, "Canvas/ForwardButton");
    world.Seconds(1.5f);
    ASSERT_EQ(snap->currentCharacter, 1);
    Tap(world, girls + "0/SelectButton");  // now the neighbour on the left
    Tap(world, girls + "2/SelectButton");  // and on the right
    world.Frames(2);
    ASSERT_FALSE(leaving());
    EXPECT_EQ(G::selectedCharacterIndex, 0);

    // The button that was refused while its girl stood at the side must work now that she is
    // centred.
    Tap(world, girls + "1/SelectButton");
    ASSERT_TRUE(RunUntilScene(world, "DressUp"));
    EXPECT_EQ(G::selectedCharacterIndex, 1);
}

TEST(DressUpJourney, TheLookPickedInTheWardrobeReachesBoySelection) {
    testing::TestWorld world;
    world.Load("GirlSelection");
    world.Seconds(2);  // the curtain opens, the row settles on the first girl
    auto* snap = world.At("Canvas/CharacterScroll/Content").Get<ScrollRectSnapController>();
    ASSERT_EQ(snap->currentCharacter, 0);
    // A fling to the left moves on by at least a girl; the step buttons move one at a time.
    Drag(world, "Canvas/CharacterScroll/Content/Girl0", -420, 6);
    world.Seconds(3);
    // How far a fling carries is not fixed, so the landing place is remembered and the step back
    // is judged relative to it.
    const int flungTo = snap->currentCharacter;
    EXPECT_GE(flungTo, 1);
    EXPECT_FALSE(snap->isLerping());
    Tap(world, "Canvas/BackwardButton");
    world.Seconds(1.5f);
    EXPECT_EQ(snap->currentCharacter, flungTo - 1);
    // The fling has to land on girl 1, 2 or 3 for this to end on girl 2: from 1 the step back
    // gives 0 and two taps follow, from 3 it gives 2 and none is needed.
    while (snap->currentCharacter < 2) {
        Tap(world, "Canvas/ForwardButton");
        world.Seconds(1);
    }
    ASSERT_EQ(snap->currentCharacter, 2);
    G::currentPants = 5;  // left over from an earlier round
    Tap(world, "Canvas/CharacterScroll/Content/Girl2/SelectButton");
    ASSERT_TRUE(RunUntilScene(world, "DressUp"));
    world.Seconds(1.5f);
    EXPECT_EQ(G::selectedCharacterIndex, 2);
    // Hair 6 and shirt 5 are girl 2's starting numbers, and the stale pants number 5 must have
    // been replaced by 0.
    EXPECT_EQ(G::currentHair, 6);
    EXPECT_EQ(G::currentShirt, 5);
    EXPECT_EQ(G::currentPants, 0);
    EXPECT_FALSE(G::DressActive);
    EXPECT_EQ(SpriteAt(world, "Canvas/Girl/Body"), "girls/body_2");
    EXPECT_EQ(SpriteAt(world, "Canvas/Girl/FrontHair"), "items/hair_front_06");

    // One item from every category, tapped as a player would.
    const std::string panels = "Canvas/Wardrobe/Panels/";
    // No tab is tapped first, so this also checks that the dress panel is the one open on arrival.
    Tap(world, panels + "CategoryDress/Scroll/Items/Column01/Item03");
    world.Seconds(0.5f);
    EXPECT_TRUE(world.At("Canvas/Girl/Dress").Get<Image>()->enabled());
    struct Pick {
        const char* tab;
        const char* item;
    };
    // The order matters: the shirt and pants turn the dress off, and the dress comes last to turn
    // it on again, replacing item 3 with item 1. In these paths the column is the item number
    // halved and rounded down, so item 5 is in Column02 and item 7 in Column03.
    for (Pick p : {Pick{"TabHair", "CategoryHair/Scroll/Items/Column01/Item02"},
                   Pick{"TabHeadWear", "CategoryHeadWear/Scroll/Items/Column02/Item05"},
                   Pick{"TabBag", "CategoryBag/Scroll/Items/Column00/Item01"},
                   Pick{"TabShoes", "CategoryShoes/Scroll/Items/Column03/Item07"},
                   Pick{"TabShirt", "CategoryShirt/Scroll/Items/Column01/Item03"},
                   Pick{"TabPants", "CategoryPants/Scroll/Items/Column02/Item04"},
                   Pick{"TabDress", "CategoryDress/Scroll/Items/Column00/Item01"}}) {
        SCOPED_TRACE(p.item);
        Tap(world, std::string("Canvas/Wardrobe/Tabs/") + p.tab);
        // The panel needs time to slide in; a tap straight after the tab could land before the
        // item is in place.
        world.Seconds(0.5f);
        Tap(world, panels + p.item);
        world.Seconds(0.4f);
    }
    EXPECT_EQ(G::currentHair, 2);
    EXPECT_EQ(G::currentPamPam, 5);
    EXPECT_EQ(G::currentSocks, 1);
    EXPECT_EQ(G::currentShoes, 7);
    EXPECT_EQ(G::currentShirt, 3);
    EXPECT_EQ(G::currentPants, 4);
    EXPECT_EQ(G::currentDress, 1);
    EXPECT_TRUE(G::DressActive);

    Tap(world, "Canvas/NextButton");
    ASSERT_TRUE(RunUntilScene(world, "BoySelection"));
    world.Seconds(1);
    // This scene hides a slot by deactivating its object, whereas the wardrobe switches the image
    // component off, hence the different checks.
    EXPECT_TRUE(world.At("Canvas/Girl/Dress").activeSelf());
    EXPECT_FALSE(world.At("Canvas/Girl/Shirt").activeSelf());
    EXPECT_FALSE(world.At("Canvas/Girl/Pants").activeSelf());
    // Shirt and pants are listed although they are hidden: the slots still get the sprites of the
    // recorded numbers, 3 and 4.
    const std::pair<const char*, const char*> shown[] = {
        {"Body", "girls/body_2"},
        {"FrontHair", "items/hair_front_02"},
        {"BackHair", "items/hair_back_02"},
        {"Dress", "items/dress_01"},
        {"Shirt", "items/shirt_03"},
        {"Pants", "items/pants_04"},
        {"PamPamLeft", "items/pompom_left_05"},
        {"PamPamRight", "items/pompom_left_05"},
        {"SockLeft", "items/sock_left_01"},
        {"SockRight", "items/sock_right_01"},
        {"ShoeLeft", "items/shoe_left_07"},
        {"ShoeRight", "items/shoe_right_07"},
    };
    for (auto [slot, sprite] : shown)
        EXPECT_EQ(SpriteAt(world, std::string("Canvas/Girl/") + slot), sprite) << slot;
    // rfind from position 0 matches only at the start of the line, so the word further along in a
    // message does no harm.
    for (auto& l : world.logLines()) EXPECT_EQ(l.rfind("Failure", 0), std::string::npos) << l;
}

// The back key's pop-up: stay, or leave for the main menu.
TEST(BackPopUp, NoClosesItAndYesLeavesForTheMainMenu) {
    for (const char* scene : {"GirlSelection", "DressUp", "BoySelection"}) {
        SCOPED_TRACE(scene);
        testing::TestWorld world;
        world.Load(scene);
        world.Seconds(1.5f);
        auto& menus = *world.At("Canvas").Get<MenuManager>();
        GameObject& popup = world.At("Canvas/PopUpBack");
        ASSERT_FALSE(popup.activeSelf());
        // The pop-up is opened by a direct call, not by a key press, so only its buttons are
        // tested here.
        menus.ShowPopUpMenu(&popup);
        // Set after the call, so the value is 2 whatever the call left there, and the 1 expected
        // below can only come from closing the pop-up.
        MenuManager::popupType = 2;
        world.Seconds(0.5f);
        Tap(world, "Canvas/PopUpBack/AnimationHolder/Body/ButtonNo");
        world.Seconds(1.5f);
        EXPECT_FALSE(popup.activeSelf());
        EXPECT_EQ(MenuManager::popupType, 1);
        menus.ShowPopUpMenu(&popup);
        world.Seconds(0.5f);
        Tap(world, "Canvas/PopUpBack/AnimationHolder/Body/ButtonYes");
        EXPECT_TRUE(RunUntilScene(world, "Main"));
    }
}

// The globals must be set before the scene loads, and no frames are stepped before the checks, so
// the look has to be complete once Load returns. The shirt number is left unset on purpose of the
// last check, which expects the girl's own.
TEST(DressUpJourney, BackInTheWardrobeTheGirlWearsWhatWasRecorded) {
    testing::TestWorld world;
    G::selectedCharacterIndex = 4;
    G::currentPants = 7;
    G::currentSocks = 9;
    G::currentShoes = 3;
    G::currentPamPam = 12;
    G::currentDress = 6;
    world.Load("DressUp");
    EXPECT_EQ(SpriteAt(world, "Canvas/Girl/Pants"), "items/pants_07");
    EXPECT_EQ(SpriteAt(world, "Canvas/Girl/SockRight"), "items/sock_right_09");
    EXPECT_EQ(SpriteAt(world, "Canvas/Girl/ShoeLeft"), "items/shoe_left_03");
    EXPECT_EQ(SpriteAt(world, "Canvas/Girl/PamPamRight"), "items/pompom_right_12");
    EXPECT_EQ(SpriteAt(world, "Canvas/Girl/Dress"), "items/dress_06");
    EXPECT_EQ(SpriteAt(world, "Canvas/Girl/Shirt"), "items/shirt_03");  // girl 4's own
    EXPECT_EQ(SpriteAt(world, "Canvas/Girl/Body"), "girls/body_4");
}

TEST(DressUpThroughTheDriver, AGirlPickedAndDressedArrivesInBoySelection) {
    testing::TempDir data;
    // Only the two statics and three dump commands print JSON, and the results are read below by
    // their position, so a command added among them shifts the indices. No dress is tapped, which
    // is why the shirt is expected to be active at the end.
    const std::string script =
        "wait 1.5\n"
        "tap Canvas/ForwardButton\n"
        "wait 1\n"
        "tap Canvas/CharacterScroll/Content/Girl1/SelectButton\n"
        "until-scene DressUp 5\n"
        "wait 1.5\n"
        "statics GlobalVariables\n"
        "tap Canvas/Wardrobe/Tabs/TabShoes\n"
        "wait 0.5\n"
        "tap Canvas/Wardrobe/Panels/CategoryShoes/Scroll/Items/Column02/Item04\n"
        "tap Canvas/Wardrobe/Tabs/TabShirt\n"
        "wait 0.5\n"
        "tap Canvas/Wardrobe/Panels/CategoryShirt/Scroll/Items/Column03/Item07\n"
        "wait 0.5\n"
        "tap Canvas/NextButton\n"
        "until-scene BoySelection 5\n"
        "wait 1\n"
        "statics GlobalVariables\n"
        "dump Canvas/Girl/Shirt Image\n"
        "dump Canvas/Girl/ShoeRight Image\n"
        "dump Canvas/Girl/FrontHair Image\n";
    auto run = testing::RunDriver(script, data.path(), {"--scene", "GirlSelection"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.json.size(), 5u) << run.out;
    const json& start = run.json[0]["statics"];
    EXPECT_EQ(start["selectedCharacterIndex"], 1);
    EXPECT_EQ(start["currentHair"], 11);
    EXPECT_EQ(start["currentShirt"], 2);
    EXPECT_EQ(start["DressActive"], false);
    const json& end = run.json[1]["statics"];
    EXPECT_EQ(end["currentShoes"], 4);
    EXPECT_EQ(end["currentShirt"], 7);
    // Gives an empty name when the dump has no Image component, so the comparison fails readably.
    auto sprite = [](const json& dump) {
        for (auto& c : dump["components"])
            if (c["class"] == "Image") return c["fields"]["sprite"].get<std::string>();
        return std::string();
    };
    EXPECT_EQ(sprite(run.json[2]), "items/shirt_07");
    EXPECT_EQ(run.json[2]["activeSelf"], true);
    EXPECT_EQ(sprite(run.json[3]), "items/shoe_right_04");
    // The hair was never tapped, so number 11 must have come through from girl 1's starting look.
    EXPECT_EQ(sprite(run.json[4]), "items/hair_front_11");
}

}  // namespace
}  // namespace velmora
