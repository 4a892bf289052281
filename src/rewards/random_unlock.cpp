#include "rewards/random_unlock.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

#include "ads/ads_manager.h"
#include "platform/class_registry.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/translations.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/daily_rewards.h"
#include "rewards/one_save.h"
#include "rewards/purse.h"
#include "rewards/unlocked_items.h"
#include "shell/menu_manager.h"

namespace velmora {

namespace {
// Content's names for the relays, in the enum's order.
constexpr std::string_view kRelays[] = {"girl", "item"};
}  // namespace

void RandomUnlock::Bind(ClassBinder<RandomUnlock>& b) {
    b.Field("items", &RandomUnlock::items)
        .Field("icons", &RandomUnlock::icons)
        .Field("shownHolder", &RandomUnlock::shownHolder)
        .Field("shownImage", &RandomUnlock::shownImage)
        .Field("shownText", &RandomUnlock::shownText)
        .Enum("relay", &RandomUnlock::relay, kRelays)
        .Field("shopOpenState", &RandomUnlock::shopOpenState)
        .Field("messageOverShopState", &RandomUnlock::messageOverShopState);
    b.Op("SixthDaySurprise", &RandomUnlock::SixthDaySurprise).Op("WatchVideo", &RandomUnlock::WatchVideo);
}

void RandomUnlock::OnCreated() {
    for (const std::string& item : items)
        if (!UnlockedItems::ParseEntry(item))
            throw std::invalid_argument("\"" + item + "\" in the random unlock's items is not an item");
    if (icons.size() != items.size())
        throw std::invalid_argument("the random unlock has " + std::to_string(items.size()) + " items and " +
                                    std::to_string(icons.size()) + " icons");
}

int RandomUnlock::UnlockOne(Engine& engine, const std::vector<std::string>& items) {
    const std::string item = PickLocked(engine, items);
    if (item.empty()) return -1;
    UnlockedItems::Unlock(engine, *UnlockedItems::ParseEntry(item));
    return static_cast<int>(std::find(items.begin(), items.end(), item) - items.begin());
}

std::string RandomUnlock::Describe(const std::string& item) {
    const std::optional<ItemId> id = UnlockedItems::ParseEntry(item);
    const std::string category = id ? id->category : "";
    if (category == "hair") return PlayerText("new hairstyle");
    if (category == "shirt") return PlayerText("new top");
    if (category == "pants") return PlayerText("new trousers");
    if (category == "pompom") return PlayerText("new pompoms");
    if (category == "dress") return PlayerText("new dress");
    if (category == "socks") return PlayerText("new socks");
    if (category == "shoes") return PlayerText("new shoes");
    return PlayerText("new item");
}

// Whole lines, so that each language can say them its own way: "A " + Describe(item) + "!".
std::string RandomUnlock::Announce(const std::string& item) {
    const std::optional<ItemId> id = UnlockedItems::ParseEntry(item);
    const std::string category = id ? id->category : "";
    if (category == "hair") return PlayerText("A new hairstyle!");
    if (category == "shirt") return PlayerText("A new top!");
    if (category == "pants") return PlayerText("A new trousers!");
    if (category == "pompom") return PlayerText("A new pompoms!");
    if (category == "dress") return PlayerText("A new dress!");
    if (category == "socks") return PlayerText("A new socks!");
    if (category == "shoes") return PlayerText("A new shoes!");
    return PlayerText("A new item!");
}

void RandomUnlock::Show(int index) {
    if (shownImage && index >= 0) shownImage->SetSprite(icons.at(static_cast<size_t>(index)));
    if (shownText)
        shownText->SetText(index >= 0 ? Announce(items.at(static_cast<size_t>(index)))
                                      : PlayerPlural(PlayerText("+{n} coin"), PlayerText("+{n} coins"),
                                                     DailyRewards::DailyRewardAmount.at(6)));
    if (shownHolder) shownHolder->SetActive(true);
}

Sequence RandomUnlock::SixthDaySurprise() {
    if (surprised_) co_return;
    surprised_ = true;
    int index = -1;
    const bool saved = SaveAsOne(engine(), [&] {
        index = UnlockOne(engine(), items);
        if (index < 0) Purse::Add(engine(), DailyRewards::DailyRewardAmount.at(6));
    });
    // Nothing came when it was not stored: the panel leaves at once and the message says so.
    if (saved) {
        Show(index);
        co_await WaitSeconds(kSurpriseSeconds);
    }
    engine().Find(DailyRewards::kPanel)->GetHandle<DailyRewards>()->HideAfterSixtDay();
}

namespace {
// On the ads manager, which outlives the shop's scene: a granted ad unlocks even after the player left.
Sequence UnlockWhenGranted(Engine& engine, std::shared_ptr<const AdsManager::RewardedResult> ad,
                           std::string item, std::string scene, int shopOpen, int messageOverShop) {
    co_await WaitUntil{&ad->ended};
    if (!ad->granted) co_return;
    if (!item.empty() &&
        !SaveAsOne(engine, [&] { UnlockedItems::Unlock(engine, *UnlockedItems::ParseEntry(item)); }))
        co_return;
    if (engine.CurrentSceneName() != scene) co_return;
    GameObject* canvas = engine.Find("Canvas");
    MenuManager* menu = canvas ? canvas->Get<MenuManager>() : nullptr;
    if (!menu) co_return;
    if (item.empty())
        menu->ShowPopUpMessage(PlayerText("All yours!"),
                               PlayerText("Every item of the wardrobe is unlocked already."));
    else
        menu->ShowPopUpMessage(
            PlayerText("Unlocked!"),
            PlayerFormat(PlayerText("Your {s} is waiting in the wardrobe."), RandomUnlock::Describe(item)));
    // Over the shop the message is the shop's message, which the back key closes first.
    if (MenuManager::popupType == shopOpen) menu->ChangePopUpType(messageOverShop);
}
}  // namespace

std::string RandomUnlock::PickLocked(Engine& engine, const std::vector<std::string>& items) {
    const std::vector<ItemId> unlocked = UnlockedItems::Read(engine);
    std::vector<const std::string*> locked;
    for (const std::string& item : items) {
        const std::optional<ItemId> id = UnlockedItems::ParseEntry(item);
        if (id && std::find(unlocked.begin(), unlocked.end(), *id) == unlocked.end()) locked.push_back(&item);
    }
    if (locked.empty()) return "";
    return *locked[static_cast<size_t>(engine.Require<Random>().Range(0, static_cast<int>(locked.size())))];
}

void RandomUnlock::WatchVideo() {
    AdsManager& ads = *AdsManager::Instance;
    MenuManager& menu = *engine().Find("Canvas")->GetHandle<MenuManager>();
    // The item is drawn now, so the relay can record what the video is for; it is unlocked on the reward.
    std::string item = PickLocked(engine(), items);
    auto ad = ads.WatchNextRewarded();  // asked before the relay shows it
    if (relay == Relay::Item) {
        menu.UnlockItemClicked(item);
        menu.WatchVideoUnlockItem(0);
    } else {
        menu.WatchVideoUnlockGirl(0);
    }
    ads.StartSequence(UnlockWhenGranted(engine(), std::move(ad), std::move(item), engine().CurrentSceneName(),
                                        shopOpenState, messageOverShopState));
}

}  // namespace velmora
