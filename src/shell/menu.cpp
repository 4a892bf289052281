/*
 * Opens and closes a panel by setting one animator flag, and switches objects on the scene off by
 * name. The flag and the object's active state are separate: setting the flag to false leaves the
 * object on, so callers switch it off themselves.
 */
#include "shell/menu.h"

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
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
    if (GameObject* found = FindActiveObject(engine(), nameOrPath)) found->SetActive(false);
}

GameObject* FindActiveObject(const Engine& engine, std::string_view nameOrPath) {
    if (GameObject* o = engine.Find(nameOrPath)) return o;
    // "Canvas/Shop" splits into "Canvas" and "Shop"; a name without a slash is taken whole and
    // leaves rest empty.
    const size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    GameObject* found = nullptr;
    engine.ForEachObject(true, [&](GameObject& o) {
        // The walk goes on after a match, so this test keeps the first one.
        if (found || o.name() != first) return;
        GameObject* target = rest.empty() ? &o : o.Find(rest);
        // An inactive match does not end the search: a later object of the same name may still
        // lead to an active target.
        if (target && target->activeInHierarchy()) found = target;
    });
    return found;
}

}  // namespace velmora
