#include "rewards/random_unlock.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <stdexcept>

#include "ads/ads_manager.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/os/random.h"
#include "platform/text/translations.h"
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
constexpr auto kRelays = EnumNames<RandomUnlock::Relay>(
    {{RandomUnlock::Relay::Girl, "girl"}, {RandomUnlock::Relay::Item, "item"}});
}  // namespace

void RandomUnlock::Bind(ClassBinder<RandomUnlock>& b) {
    b.Field("items", &RandomUnlock::items)
        .Field("icons", &RandomUnlock::icons)
        .Field("names", &RandomUnlock::names)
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
    if (!names.empty() && names.size() != items.size())
        throw std::invalid_argument("the random unlock has " + std::to_string(items.size()) + " items and " +
                                    std::to_string(names.size()) + " names");
}

int RandomUnlock::UnlockOne(Engine& engine, const std::vector<std::string>& items) {
    const std::string item = PickLocked(engine, items);
    // -1 tells the caller that nothing was unlocked; SixthDaySurprise then pays coins instead.
    if (item.empty()) return -1;
    UnlockedItems::Unlock(engine, *UnlockedItems::ParseEntry(item));
    // The position is found again by the entry's text, so for an entry listed twice the first
    // position is returned.
    return static_cast<int>(std::find(items.begin(), items.end(), item) - items.begin());
}

namespace {
std::string CategoryOf(const std::string& item) {
    const std::optional<ItemId> id = UnlockedItems::ParseEntry(item);
    return id ? id->category : "";
}

// The last word of a name, in lower case: "Yellow frill skirt" gives "skirt".
std::string LastWord(const std::string& name) {
    const size_t end = name.find_last_not_of(' ');
    if (end == std::string::npos) return "";
    const size_t start = name.find_last_of(' ', end);
    std::string word = name.substr(start == std::string::npos ? 0 : start + 1,
                                   end + 1 - (start == std::string::npos ? 0 : start + 1));
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

// What a new item is called, as whole catalogue texts, so that each language can say them its own way.
// The wardrobe's bottoms are skirts as well as trousers, so theirs is told by the item's name.
struct Kind {
    std::string_view word;  // the category, or the last word of a bottom's name
    const char* described;  // "new skirt"
    const char* caption;    // the surprise's one-line plate: "A new skirt!"
    bool pair;              // a plural ("new shoes"), which takes "are" and no "a"
};
constexpr Kind kKinds[] = {
    {"hair", PlayerText("new hairstyle"), PlayerText("A new hairstyle!"), false},
    {"shirt", PlayerText("new top"), PlayerText("A new top!"), false},
    {"pompom", PlayerText("new pompoms"), PlayerText("New pompoms!"), true},
    {"dress", PlayerText("new dress"), PlayerText("A new dress!"), false},
    {"socks", PlayerText("new socks"), PlayerText("New socks!"), true},
    {"shoes", PlayerText("new shoes"), PlayerText("New shoes!"), true},
    {"trousers", PlayerText("new trousers"), PlayerText("New trousers!"), true},
    {"skirt", PlayerText("new skirt"), PlayerText("A new skirt!"), false},
    {"shorts", PlayerText("new shorts"), PlayerText("New shorts!"), true},
    {"jeans", PlayerText("new jeans"), PlayerText("New jeans!"), true},
    {"leggings", PlayerText("new leggings"), PlayerText("New leggings!"), true},
    {"tutu", PlayerText("new tutu"), PlayerText("A new tutu!"), false},
};
constexpr Kind kAnyItem = {"", PlayerText("new item"), PlayerText("A new item!"), false};

const Kind& KindOf(const std::string& item, const std::string& name) {
    const std::string category = CategoryOf(item);
    // A bottom without a name of a known kind is trousers.
    const std::string word = category != "pants" ? category : LastWord(name);
    for (const Kind& k : kKinds)
        if (k.word == word) return k;
    if (category == "pants") return kKinds[6];
    return kAnyItem;
}
}  // namespace

std::string RandomUnlock::Describe(const std::string& item, const std::string& name) {
    return KindOf(item, name).described;
}

bool RandomUnlock::NamesAPair(const std::string& item, const std::string& name) {
    return KindOf(item, name).pair;
}

std::string RandomUnlock::Caption(const std::string& item, const std::string& name) {
    return KindOf(item, name).caption;
}

std::string RandomUnlock::NameOf(size_t index) const {
    return index < names.size() ? names[index] : "";
}

void RandomUnlock::Show(int index) {
    if (shownImage && index >= 0) shownImage->SetSprite(icons.at(static_cast<size_t>(index)));
    if (shownText)
        shownText->SetText(
            index >= 0 ? Caption(items.at(static_cast<size_t>(index)), NameOf(static_cast<size_t>(index)))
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
                           std::string item, std::string name, std::string scene, int shopOpen,
                           int messageOverShop) {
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
        menu->ShowPopUpMessage(PlayerText("Unlocked!"),
                               PlayerFormat(RandomUnlock::NamesAPair(item, name)
                                                ? PlayerText("Your {s} are waiting in the wardrobe.")
                                                : PlayerText("Your {s} is waiting in the wardrobe."),
                                            RandomUnlock::Describe(item, name)));
    // Over the shop the message is the shop's message, which the back key closes first.
    if (MenuManager::popupType == shopOpen) menu->ChangePopUpType(messageOverShop);
}
}  // namespace

std::string RandomUnlock::PickLocked(Engine& engine, const std::vector<std::string>& items) {
    const UnlockedItems::List& unlocked = UnlockedItems::Read(engine);
    std::vector<const std::string*> locked;
    for (const std::string& item : items) {
        const std::optional<ItemId> id = UnlockedItems::ParseEntry(item);
        if (id && !unlocked.Has(*id)) locked.push_back(&item);
    }
    if (locked.empty()) return "";
    return *locked[static_cast<size_t>(engine.Require<Random>().Range(0, static_cast<int>(locked.size())))];
}

void RandomUnlock::WatchVideo() {
    AdsManager& ads = *AdsManager::Instance;
    MenuManager& menu = *engine().Find("Canvas")->GetHandle<MenuManager>();
    // The item is drawn now, so the relay can record what the video is for; it is unlocked on the reward.
    std::string item = PickLocked(engine(), items);
    std::string name =
        NameOf(static_cast<size_t>(std::find(items.begin(), items.end(), item) - items.begin()));
    auto ad = ads.WatchNextRewarded();  // asked before the relay shows it
    if (relay == Relay::Item) {
        menu.UnlockItemClicked(item);
        menu.WatchVideoUnlockItem(0);
    } else {
        menu.WatchVideoUnlockGirl(0);
    }
    ads.StartSequence(UnlockWhenGranted(engine(), std::move(ad), std::move(item), std::move(name),
                                        engine().CurrentSceneName(), shopOpenState, messageOverShopState));
}

}  // namespace velmora
