#pragma once
// GiftOffer: the special offer of "Main" ("PopUps/PopUpSpecialOffer") is the countdown's gift. Whether the
// menu's Gift button opens it or the third launch brings it up by itself, it says what the gift is now:
// while the countdown runs, when it will be ready (counting down as it is shown) and OK only closes it;
// once it has run out, the gift's coins, and its button takes them (TimeReward::Collect) as it closes.
#include <string>

#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace velmora {
template <class T>
class ClassBinder;
class Text;
class TimeReward;

class GiftOffer : public Component {
    VELMORA_COMPONENT(GiftOffer)
  public:
    static void Bind(ClassBinder<GiftOffer>& b);

    // The back-key state the pop-up leaves as it closes.
    static constexpr int kClosedState = 1;

    void OnEnabled() override { Refresh(); }
    void OnFrame() override { Refresh(); }

    // The pop-up's button: takes the gift when it is due, then closes the pop-up.
    void Take();
    // What the pop-up says and what its button reads, for the countdown's value.
    static std::string MessageFor(float counterTime);
    static std::string ButtonFor(float counterTime);

    Handle<TimeReward> timer;
    Handle<Text> message;
    Handle<Text> buttonCaption;

  private:
    void Refresh();
};

}  // namespace velmora
