#pragma once
// GameObject: a node of the scene tree with a name, an activity switch, a layout rectangle and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/rect_transform.h"

namespace velmora {

class Engine;
class Scene;

class GameObject {
  public:
    static constexpr const char* kTypeName = "GameObject";
    GameObject(std::string name, Scene* scene);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);

    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    // Bounds-checked: an index outside the children is a failure of the calling step.
    GameObject* child(size_t index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    size_t SiblingIndex() const;
    GameObject* CreateChild(std::string name);
    // Moves this object under another parent (nullptr: a root of its scene), keeping its place in memory.
    void SetParent(GameObject* newParent);

    // Lookup below this object by slash-separated path; finds inactive objects too.
    GameObject* Find(std::string_view path) const;
    // Slash-separated path from the scene root.
    std::string Path() const;

    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }

    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
        return nullptr;
    }
    template <class T>
    Handle<T> GetHandle() const {
        return HandleOf(Get<T>());
    }
    template <class T>
    T* GetInChildren(bool includeInactive = false) const;
    Component* GetByClass(std::string_view className) const;
    template <class T, class... Args>
    T* Add(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Scene* scene() const { return scene_; }
    Engine& engine() const;
    Handle<GameObject> handle() const { return {const_cast<GameObject*>(this), life_}; }
    bool IsAlive() const { return life_->alive; }
    bool IsDestroyRequested() const { return destroyRequested_; }

  private:
    friend class Engine;
    friend class Scene;
    friend class SceneLoader;
    void SetSceneRecursive(Scene* s);
    void MarkDead();

    std::string name_;
    bool active_ = true;
    bool destroyRequested_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_{*this};
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

template <class T>
T* GameObject::GetInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = Get<T>()) return t;
    for (auto& c : children_)
        if (auto* t = c->GetInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// A loaded scene: its name and root objects.
class Scene {
  public:
    Scene(std::string name, Engine* engine) : name_(std::move(name)), engine_(engine) {}
    ~Scene();
    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* CreateRoot(std::string name);
    GameObject* FindRoot(std::string_view name, bool activeOnly) const;
    bool loaded = false;  // creation hooks have run
    // Tells the scenes of a run apart: a scene loaded next may take the memory of the one just unloaded.
    const unsigned long long serial = ++serials_;

  private:
    friend class GameObject;
    friend class Engine;
    static inline unsigned long long serials_ = 0;
    std::string name_;
    Engine* engine_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace velmora
