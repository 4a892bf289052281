// Colours of the wardrobe's items: a made colour keeps the picture's shading and leaves what is not the main
// colour alone, the chosen colours reach every later scene and the closet's file, undo and reset cover them,
// and "UnlockedColours" reads within its bounds.
#include "dressup/item_colours.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "contest/contest.h"
#include "contest/contest_theme.h"
#include "core/global_variables.h"
#include "dressup/dress_up_logic.h"
#include "dressup/look_closet_file.h"
#include "dressup/look_tools.h"
#include "dressup/owned_items.h"
#include "platform/content/recolour.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "rewards/item_lock.h"
#include "rewards/unlock_pop_up.h"
#include "support/test_world.h"

namespace velmora {
namespace {

using testing::TestWorld;
using G = GlobalVariables;
using nlohmann::json;

// Packs alpha above a 24-bit colour. The two are joined with a plain OR, so rgb must leave its top
// byte empty; alpha need not be full, as 90 with mint gives 0x5A8FE0C0.
uint32_t OpaqueOr(uint32_t a, uint32_t rgb) {
    return a << 24 | rgb;
}

TEST(Recolour, TheMainColourAndItsShadesMoveTheRestStays) {
    // A mint dress: mostly mint, a darker mint fold, white dots, a dark outline, a soft edge.
    const uint32_t mint = 0x8fe0c0, fold = 0x6fb89c, white = 0xffffff, outline = 0x2a2a2a;
    // The pixels lie in runs that the checks below address by index: 0 to 59 mint, 60 to 74 fold,
    // 75 to 84 white, 85 to 94 outline and 95 the soft edge. Changing a count moves every index
    // after it.
    std::vector<uint32_t> px;
    for (int i = 0; i < 60; ++i) px.push_back(OpaqueOr(255, mint));
    for (int i = 0; i < 15; ++i) px.push_back(OpaqueOr(255, fold));
    for (int i = 0; i < 10; ++i) px.push_back(OpaqueOr(255, white));
    for (int i = 0; i < 10; ++i) px.push_back(OpaqueOr(255, outline));
    px.push_back(OpaqueOr(90, mint));
    // The mask keeps the upper four bits of each channel, so the found colour may differ a little
    // from mint: 0x8f passes as anything from 0x80 to 0x8f. It also drops whatever stands in the
    // alpha byte.
    EXPECT_EQ(MainColour(px.data(), px.size()) & 0xF0F0F0, mint & 0xF0F0F0);
    const uint32_t rose = 0xf49ac1;
    // The buffer is repainted in place, so the main colour has to be read before this call;
    // afterwards the mint is gone.
    RecolourArgb(px.data(), px.size(), rose);
    // Returns a signed int on purpose: the difference of two unsigned channels would wrap round
    // instead of going below zero.
    auto channel = [](uint32_t p, int shift) { return static_cast<int>((p >> shift) & 255); };
    // Lets each channel miss by up to 3 for rounding and ignores alpha, which is why the
    // half-transparent edge pixel can be held against plain rose further down.
    auto near = [&](uint32_t got, uint32_t want) {
        for (int s : {16, 8, 0})
            if (std::abs(channel(got, s) - channel(want, s)) > 3) return false;
        return true;
    };
    EXPECT_TRUE(near(px[0], rose)) << std::hex << px[0];
    // The fold is still darker than the cloth, and now rose too (red above green).
    EXPECT_LT(channel(px[60], 16) + channel(px[60], 8) + channel(px[60], 0),
              channel(px[0], 16) + channel(px[0], 8) + channel(px[0], 0));
    // In the mint fold green (0xb8) stood above red (0x6f). Red above green therefore shows that
    // the hue moved, and not merely the brightness.
    EXPECT_GT(channel(px[60], 16), channel(px[60], 8));
    EXPECT_EQ(px[75], OpaqueOr(255, white)) << "white dots stay white";
    EXPECT_EQ(px[85], OpaqueOr(255, outline)) << "outlines stay dark";
    EXPECT_EQ(px[95] >> 24, 90u) << "the edge keeps its alpha";
    EXPECT_TRUE(near(px[95], rose));
}

// InColour hands out pointers, and the same colour must give the same pointer again. Comparing
// addresses shows both that a variant is made once and that it is separate from the sprite it came
// from.
TEST(SpriteColours, AColourIsMadeOnceAndIsASpriteOfItsOwn) {
    SpriteAsset own{"items/dress_03", "items_1.vpk", 0, 0, 10, 10, 64, 64};
    const SpriteAsset* rose = own.InColour(0xFFF49AC1);
    EXPECT_NE(rose, &own);
    EXPECT_EQ(rose, own.InColour(0xFFF49AC1));
    EXPECT_EQ(rose->recolour, 0xFFF49AC1u);
    EXPECT_EQ(rose->name, own.name);
    // A variant leads back to the sprite it was made from, so asking for colour 0 undoes a
    // recolouring whichever of the two is asked.
    EXPECT_EQ(rose->InColour(0), &own) << "its own colour is the sprite itself";
    EXPECT_EQ(own.InColour(0x00F49AC1), &own) << "no alpha, no colour";
    // Having a colour is decided by alpha and not by the value of red, green and blue. Asked of
    // the rose variant, the black one carries black alone, not a mix with rose.
    EXPECT_EQ(rose->InColour(0xFF000000)->recolour, 0xFF000000u) << "black is a colour";
}

TEST(OwnedColours, EntriesReadWithinTheirBounds) {
    struct Case {
        const char* text;
        bool reads;
    };
    // Both numbers count from 0 and each kind has its own ends: dress 11 in colour 6 reads, but
    // item 12 or colour 7 does not, and a pompom stops at colour 3. Leading zeros are accepted,
    // while a sign, a capital letter, a missing part or a fourth part refuses the entry.
    const Case cases[] = {
        {"dress:3:4", true},   {"dress:11:6", true},   {"dress:12:1", false}, {"dress:3:7", false},
        {"pompom:18:3", true}, {"pompom:2:4", false},  {"hair:0:0", true},    {"prince:1:1", false},
        {"dress:3", false},    {"dress:3:", false},    {"dress::2", false},   {"dress:3:x", false},
        {"dress:3:-1", false}, {"dress:03:004", true}, {"shoes:17:6", true},  {"socks:2:99999999999", false},
        {"Dress:3:4", false},  {"dress:3:4:1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OwnedItems::ParseColourEntry(c.text).has_value(), c.reads) << c.text;
    std::vector<std::string> dropped;
    // Of the five parts, the empty one and hair colour 9 are reported as dropped. The second
    // "dress:3:4" is a repeat: it is folded into the first and not reported, which leaves two
    // colours.
    const auto list = OwnedItems::ParseColourList("dress:3:4,,dress:3:4,hair:2:9,socks:1:2", &dropped);
    EXPECT_EQ(OwnedItems::FormatColours(list.colours), "dress:3:4,socks:1:2");
    EXPECT_EQ(dropped, (std::vector<std::string>{"", "hair:2:9"}));
    EXPECT_TRUE(list.Has({"socks", 1, 2}));
    EXPECT_FALSE(list.Has({"socks", 1, 3}));
}

TEST(OwnedColours, EveryItemComesWithTwoAndTheStoreAddsTheRest) {
    TestWorld world;
    world.Load("DressUp");
    Engine& e = world.engine();
    // Nothing has been stored yet, so colours 0 and 1 come from the rule that each item starts
    // with two. From colour 2 on, the stored list decides.
    EXPECT_TRUE(OwnedItems::HasColour(e, {"dress", 10, 0}));
    EXPECT_TRUE(OwnedItems::HasColour(e, {"dress", 10, 1}));
    EXPECT_FALSE(OwnedItems::HasColour(e, {"dress", 10, 2}));
    EXPECT_FALSE(OwnedItems::HasColour(e, {"dress", 10, 7})) << "no such colour";
    // The list is written straight to the store after the scene has loaded, and the next question
    // must already see it. The unreadable part costs only itself; the entry before it still
    // counts.
    world.prefs->SetString(OwnedItems::kColourKey, "dress:10:2,bad");
    EXPECT_TRUE(OwnedItems::HasColour(e, {"dress", 10, 2}));
    // A stored colour belongs to one item: dress 10 having colour 2 says nothing about dress 9.
    EXPECT_FALSE(OwnedItems::HasColour(e, {"dress", 9, 2}));
    EXPECT_TRUE(world.LogHas("Dropped the entry \"bad\" of \"UnlockedColours\": not a colour of this game"));
    // A number where text is expected reads as an empty list, so the colour owned a moment ago is
    // gone and nothing fails.
    world.prefs->SetInt(OwnedItems::kColourKey, 5);
    EXPECT_FALSE(OwnedItems::HasColour(e, {"dress", 10, 2}));
}

// The palettes the scenes carry are as long as the parser's bounds, in every scene that paints a figure.
TEST(OwnedColours, TheBoundsAreThePalettesOfTheScenes) {
    for (const char* scene : {"DressUp", "BoySelection", "Contest"}) {
        TestWorld world;
        world.Load(scene);
        const std::string figure = std::string(scene) == "DressUp"        ? "Canvas/Girl"
                                   : std::string(scene) == "BoySelection" ? "Canvas/Girl"
                                                                          : "Stage/PrincessHolder/Figure1";
        const LookColours& colours = *world.At(figure).Get<LookColours>();
        // The category index runs through the scene's palettes and the parser's table together, so
        // both must keep the same order of categories. A palette lengthened in one scene alone
        // fails here.
        for (int c = 0; c < LookColours::kCategories; ++c)
            EXPECT_EQ(colours.ColourCount(c), OwnedItems::kColourCounts[c]) << scene << " category " << c;
    }
}

// Puts on a dress as the wardrobe would. SetColour is given only a colour index, so the dress
// panel is opened and the dress set before it is called. The frame at the end lets the change be
// noticed; the undo tests count on each call being one step when the look really differs.
void WearDressInColour(TestWorld& world, int dress, int colour) {
    DressUpLogic& wardrobe = *world.At("Canvas/Wardrobe").Get<DressUpLogic>();
    wardrobe.ShowDresses();
    G::currentDress = dress;
    G::DressActive = true;
    world.At("Canvas/Wardrobe/Colours").Get<ItemColours>()->SetColour(colour);
    world.Frames(1);
}

TEST(ItemColours, TheChosenColourReachesYourLookThePodiumAndTheNextItemWearsItsOwn) {
    TestWorld world;
    world.Load("DressUp");
    world.Frames(2);
    WearDressInColour(world, 3, 1);
    // Category 1 is the dress, and colour 1 is one of the two that come with every item, so no
    // purchase is needed to wear it.
    const Color rose = world.At("Canvas/Girl").Get<LookColours>()->Recolour(1, 1);
    // An alpha of 0 means the item's own colour. Without this guard the comparisons with rose
    // below would also hold for pictures that were never recoloured.
    ASSERT_GT(rose.a, 0);
    EXPECT_EQ(ItemColours::dressColour, 1);
    EXPECT_EQ(world.At("Canvas/Girl/Dress").Get<Image>()->recolour, rose);
    // A colour not owned is not worn; it asks to be unlocked.
    world.At("Canvas/Wardrobe/Colours").Get<ItemColours>()->SetColour(4);
    EXPECT_EQ(ItemColours::dressColour, 1);
    // The refused colour is remembered with its item, and the worn colour stays at 1. This is the
    // value a purchase starts from.
    EXPECT_EQ(ItemColours::Asked(), (ColourId{"dress", 3, 4}));

    // Loading another scene replaces the girl and her pictures; the choice survives because it is
    // held in statics and painted again by the new scene.
    world.Load("BoySelection");
    world.Frames(1);
    EXPECT_EQ(world.At("Canvas/Girl/Dress").Get<Image>()->recolour, rose);
    EXPECT_EQ(world.At("Canvas/Girl/Shirt").Get<Image>()->recolour.a, 0) << "the shirt wears its own";

    world.Load("Contest");
    world.Frames(1);
    Contest& contest = *world.At("Canvas/Bg").Get<Contest>();
    // The board is generated directly instead of playing a round. It has to come first, because
    // the place drawn for the player decides which podium figure wears her look.
    contest.GenerateLeaderBoard();
    world.Frames(1);
    const std::string podium = "Stage/PrincessHolder/Figure" + std::to_string(contest.PlaceDrawn());
    EXPECT_EQ(world.At(podium + "/Dress").Get<Image>()->recolour, rose);
    // Another dress comes in its own colour.
    G::currentDress = 4;
    // No frame runs between the change of dress and these reads, so the old colour must lapse as
    // soon as it is asked for and cannot wait for an update of the scene.
    EXPECT_EQ(ItemColours::Of(1), 0);
    EXPECT_EQ(ItemColours::dressColour, 0);
}

TEST(ItemColours, UndoOfColoursAndResetGoBackToTheStartingColours) {
    TestWorld world;
    world.Load("DressUp");
    world.Frames(2);
    LookTools& tools = *world.At("Canvas/LookTools").Get<LookTools>();
    WearDressInColour(world, 3, 0);
    world.Frames(1);
    WearDressInColour(world, 3, 1);
    world.Frames(1);
    ASSERT_EQ(ItemColours::dressColour, 1);
    tools.Undo();
    // The two steps differ in colour alone, so undoing one must bring back colour 0 and leave
    // dress 3 on.
    EXPECT_EQ(ItemColours::dressColour, 0);
    EXPECT_EQ(G::currentDress, 3);
    // The undo has already returned the colour to 0. Colour 1 is worn again so that the reset has
    // something to take back.
    WearDressInColour(world, 3, 1);
    tools.ResetLook();
    EXPECT_EQ(Look::Recorded(), tools.StartingLook());
    EXPECT_EQ(ItemColours::dressColour, 0);
}

TEST(ClosetFile, ColoursAreKeptAndAFileWithoutThemWearsTheItemsOwn) {
    Look coloured{1, 11, 16, 2, 0, 4, 16, 3, true};
    // The last of the seven places belongs to the shoes, as the final check shows. The values are
    // mostly different, so a mixed-up order would not survive the round trip.
    coloured.colours = {6, 2, 0, 0, 3, 1, 5};
    const std::vector<SavedLook> looks = {{1, coloured, "2027-01-04T10:00:00"}};
    const std::string written = WriteClosetFile(looks);
    EXPECT_EQ(ReadClosetFile(written, ClosetLimits{}).looks, looks);
    // An older file, and one with colours the wardrobe has not: the look stays, in its own colours there.
    json doc = json::parse(written);
    for (const char* key : Look::kColourFields) doc["looks"][0].erase(key);
    const ClosetReading old = ReadClosetFile(doc.dump(), ClosetLimits{});
    ASSERT_EQ(old.looks.size(), 1u);
    EXPECT_EQ(old.looks[0].look.colours, (std::array<int, 7>{}));
    // Three bad values and a good one: 7 is one past the last dress colour, 4 is one past the last
    // pompom colour, and the hair's 2 is text. Each bad one falls back to 0 by itself; the shoes
    // keep theirs and the look is not dropped.
    doc["looks"][0]["dressColour"] = 7;
    doc["looks"][0]["pompomColour"] = 4;
    doc["looks"][0]["hairColour"] = "2";
    doc["looks"][0]["shoesColour"] = 2;
    const ClosetReading odd = ReadClosetFile(doc.dump(), ClosetLimits{});
    ASSERT_EQ(odd.looks.size(), 1u);
    EXPECT_EQ(odd.looks[0].look.colours, (std::array<int, 7>{0, 0, 0, 0, 0, 0, 2}));
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

TEST(ColourLock, ABoughtColourIsStoredWithTheCoinsInOneSaveAndWorn) {
    TestWorld world;
    world.Load("DressUp");
    world.Frames(2);
    world.prefs->SetInt("Coins", 500);
    // Colour 4 is not among the two that come with the dress, so this only asks for it. The lock
    // beside the colours then stands for that dress and colour, which is what Buy acts on.
    WearDressInColour(world, 3, 4);
    ItemLock& lock = *world.At("Canvas/Wardrobe/Colours").Get<ItemLock>();
    EXPECT_EQ(lock.ColourOf(), (ColourId{"dress", 3, 4}));
    EXPECT_EQ(lock.name, "Mint polka dress in Sunshine");
    EXPECT_EQ(ItemColours::dressColour, 0) << "not worn before it is bought";
    lock.Buy();
    EXPECT_EQ(world.prefs->GetString(OwnedItems::kColourKey, ""), "dress:3:4");
    // The price is read from the lock, so the check holds whatever the colour costs, as long as
    // the 500 coins cover it.
    EXPECT_EQ(world.prefs->GetInt("Coins", 0), 500 - lock.price);
    EXPECT_EQ(ItemColours::dressColour, 4);
    EXPECT_TRUE(OwnedItems::HasColour(world.engine(), {"dress", 3, 4}));
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// The dress with index 10. The tests below need it to start locked and to become currentDress 10
// when tapped.
const char* kLockedDress = "Canvas/Wardrobe/Panels/CategoryDress/Scroll/Items/Column05/Item10";

TEST(TryOn, ALockedItemIsWornWhileThePopUpIsOpenAndNothingOfItStays) {
    // However the pop-up closes (its close button, the back key), she wears her own look again.
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        TestWorld world;
        world.Load("DressUp");
        world.Frames(2);
        LookTools& tools = *world.At("Canvas/LookTools").Get<LookTools>();
        const Look before = Look::Recorded();
        // A copy of the whole store, so that anything written during the try-on shows up, not only
        // coins or unlocked items.
        const nlohmann::json stored = world.prefs->ToJson();
        ItemLock& lock = *world.At(kLockedDress).Get<ItemLock>();
        ASSERT_FALSE(lock.unlocked);
        lock.Tap();
        world.Frames(30);
        EXPECT_EQ(G::currentDress, 10);
        EXPECT_TRUE(G::DressActive);
        // The picture on the girl is checked as well as the static, since the index could change
        // without her being repainted.
        EXPECT_EQ(world.At("Canvas/Wardrobe").Get<DressUpLogic>()->Character.dress->sprite,
                  tools.Dress.at(10));
        if (byBackKey)
            world.engine().Step(1.f / 60, {}, true);
        else
            world.At("Canvas/PopUpUnlock").Get<UnlockPopUp>()->Close();
        // Gives the pop-up time to finish closing before her own look is compared.
        world.Frames(90);
        EXPECT_EQ(Look::Recorded(), before);
        EXPECT_EQ(tools.UndoDepth(), 0) << "the try-on is no change to undo";
        EXPECT_EQ(world.prefs->ToJson(), stored) << "nothing stored";
    }
}

TEST(TryOn, BuyingWhileTryingOnKeepsTheItemAsOneChange) {
    TestWorld world;
    world.Load("DressUp");
    world.Frames(2);
    world.prefs->SetInt("Coins", 1000);
    LookTools& tools = *world.At("Canvas/LookTools").Get<LookTools>();
    const Look before = Look::Recorded();
    ItemLock& lock = *world.At(kLockedDress).Get<ItemLock>();
    lock.Tap();
    world.Frames(10);
    lock.Buy();
    world.Frames(90);
    EXPECT_EQ(G::currentDress, 10);
    // Trying on adds no step and buying adds one. That step must start from the look before the
    // tap, or the undo below would stop at the tried-on dress.
    EXPECT_EQ(tools.UndoDepth(), 1);
    tools.Undo();
    EXPECT_EQ(Look::Recorded(), before);
}

TEST(Redo, PutsBackWhatUndoTookBackUntilANewChange) {
    TestWorld world;
    world.Load("DressUp");
    world.Frames(2);
    LookTools& tools = *world.At("Canvas/LookTools").Get<LookTools>();
    auto redoDimmed = [&] { return !world.At("Canvas/LookTools/RedoButton").Get<Button>()->interactable; };
    EXPECT_TRUE(redoDimmed());
    WearDressInColour(world, 3, 0);
    WearDressInColour(world, 3, 1);
    WearDressInColour(world, 5, 0);
    const Look last = Look::Recorded();
    // From dress 5 the first undo leads to dress 3 in colour 1 and the second to dress 3 in colour
    // 0. Redo walks the same two steps forward again.
    tools.Undo();
    tools.Undo();
    EXPECT_EQ(G::currentDress, 3);
    EXPECT_EQ(ItemColours::dressColour, 0);
    EXPECT_FALSE(redoDimmed());
    tools.Redo();
    EXPECT_EQ(ItemColours::dressColour, 1) << "the colour comes back with its item";
    tools.Redo();
    EXPECT_EQ(Look::Recorded(), last);
    EXPECT_TRUE(redoDimmed());
    tools.Redo();  // nothing more: no change
    EXPECT_EQ(Look::Recorded(), last);
    // Leaves one step to redo, so the check below really sees it cleared; straight after the last
    // redo the list would have been empty anyway.
    tools.Undo();
    WearDressInColour(world, 2, 0);  // a new change clears what there was to redo
    EXPECT_EQ(tools.RedoDepth(), 0);
    EXPECT_TRUE(redoDimmed());
}

TEST(Redo, HoldsThirtyStepsAsUndoDoes) {
    TestWorld world;
    world.Load("DressUp");
    world.Frames(2);
    LookTools& tools = *world.At("Canvas/LookTools").Get<LookTools>();
    // The dress alternates between 4 and 3 so that each call is a change. Forty changes exceed
    // kUndoSteps, and the undos past that number find nothing left and add nothing to redo.
    for (int i = 0; i < 40; ++i) WearDressInColour(world, i % 2 ? 3 : 4, 0);
    for (int i = 0; i < 40; ++i) tools.Undo();
    EXPECT_EQ(tools.RedoDepth(), LookTools::kUndoSteps);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// A made colour's tags count for the item it colours, up to its category's best, which stays the items'.
TEST(ThemeColours, AColourLiftsAnItemUpToTheBestOfItsKind) {
    TestWorld world;
    world.Load("Contest");
    ContestTheme& theme = *world.At("NamesHolder/AnimationHolder").Get<ContestTheme>();
    using C = ContestTheme::Category;
    const ThemeEntry pastelParty{"pastel-party", "Pastel party", "", {"pastel", "party"}};
    // Dress 4 is "party, sparkle"; Rose (colour 1) is pastel, Sunshine (colour 4) is bright.
    EXPECT_EQ(theme.Fit(pastelParty, {C::Dress, 4, 0}), 1);
    // Party comes from the dress and pastel from the colour, 1 + 1 = 2. Sunshine brings bright,
    // which this theme does not ask for, so the fit stays at 1.
    EXPECT_EQ(theme.Fit(pastelParty, {C::Dress, 4, 1}), 2);
    EXPECT_EQ(theme.Fit(pastelParty, {C::Dress, 4, 4}), 1);
    // Dress 5 is "school": a pastel colour makes it fit somewhat, no more.
    EXPECT_EQ(theme.Fit(pastelParty, {C::Dress, 5, 0}), 0);
    EXPECT_EQ(theme.Fit(pastelParty, {C::Dress, 5, 1}), 1);
    // The empty item fits nothing in any colour; a colour past the palette brings nothing.
    EXPECT_EQ(theme.Fit(pastelParty, {C::Socks, 18, 1}), 0);
    EXPECT_EQ(theme.Fit(pastelParty, {C::Dress, 5, 9}), 0);
}

}  // namespace
}  // namespace velmora
