#pragma once
// CanvasGroup: an alpha for an object and everything below it; it can also make a subtree unclickable.
#include "platform/object/component.h"

namespace velmora {
template <class T>
class ClassBinder;

class CanvasGroup : public Component {
    VELMORA_COMPONENT(CanvasGroup)
  public:
    static void Bind(ClassBinder<CanvasGroup>& b);
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
}  // namespace velmora
