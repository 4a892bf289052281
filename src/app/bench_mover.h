#pragma once
// BenchMover: moves its object every frame, bouncing inside its parent's rectangle. It gives the
// benchmark scene something to update and redraw each frame.
#include "platform/object/component.h"
#include "platform/object/math.h"

namespace velmora {
template <class T>
class ClassBinder;

class BenchMover : public Component {
    VELMORA_COMPONENT(BenchMover)
  public:
    static void Bind(ClassBinder<BenchMover>& b);
    Vec2 velocity{240, 180};  // canvas pixels per second
    void OnFrame() override;
};
}  // namespace velmora
