#pragma once
// PopUpStack: on a menu scene's "Canvas", beside its MenuManager. When a pop-up opens over another one (a
// message over the shop, the camera's message over the save-picture dialog), only the top one shows: the
// windows and shades of the open pop-ups under it are hidden until it closes, so that two title ribbons
// never lie across each other. The top one is the open pop-up drawn last.
//
// A pop-up here is a panel with a `Menu` and a window "AnimationHolder", directly below "Canvas" or below
// "Canvas/PopUps"; it counts as open while it is on and its "IsOpen" is set, so one that is closing no
// longer hides the one under it, which comes back as the top one fades out. A panel drawn over the whole
// canvas (a root after "Canvas" with a shade "Dim" and a window: the daily reward's) is on top of them all
// while its shade is on: the third launch's special offer waits hidden under the daily panel, taking no
// press, and shows once the panel has left.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace velmora {
template <class T>
class ClassBinder;
class GameObject;

class PopUpStack : public Component {
    VELMORA_COMPONENT(PopUpStack)
  public:
    static void Bind(ClassBinder<PopUpStack>& b);
    static constexpr const char* kWindow = "AnimationHolder";
    static constexpr const char* kShade = "Dim";

    // After the frame's calls and sequences, so that a pop-up opened or closed in this frame is drawn so.
    void OnLateFrame() override;
    // Whether the pop-up's window is hidden under another one.
    static bool IsHidden(const GameObject& popUp);

  private:
    void Hide(GameObject& popUp, bool hidden);
    std::vector<Handle<GameObject>> hidden_;
};

}  // namespace velmora
