#pragma once
// Button: calls its bound operations when clicked. A press counts only when the pointer did not drag
// past the event system's drag threshold and is released over the same button.
#include <vector>

#include "platform/object/bound_call.h"
#include "platform/object/component.h"
#include "platform/ui/drawable.h"

namespace velmora {
template <class T>
class ClassBinder;

// It draws nothing itself: held down, it draws what its object shows slightly smaller.
class Button : public Drawable {
    VELMORA_COMPONENT(Button)
  public:
    static void Bind(ClassBinder<Button>& b);
    bool Draw(DrawContext&) override { return false; }
    RectF Bounds(const DrawContext&) const override { return {}; }
    void ShapeBox(RectF& box) const override;
    bool interactable = true;
    std::vector<BoundCall> onClick;
    // Runs the bound calls in order, as a click does.
    void Click();
    void SetInteractable(bool on) { interactable = on; }
    // Interactable here and not switched off by an enclosing canvas group.
    bool IsInteractable() const;
    bool pressed = false;  // held down right now (for the pressed look)
};

// EventSystem: the UI's pointer handling settings for the scene.
class EventSystem : public Component {
    VELMORA_COMPONENT(EventSystem)
  public:
    static void Bind(ClassBinder<EventSystem>& b);
    int pixelDragThreshold = 10;
};
}  // namespace velmora
