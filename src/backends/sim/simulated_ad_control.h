#pragma once
// SimulatedAdControl: the part of the simulated ad network's own screens (the full-screen card, its close
// control, the banner) that the engine calls: a press of the object's button, and every frame while the
// object is shown. The ad network sets what each does; content has no use for it.
#include <functional>

#include "platform/object/component.h"

namespace velmora {
template <class T>
class ClassBinder;

class SimulatedAdControl : public Component {
    VELMORA_COMPONENT(SimulatedAdControl)
  public:
    static void Bind(ClassBinder<SimulatedAdControl>& b);

    void OnFrame() override {
        if (onFrame) onFrame();
    }
    void Press() {
        if (onPress) onPress();
    }

    std::function<void()> onPress;
    std::function<void()> onFrame;
};

}  // namespace velmora
