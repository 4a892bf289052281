#include "shell/anim_events.h"

#include "platform/class_registry.h"
#include "platform/engine.h"

namespace velmora {

void AnimEvents::Bind(ClassBinder<AnimEvents>& b) {
    b.Op("LoadScene", &AnimEvents::LoadScene).Op("LoadingTurnOffObject", &AnimEvents::LoadingTurnOffObject);
}

void AnimEvents::LoadScene() {
    engine().LoadScene("LoadingTransition");
}

void AnimEvents::LoadingTurnOffObject() {
    GameObject* parent = gameObject().parent();
    if (!parent)
        throw MissingReference("the curtain's animated object \"" + gameObject().Path() + "\" has no parent");
    parent->SetActive(false);
}

}  // namespace velmora
