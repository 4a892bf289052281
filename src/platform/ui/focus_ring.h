#pragma once
// FocusRing: the keyboard focus's ring, a thick outline drawn around its object's rectangle, outside it.
#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/ui/drawable.h"

namespace velmora {
template <class T>
class ClassBinder;

class FocusRing : public Drawable {
    VELMORA_COMPONENT(FocusRing)
  public:
    static void Bind(ClassBinder<FocusRing>& b);
    bool Draw(DrawContext& context) override;
    RectF Bounds(const DrawContext& context) const override;
    float width = 10;
    // Dark blue around a light one: seen on the pink buttons and on the pale pop-ups alike.
    Color outer{0.1f, 0.12f, 0.45f, 1};
    Color inner{0.55f, 0.85f, 1, 1};
};

}  // namespace velmora
