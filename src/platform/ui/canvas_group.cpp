/*
 * Exposes a group's alpha and its two switches by name; the canvas walk and buttons read them.
 */
#include "platform/ui/canvas_group.h"

#include "platform/object/class_registry.h"

namespace velmora {
void CanvasGroup::Bind(ClassBinder<CanvasGroup>& b) {
    b.Field("alpha", &CanvasGroup::alpha).Field("interactable", &CanvasGroup::interactable);
    b.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}
}  // namespace velmora
