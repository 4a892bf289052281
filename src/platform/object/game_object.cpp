/*
 * Keeps the tree of objects in a scene. Each parent owns its children through unique_ptr and a
 * scene owns its roots the same way, while the parent and scene pointers lead back up without
 * owning. Calls that reshape the tree or flip a switch finish their own edits first and then tell
 * the engine, so it sees the new state; an object with no scene has no engine to tell. Handles
 * share the life tokens that MarkDead clears.
 */
#include "platform/object/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/os/main_thread.h"

namespace velmora {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
    // Runs before the members go, so handles to this object and its components already resolve to
    // nothing while the components are destroyed. Children clear their own tokens in their own
    // destructors.
    MarkDead();
}

void GameObject::MarkDead() {
    life_->alive = false;
    for (auto& c : components_) c->life_->alive = false;
}

Engine& GameObject::engine() const {
    if (!scene_) throw std::logic_error("object \"" + name_ + "\" belongs to no scene");
    return scene_->engine();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    VELMORA_MAIN_THREAD_GUARD();
    if (active_ == on) return;
    // Taken before and after the flip, because the own switch may change nothing in effect: under
    // an inactive parent, SetActive(true) gives was = now = false and neither hook runs.
    bool was = activeInHierarchy();
    active_ = on;
    bool now = activeInHierarchy();
    if (!scene_) return;
    Engine& e = engine();
    e.OnTreeChanged();
    if (!scene_->loaded) return;
    if (!was && now) e.OnActivated(*this);
    if (was && !now) e.OnDeactivated(*this);
}

GameObject* GameObject::child(size_t index) const {
    if (index >= children_.size())
        throw std::out_of_range("child index " + std::to_string(index) + " is out of range: \"" + name_ +
                                "\" has " + std::to_string(children_.size()) + " children");
    return children_[index].get();
}

size_t GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

GameObject* GameObject::CreateChild(std::string name) {
    VELMORA_MAIN_THREAD_GUARD();
    auto obj = std::make_unique<GameObject>(std::move(name), scene_);
    obj->parent_ = this;
    GameObject* raw = obj.get();
    children_.push_back(std::move(obj));
    if (scene_) engine().OnTreeChanged();
    return raw;
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

void GameObject::SetParent(GameObject* newParent) {
    VELMORA_MAIN_THREAD_GUARD();
    if (newParent == parent_) return;
    // The walk starts at newParent itself, so an object is also refused as its own parent.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) throw std::invalid_argument("an object cannot become a child of its own descendant");
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& u) { return u.get() == this; });
    // Ownership leaves the slot before the erase; erasing a slot that still owned this object
    // would destroy it in the middle of the call.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    if (newParent) {
        SetSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    if (scene_) engine().OnTreeChanged();
}

// Follows the first child with a matching name and never backtracks: with two children "a" of
// which only the second has "b", "a/b" finds nothing. Empty segments are skipped, so "a//b/"
// equals "a/b".
GameObject* GameObject::Find(std::string_view path) const {
    VELMORA_MAIN_THREAD_GUARD();
    const GameObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (seg.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == seg) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return cur == this ? nullptr : const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

Component* GameObject::GetByClass(std::string_view className) const {
    VELMORA_MAIN_THREAD_GUARD();
    if (!scene_) return nullptr;
    return engine().registry().FindOn(*this, className);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    VELMORA_MAIN_THREAD_GUARD();
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (scene_) engine().OnComponentAdded(*this, *raw);
    return raw;
}

Scene::~Scene() {
    // All roots are marked before any is destroyed, so a component destructor in one root cannot
    // reach another root through a handle.
    for (auto& r : roots_) r->MarkDead();
}

GameObject* Scene::CreateRoot(std::string name) {
    auto obj = std::make_unique<GameObject>(std::move(name), this);
    GameObject* raw = obj.get();
    roots_.push_back(std::move(obj));
    engine_->OnTreeChanged();
    return raw;
}

GameObject* Scene::FindRoot(std::string_view name, bool activeOnly) const {
    for (auto& r : roots_)
        if (r->name_ == name && (!activeOnly || r->active_) && !r->destroyRequested_) return r.get();
    return nullptr;
}

}  // namespace velmora
