// Locked clothes in the wardrobe: the unlock pop-up, Buy with enough and too few coins, the back key, the
// video unlock; and what the other rewarded videos grant (the free gift, the fourth prince, "New girls").
#include "rewards/item_lock.h"

#include <gtest/gtest.h>

#include <string>

#include "ads/ads_manager.h"
#include "core/global_variables.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "rewards/purse.h"
#include "rewards/random_unlock.h"
#include "rewards/rewards_world.h"
#include "rewards/unlock_pop_up.h"
#include "rewards/unlocked_items.h"
#include "shell/menu_manager.h"
#include "support/recording_ad_sdk.h"

namespace velmora {
namespace {

using testing::TestWorld;

// Shoes 16: locked, 350 coins (content/wardrobe.json).
constexpr const char* kShoe = "Canvas/Wardrobe/Panels/CategoryShoes/Scroll/Items/Column08/Item16";
// BuyTakesThePriceAndDressesTheItem derives its coin counts from this price, but its refusal
// messages are written out, so a new price in the wardrobe needs both this constant and the "350
// more coins needed" text changed.
constexpr int kShoePrice = 350;
constexpr const char* kPopUp = "Canvas/PopUpUnlock";
constexpr const char* kUnlockMessage = "Canvas/PopUpUnlock/AnimationHolder/Body/Message";

// The intro brings the ads manager and the SDK starts; then the scene, with ads ready to show.
struct Game {
    TestWorld world;
    // The coins go into the store before the intro boots and the scene loads, so everything
    // created afterwards starts from this balance. The ad unit is marked ready last, once the SDK
    // has been started by the intro.
    explicit Game(const std::string& scene, int coins) {
        world.prefs->SetInt(Purse::kCoinsKey, coins);
        world.BootIntroWithAds();
        world.Load(scene);
        world.Seconds(1);
        world.ads->rewardedReady.insert(Unit());
    }
    const std::string& Unit() { return world.settings.adUnits.rewarded; }
    // Plays the end of a rewarded video as the SDK reports it: the reward event comes first and
    // only when granted, while the hidden event comes either way. A video closed early is
    // therefore hidden without a reward. The two frames give the game time to act on the events
    // before a test looks at the result.
    void EndVideo(bool granted) {
        auto& events = world.ads->rewarded;
        // The amount in this AdReward is not what the game pays: the free gift adds 100 coins and
        // an item unlock adds none, though both receive the same 1 here.
        if (granted) world.ads->Fire(events.receivedReward, Unit(), AdReward{"coins", 1}, AdInfo{});
        world.ads->Fire(events.hidden, Unit(), AdInfo{});
        world.Frames(2);
        world.ads->rewardedReady.insert(Unit());  // the next one has loaded
    }
    // Looked up again at each call, so no reference is kept across a scene load. The path must
    // lead to an object with an ItemLock, because the result is dereferenced unchecked.
    ItemLock& Lock() { return *world.At(kShoe).Get<ItemLock>(); }
    bool On(const std::string& path) { return world.At(path).activeSelf(); }
    // Opens the shoes tab and gives it half a second before pressing the shoe. The shoe is pressed
    // by calling Click on its Button, and the extra frame lets the pop-up open.
    void OpenShoe() {
        testing::TapAfterAFrame(world, "Canvas/Wardrobe/Tabs/TabShoes");
        world.Seconds(0.5f);
        world.At(kShoe).Get<Button>()->Click();
        world.Frames(1);
    }
};

TEST(ItemLock, ALockedItemOpensThePopUpAndIsOnlyTriedOn) {
    Game g("DressUp", 0);
    EXPECT_FALSE(g.Lock().unlocked);
    EXPECT_TRUE(g.On(std::string(kShoe) + "/Lock"));
    // This value is shared by the whole process, so it is set after the scene has loaded; the 16
    // expected below can then come only from the press, and the 0 at the end is the shoe worn
    // before it.
    GlobalVariables::currentShoes = 0;
    g.OpenShoe();
    EXPECT_TRUE(g.On(kPopUp));
    EXPECT_EQ(MenuManager::popupType, UnlockPopUp::kOpenState);
    EXPECT_EQ(GlobalVariables::currentShoes, 16) << "tried on while the pop-up is open";
    EXPECT_EQ(g.world.At("Canvas/PopUpUnlock/AnimationHolder/Body/PriceHolder/Text").Get<Text>()->text,
              std::to_string(kShoePrice));
    // It names the item, by the wardrobe's name for it.
    EXPECT_EQ(g.world.At("Canvas/PopUpUnlock/AnimationHolder/Body/Name").Get<Text>()->text, "Lilac boots");
    // The back key closes it.
    g.world.engine().Step(1.f / 60, {}, true);
    // The closing takes time, so the pop-up's object is checked only after this wait.
    g.world.Seconds(1.3f);
    EXPECT_FALSE(g.On(kPopUp));
    EXPECT_EQ(MenuManager::popupType, 1);
    EXPECT_EQ(GlobalVariables::currentShoes, 0) << "taken off again";
    testing::ExpectNoFailures(g.world);
}

TEST(ItemLock, BuyTakesThePriceAndDressesTheItem) {
    // The cases sit on both sides of the price: 350 coins leave 0, 1000 leave 650, 349 are refused
    // with the singular "coin", and 0 with the plural "coins". A refusal must leave the balance as
    // it was.
    struct Case {
        const char* what;
        int coins;
        bool bought;
        const char* message;
    } cases[] = {{"exactly enough", kShoePrice, true, ""},
                 {"more than enough", 1000, true, ""},
                 {"one short", kShoePrice - 1, false, "1 more coin needed"},
                 {"none", 0, false, "350 more coins needed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps coins and unlocked items from carrying over. The worn
        // shoes are a global that a new world does not stand in for, hence the reset below.
        Game g("DressUp", c.coins);
        GlobalVariables::currentShoes = 0;
        g.OpenShoe();
        testing::TapAfterAFrame(g.world, "Canvas/PopUpUnlock/AnimationHolder/Body/ButtonBuy");
        EXPECT_EQ(Purse::Balance(g.world.engine()), c.bought ? c.coins - kShoePrice : c.coins);
        EXPECT_EQ(UnlockedItems::IsUnlocked(g.world.engine(), ItemId{"shoes", 16}), c.bought);
        EXPECT_EQ(g.Lock().unlocked, c.bought);
        // Dressed through the item's own relays, as any item (and worn while still being tried on).
        EXPECT_EQ(GlobalVariables::currentShoes, 16);
        EXPECT_EQ(g.world.At(kUnlockMessage).Get<Text>()->text, c.message);
        // The state must change at once with the purchase, while the pop-up's object and the
        // padlock are checked after the wait.
        EXPECT_EQ(MenuManager::popupType, c.bought ? 1 : UnlockPopUp::kOpenState);
        g.world.Seconds(1.3f);
        EXPECT_EQ(g.On(kPopUp), !c.bought);
        EXPECT_EQ(g.On(std::string(kShoe) + "/Lock"), !c.bought);
        // After a refusal this closes the open pop-up, and the shoe goes from 16 back to 0. After
        // a purchase the pop-up has already gone, and closing it again must not undress the bought
        // shoe.
        g.world.At(kPopUp).Get<UnlockPopUp>()->Close();
        g.world.Frames(2);
        EXPECT_EQ(GlobalVariables::currentShoes, c.bought ? 16 : 0) << "kept only when bought";
        testing::ExpectNoFailures(g.world);
    }
}

TEST(ItemLock, AnUnlockedItemStaysUnlockedAndDressesAtOnce) {
    TestWorld world;
    // The store holds items as category:number. It is written before the scene loads, so the lock
    // has to pick it up as the wardrobe is made.
    world.prefs->SetString(UnlockedItems::kKey, "shoes:16");
    world.Load("DressUp");
    world.Frames(2);
    EXPECT_TRUE(world.At(kShoe).Get<ItemLock>()->unlocked);
    EXPECT_FALSE(world.At(std::string(kShoe) + "/Lock").activeSelf());
    world.At(kShoe).Get<Button>()->Click();
    EXPECT_EQ(GlobalVariables::currentShoes, 16);
    EXPECT_FALSE(world.At(kPopUp).activeSelf());
}

TEST(ItemLock, TheVideoUnlocksOnlyWhenItGrantsTheReward) {
    for (bool granted : {true, false}) {
        SCOPED_TRACE(granted ? "granted" : "closed early");
        Game g("DressUp", 0);
        g.OpenShoe();
        testing::TapAfterAFrame(g.world, "Canvas/PopUpUnlock/AnimationHolder/Body/ButtonWatch");
        EXPECT_EQ(g.world.ads->CountPrefix("ShowRewardedAd " + g.Unit()), 1);
        // The item waits here in its stored form while the video runs, which ties the later reward
        // to the shoe that was pressed.
        EXPECT_EQ(AdsManager::itemNmbClicked, "shoes:16");
        g.EndVideo(granted);
        EXPECT_EQ(UnlockedItems::IsUnlocked(g.world.engine(), ItemId{"shoes", 16}), granted);
        EXPECT_EQ(g.Lock().unlocked, granted);
        // Unlocking by video neither costs coins nor pays any.
        EXPECT_EQ(Purse::Balance(g.world.engine()), 0);
        testing::ExpectNoFailures(g.world);
    }
}

TEST(VideoRewards, TheFreeGiftPaysOnlyWhenTheAdGrantsItsReward) {
    for (const char* scene : {"Main", "DressUp", "BoySelection"}) {
        for (bool granted : {true, false}) {
            SCOPED_TRACE(std::string(scene) + (granted ? " granted" : " closed early"));
            // Starting from 40 rather than 0 shows that the gift is added to the balance: 40 + 100
            // = 140.
            Game g(scene, 40);
            // Compared as std::string, since == on two const char* would compare addresses instead
            // of text.
            const std::string shop =
                scene == std::string("Main") ? "Canvas/MainMenu/ShopButton" : "Canvas/ShopButton";
            testing::TapAfterAFrame(g.world, shop);
            g.world.Seconds(0.5f);
            testing::TapAfterAFrame(g.world, "Canvas/ShopMenu/AnimationHolder/Body/OfferGift/Button");
            g.EndVideo(granted);
            EXPECT_EQ(Purse::Balance(g.world.engine()), granted ? 140 : 40);
            // The balance changes at once, but the shop's label is read only after this wait.
            g.world.Seconds(1.5f);
            EXPECT_EQ(g.world.At("Canvas/ShopMenu/AnimationHolder/Body/PurseChip/Text").Get<Text>()->text,
                      granted ? "140" : "40");
            testing::ExpectNoFailures(g.world);
        }
    }
}

TEST(VideoRewards, TheFourthPrinceOnceGrantedStaysWithoutAVideo) {
    // Princes are numbered from 0, so the fourth is button 3, Prince3 and "prince:3" in the store.
    const char* button = "Canvas/PrinceMenu/PrinceButton3";
    Game g("BoySelection", 0);
    EXPECT_TRUE(g.On(std::string(button) + "/Badge"));
    testing::TapAfterAFrame(g.world, button);
    g.EndVideo(false);
    EXPECT_FALSE(g.On("Canvas/Panel/Bg/Prince/Prince3"));
    testing::TapAfterAFrame(g.world, button);
    // The count runs over the whole world, the early-closed video included. It must still be 2
    // after the reload, which proves that the last tap asked for no video.
    EXPECT_EQ(g.world.ads->CountPrefix("ShowRewardedAd " + g.Unit()), 2);
    g.EndVideo(true);
    EXPECT_TRUE(g.On("Canvas/Panel/Bg/Prince/Prince3"));
    EXPECT_EQ(g.world.prefs->GetString(UnlockedItems::kKey), "prince:3");
    // The next visit has him without a video.
    g.world.Load("BoySelection");
    g.world.Seconds(1);
    EXPECT_FALSE(g.On(std::string(button) + "/Badge"));
    testing::TapAfterAFrame(g.world, button);
    EXPECT_EQ(g.world.ads->CountPrefix("ShowRewardedAd " + g.Unit()), 2);
    EXPECT_TRUE(g.On("Canvas/Panel/Bg/Prince/Prince3"));
    testing::ExpectNoFailures(g.world);
}

TEST(VideoRewards, NewGirlsUnlocksOneLockedItemWhenGranted) {
    Game g("Main", 0);
    testing::TapAfterAFrame(g.world, "Canvas/MainMenu/ShopButton");
    g.world.Seconds(0.5f);
    testing::TapAfterAFrame(g.world, "Canvas/ShopMenu/AnimationHolder/Body/OfferGirls/Button");
    g.EndVideo(false);
    EXPECT_EQ(g.world.prefs->GetString(UnlockedItems::kKey), "");
    testing::TapAfterAFrame(g.world, "Canvas/ShopMenu/AnimationHolder/Body/OfferGirls/Button");
    g.EndVideo(true);
    const std::vector<ItemId> unlocked = UnlockedItems::Read(g.world.engine()).items;
    // An assertion that stops the test, because the next line reads the first element. Princes
    // share this store with the clothes, so the category has to be checked too.
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_NE(unlocked[0].category, "prince");
    EXPECT_EQ(MenuManager::popupType, 7);  // the message over the shop
    testing::ExpectNoFailures(g.world);
}

// The wardrobe's shop: its dress video unlocks a locked dress, whose padlock goes while the wardrobe is open,
// and the message over the shop is the shop's, which the back key closes first.
TEST(VideoRewards, NewDressesUnlocksALockedDressInTheOpenWardrobe) {
    Game g("DressUp", 0);
    testing::TapAfterAFrame(g.world, "Canvas/ShopButton");
    g.world.Seconds(0.5f);
    testing::TapAfterAFrame(g.world, "Canvas/ShopMenu/AnimationHolder/Body/OfferItems/Button");
    // The game picks the dress, so the test learns which one from here, copying it before the
    // video ends.
    const std::string item = AdsManager::itemNmbClicked;
    // Checks the prefix and stops the test if it differs, since the number is cut out by position
    // below: "dress:10" from index 6 gives 10.
    ASSERT_EQ(item.rfind("dress:", 0), 0u) << item;
    g.EndVideo(true);
    EXPECT_EQ(g.world.prefs->GetString(UnlockedItems::kKey), item);
    const int number = std::stoi(item.substr(6));
    // Without this flag the loop would pass silently if neither dress carried the unlocked number.
    bool found = false;
    for (const char* column : {"Column05/Item10", "Column05/Item11"}) {
        ItemLock& lock =
            *g.world.At(std::string("Canvas/Wardrobe/Panels/CategoryDress/Scroll/Items/") + column)
                 .Get<ItemLock>();
        if (lock.number != number) continue;
        found = true;
        // The scene has not been loaded again, so the open wardrobe's own lock must have been
        // updated by the reward.
        EXPECT_TRUE(lock.unlocked);
        EXPECT_FALSE(lock.padlock->activeSelf());
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(MenuManager::popupType, 4);
    testing::ExpectNoFailures(g.world);
}

// What the sixth day's plate and a video's message call the item that came: a pair or a plural takes no
// "a" and takes "are". Bottoms go by their name, since a skirt is no pair of trousers.
TEST(RandomUnlock, NamesEachCategoryAsItReads) {
    // The caption and the pair flag must agree: "A new" goes with false, "New" with true. The
    // category usually settles both, so "Lilac boots" still reads "New shoes!", but for pants the
    // name counts: pants:10 is a pair of trousers, pants:11 a single skirt.
    struct Case {
        const char* item;
        const char* name;
        const char* caption;
        bool pair;
    } cases[] = {
        {"hair:14", "Blue twin tails", "A new hairstyle!", false},
        {"dress:10", "Blue dotted dress", "A new dress!", false},
        {"shirt:8", "Starry tee", "A new top!", false},
        {"pants:10", "Lilac trousers", "New trousers!", true},
        {"pants:11", "Yellow frill skirt", "A new skirt!", false},
        {"pants:11", "", "New trousers!", true},
        {"pompom:16", "Heart star pompoms", "New pompoms!", true},
        {"socks:16", "Blue heart socks", "New socks!", true},
        {"shoes:16", "Lilac boots", "New shoes!", true},
    };
    for (const Case& c : cases) {
        // The failure text gives the name as well as the item, because pants:11 appears in more
        // than one row.
        EXPECT_EQ(RandomUnlock::Caption(c.item, c.name), c.caption) << c.item << " " << c.name;
        EXPECT_EQ(RandomUnlock::NamesAPair(c.item, c.name), c.pair) << c.item << " " << c.name;
    }
}

}  // namespace
}  // namespace velmora
