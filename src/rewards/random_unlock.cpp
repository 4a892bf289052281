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
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/daily_rewards.h"
#include "rewards/purse.h"
#include "rewards/unlocked_items.h"
#include "shell/menu_manager.h"

namespace velmora {

void RandomUnlock::Bind(ClassBinder<RandomUnlock>& b) {
    b.Field("items", &RandomUnlock::items)
        .Field("icons", &RandomUnlock::icons)
        .Field("shownHolder", &RandomUnlock::shownHolder)
        .Field("shownImage", &RandomUnlock::shownImage)
        .Field("shownText", &RandomUnlock::shownText);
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
    const std::vector<ItemId> unlocked = UnlockedItems::Read(engine);
    std::vector<int> locked;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::optional<ItemId> id = UnlockedItems::ParseEntry(items[i]);
        if (id && std::find(unlocked.begin(), unlocked.end(), *id) == unlocked.end())
            locked.push_back(static_cast<int>(i));
    }
    if (locked.empty()) return -1;
    const int pick =
        locked[static_cast<size_t>(engine.services().random->Range(0, static_cast<int>(locked.size())))];
    UnlockedItems::Unlock(engine, *UnlockedItems::ParseEntry(items[static_cast<size_t>(pick)]));
    return pick;
}

std::string RandomUnlock::Describe(const std::string& item) {
    const std::optional<ItemId> id = UnlockedItems::ParseEntry(item);
    const std::string category = id ? id->category : "";
    if (category == "hair") return "new hairstyle";
    if (category == "shirt") return "new top";
    if (category == "pants") return "new trousers";
    if (category == "pompom") return "new pompoms";
    if (category == "dress" || category == "socks" || category == "shoes") return "new " + category;
    return "new item";
}

void RandomUnlock::Show(int index) {
    if (shownImage && index >= 0) shownImage->SetSprite(icons.at(static_cast<size_t>(index)));
    if (shownText)
        shownText->SetText(index >= 0
                               ? "A " + Describe(items.at(static_cast<size_t>(index))) + "!"
                               : "+" + std::to_string(DailyRewards::DailyRewardAmount.at(6)) + " coins");
    if (shownHolder) shownHolder->SetActive(true);
}

Sequence RandomUnlock::SixthDaySurprise() {
    if (surprised_) co_return;
    surprised_ = true;
    const int index = UnlockOne(engine(), items);
    if (index < 0) Purse::Add(engine(), DailyRewards::DailyRewardAmount.at(6));
    Show(index);
    co_await WaitSeconds(kSurpriseSeconds);
    engine().Find(DailyRewards::kPanel)->GetHandle<DailyRewards>()->HideAfterSixtDay();
}

namespace {
// The back-key states of "Main", the one scene with this shop: the shop open, a message over it.
constexpr int kShopOpen = 6, kMessageOverShop = 7;

Sequence UnlockWhenGranted(Engine& engine, std::shared_ptr<const AdsManager::RewardedResult> ad,
                           std::vector<std::string> items, std::string scene) {
    co_await WaitUntil{&ad->ended};
    if (!ad->granted) co_return;
    const int index = RandomUnlock::UnlockOne(engine, items);
    if (engine.CurrentSceneName() != scene) co_return;
    GameObject* canvas = engine.Find("Canvas");
    MenuManager* menu = canvas ? canvas->Get<MenuManager>() : nullptr;
    if (!menu) co_return;
    if (index < 0)
        menu->ShowPopUpMessage("All yours!", "Every item of the wardrobe is unlocked already.");
    else
        menu->ShowPopUpMessage("Unlocked!", "Your " +
                                                RandomUnlock::Describe(items[static_cast<size_t>(index)]) +
                                                " is waiting in the wardrobe.");
    // Over the shop the message is the shop's message, which the back key closes first.
    if (MenuManager::popupType == kShopOpen) menu->ChangePopUpType(kMessageOverShop);
}
}  // namespace

void RandomUnlock::WatchVideo() {
    AdsManager& ads = *AdsManager::Instance;
    MenuManager& menu = *engine().Find("Canvas")->GetHandle<MenuManager>();
    auto ad = ads.WatchNextRewarded();  // asked before the relay shows it
    menu.WatchVideoUnlockGirl(0);
    ads.StartSequence(UnlockWhenGranted(engine(), std::move(ad), items, engine().CurrentSceneName()));
}

}  // namespace velmora
