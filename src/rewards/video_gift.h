#pragma once
// VideoGift: the shop's "A free gift": a rewarded video that puts coins into the purse when the ad grants
// its reward (never when it is closed early). The ad is shown through the menu's video relay.
#include "platform/object/component.h"

namespace velmora {
template <class T>
class ClassBinder;

class VideoGift : public Component {
    VELMORA_COMPONENT(VideoGift)
  public:
    static void Bind(ClassBinder<VideoGift>& b);

    int coins = 100;

    void Watch();
};

}  // namespace velmora
