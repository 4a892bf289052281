#include "shell/menu.h"

#include "platform/class_registry.h"
#include "platform/engine.h"
#include "platform/ui/animator.h"

namespace velmora {

void Menu::Bind(ClassBinder<Menu>& b) {
    b.Field("_animtor", &Menu::_animtor, Settable::No);
    b.Op("SetIsOpen", &Menu::SetIsOpen)
        .Op("ResetObject", &Menu::ResetObject)
        .Op("DisableObject", &Menu::DisableObject);
}

void Menu::OnCreated() {
    _animtor = gameObject().GetHandle<Animator>();
    // The panel fills exactly the area of its anchors.
    gameObject().rect().SetOffsetMin({0, 0});
    gameObject().rect().SetOffsetMax({0, 0});
}

Animator& Menu::TheAnimator() const {
    // A panel that has not been created yet (still off since its scene loaded) takes its animator now.
    if (!_animtor) {
        if (Animator* a = gameObject().Get<Animator>()) return *a;
    }
    return *_animtor;
}

bool Menu::IsOpen() const {
    return TheAnimator().GetBool(kIsOpen);
}

void Menu::SetIsOpen(bool open) {
    TheAnimator().SetBool(kIsOpen, open);
}

void Menu::ResetObject() {
    gameObject().SetActive(false);
}

void Menu::DisableObject(std::string nameOrPath) {
    GameObject* found = engine().Find(nameOrPath);
    if (!found && nameOrPath.find('/') == std::string::npos) {
        // A bare name finds the first active object of that name anywhere in the loaded scenes.
        engine().ForEachObject(true, [&](GameObject& o) {
            if (!found && o.name() == nameOrPath) found = &o;
        });
    }
    if (found) found->SetActive(false);
}

}  // namespace velmora
