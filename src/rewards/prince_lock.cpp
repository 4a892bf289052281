/*
 * A tap either brings on the granted prince or starts a rewarded video and leaves a sequence
 * waiting for its result on the ads manager. That sequence stores the unlock before it tells the
 * lock, so the button opens only after a successful write. The flag is read from the store at
 * creation and set again in Unlocked().
 */
#include "rewards/prince_lock.h"

#include <memory>
#include <stdexcept>

#include "ads/ads_manager.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/sequences/sequence.h"
#include "rewards/one_save.h"
#include "rewards/unlocked_items.h"
#include "shell/menu_manager.h"

namespace velmora {

void PrinceLock::Bind(ClassBinder<PrinceLock>& b) {
    b.Field("prince", &PrinceLock::prince)
        .Field("unlocked", &PrinceLock::unlocked, Settable::No)
        .Field("badge", &PrinceLock::badge);
    b.Op("Tap", &PrinceLock::Tap);
}

namespace {
ItemId Prince(int k) {
    return ItemId{"prince", k};
}

MenuManager& MenuOf(Engine& engine) {
    return *engine.Find("Canvas")->GetHandle<MenuManager>();
}

// The lock is held by handle because it may be gone when the video ends; the unlock is stored all
// the same.
Sequence UnlockWhenGranted(Engine& engine, std::shared_ptr<const AdsManager::RewardedResult> ad, int prince,
                           Handle<PrinceLock> lock) {
    co_await WaitUntil{&ad->ended};
    if (!ad->granted) co_return;
    // A failed write leaves the badge and the flag as they were, so the next tap plays a video
    // again.
    if (!SaveAsOne(engine, [&] { UnlockedItems::Unlock(engine, Prince(prince)); })) co_return;
    if (PrinceLock* p = lock.get()) p->Unlocked();
}
}  // namespace

void PrinceLock::OnCreated() {
    if (!UnlockedItems::ParseEntry(Prince(prince).ToString()))
        throw std::invalid_argument("the prince lock names \"" + Prince(prince).ToString() +
                                    "\", not a prince of the display");
    unlocked = UnlockedItems::IsUnlocked(engine(), Prince(prince));
    if (badge) badge->SetActive(!unlocked);
}

void PrinceLock::Tap() {
    if (unlocked) {
        MenuOf(engine()).ChangePrince(prince);
        return;
    }
    AdsManager& ads = *AdsManager::Instance;
    auto ad = ads.WatchNextRewarded();  // asked before the relay shows it
    MenuOf(engine()).ClickedPrince(prince);
    ads.StartSequence(UnlockWhenGranted(engine(), std::move(ad), prince, HandleOf(this)));
}

void PrinceLock::Unlocked() {
    unlocked = true;
    if (badge) badge->SetActive(false);
    MenuOf(engine()).ChangePrince(prince);
}

}  // namespace velmora
