#pragma once
// PrinceLock: the prince who comes with a rewarded video. Until a video has granted him, his button shows
// the video badge and a tap plays the video through the menu's prince relay; once granted he is stored in
// "UnlockedItems" as prince:N and later taps simply bring him on.
#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace velmora {
template <class T>
class ClassBinder;
class GameObject;

class PrinceLock : public Component {
    VELMORA_COMPONENT(PrinceLock)
  public:
    static void Bind(ClassBinder<PrinceLock>& b);

    void OnCreated() override;

    void Tap();
    // Shows him and hides the badge (after the unlock is stored).
    void Unlocked();

    int prince = 0;
    bool unlocked = false;
    // The video badge on his button.
    Handle<GameObject> badge;
};

}  // namespace velmora
