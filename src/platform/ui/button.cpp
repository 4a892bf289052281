#include "platform/ui/button.h"

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/ui/canvas_group.h"

namespace velmora {
void Button::Bind(ClassBinder<Button>& b) {
    b.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
    b.Op("Click", &Button::Click).Op("SetInteractable", &Button::SetInteractable);
}

void Button::Click() {
    // A click that comes back to this button while its list runs is refused (see RunningBinding).
    RunningBinding running(*this, "Click");
    if (!running.entered()) {
        engine().LogLine(RunningBinding::Refusal("Button.Click", gameObject()));
        return;
    }
    // The list is copied: a call may change the button (or destroy its object) part way through.
    std::vector<BoundCall> calls = onClick;
    Handle<GameObject> self = gameObject().handle();
    Engine& e = engine();
    for (const BoundCall& c : calls) c.Invoke(e, self.get());
}

void Button::ShapeBox(RectF& box) const {
    if (!pressed) return;
    float k = 0.95f;
    box = {box.x + box.w * (1 - k) * 0.5f, box.y + box.h * (1 - k) * 0.5f, box.w * k, box.h * k};
}

bool Button::IsInteractable() const {
    if (!interactable || !enabled()) return false;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* g = o->Get<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
    return true;
}

void EventSystem::Bind(ClassBinder<EventSystem>& b) {
    b.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}
}  // namespace velmora
