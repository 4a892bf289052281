#include "rewards/gift_offer.h"

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/ui/text.h"
#include "rewards/time_reward.h"
#include "shell/menu_manager.h"

namespace velmora {

void GiftOffer::Bind(ClassBinder<GiftOffer>& b) {
    b.Field("timer", &GiftOffer::timer)
        .Field("message", &GiftOffer::message)
        .Field("buttonCaption", &GiftOffer::buttonCaption);
    b.Op("Take", &GiftOffer::Take);
}

std::string GiftOffer::MessageFor(float counterTime) {
    const TimeReward::Reading r = TimeReward::ReadCounter(counterTime);
    // Two lines: what, then when or how much, so the time or the coins never break apart.
    if (r.running) return "Your gift is ready in\n" + r.text;
    return "Your gift is ready:\n" + std::to_string(TimeReward::kGiftCoins) + " coins!";
}

std::string GiftOffer::ButtonFor(float counterTime) {
    return TimeReward::ReadCounter(counterTime).running ? "OK" : "TAKE";
}

void GiftOffer::Refresh() {
    // Read every frame: the countdown runs on while the pop-up is up, and may run out under it.
    if (message) message->SetText(MessageFor(TimeReward::CounterTime));
    if (buttonCaption) buttonCaption->SetText(ButtonFor(TimeReward::CounterTime));
}

void GiftOffer::Take() {
    // Collect gives nothing while the countdown runs, so a press that comes as it runs out is still one gift.
    if (timer) timer->Collect();
    MenuManager& menu = *engine().Find("Canvas")->GetHandle<MenuManager>();
    menu.ClosePopUpMenu(&gameObject());
    menu.ChangePopUpType(kClosedState);
}

}  // namespace velmora
