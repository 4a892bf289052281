#pragma once
// Component: a behaviour or engine part attached to an object. The engine calls the hooks at fixed moments.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/object/handle.h"

namespace velmora {

class GameObject;
class Engine;
class Drawable;
class Sequence;
class SequenceHandle;
struct Value;

// Declares the registered class name of a component type.
#define VELMORA_COMPONENT(Type)                                                                       \
  public:                                                                                             \
    static constexpr const char* kTypeName = #Type;                                                   \
    std::string_view ClassName() const override {                                                     \
        return kTypeName;                                                                             \
    }                                                                                                 \
    ::velmora::Handle<Type> SelfHandle() {                                                            \
        return {this, LifeTokenOf()};                                                                 \
    }                                                                                                 \
    unsigned FrameHooks() const override {                                                            \
        return ::velmora::Component::HooksOf<decltype(&Type::OnFirstFrame), decltype(&Type::OnFrame), \
                                             decltype(&Type::OnLateFrame)>();                         \
    }                                                                                                 \
                                                                                                      \
  private:

class Component {
  public:
    static constexpr const char* kTypeName = "Component";
    virtual ~Component();
    virtual std::string_view ClassName() const = 0;

    GameObject& gameObject() const { return *gameObject_; }
    Engine& engine() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;
    bool IsAlive() const { return life_->alive; }
    // The component has had its OnEnabled since it last became active (false before its creation).
    bool HasBeenEnabled() const { return enabledNotified_; }

    // Hooks, named for the moments the engine calls them.
    virtual void OnCreated() {}     // when the object is created (or first becomes active)
    virtual void OnFirstFrame() {}  // once, before this behaviour's first every-frame hook
    virtual void OnFrame() {}       // every frame while active and enabled
    virtual void OnPause(bool) {}   // the app goes to the background (true) or comes back (false)
    virtual void OnQuit() {}        // the app quits
    virtual void OnDestroyed() {}   // the object or component is destroyed
    virtual void OnEnabled() {}     // the component becomes active and enabled
    virtual void OnDisabled() {}    // it stops being active and enabled
    // Engine parts: after the sequences each frame (animators, scroll views, layout groups, particles).
    virtual void OnLateFrame() {}
    // Engine parts: place things without advancing time (right after a scene is built).
    virtual void OnLayout() {}

    // Which of the per-frame hooks the class has its own of (kFirstFrameHook, kFrameHook, kLateFrameHook):
    // the frame loop passes over a component only for the hooks it has.
    static constexpr unsigned kFirstFrameHook = 1, kFrameHook = 2, kLateFrameHook = 4;
    virtual unsigned FrameHooks() const { return kFirstFrameHook | kFrameHook | kLateFrameHook; }
    template <typename First, typename Frame, typename Late>
    static constexpr unsigned HooksOf() {
        using Inherited = void (Component::*)();
        return (std::is_same_v<First, Inherited> ? 0u : kFirstFrameHook) |
               (std::is_same_v<Frame, Inherited> ? 0u : kFrameHook) |
               (std::is_same_v<Late, Inherited> ? 0u : kLateFrameHook);
    }

    // The component as something drawn (platform/ui/drawable.h), or nullptr: the drawer and the pointer
    // pass ask every component once a frame, so this is a virtual call rather than a cast.
    virtual Drawable* AsDrawable() { return nullptr; }

    // Sequences and delayed calls owned by this component; they end with it. The handle says whether
    // the sequence still runs and can stop it.
    SequenceHandle StartSequence(Sequence seq);
    void StartSequence(std::string_view operation, const Value& arg);
    void CallLater(std::string_view operation, float seconds);
    void StopAllSequences();

    std::shared_ptr<LifeToken> LifeTokenOf() const { return life_; }

  private:
    friend class GameObject;
    friend class Engine;
    friend class SceneLoader;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;
    bool destroyedNotified_ = false;  // its OnDestroyed has run
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

template <class T>
Handle<T> HandleOf(T* c) {
    return c ? Handle<T>(c, c->LifeTokenOf()) : Handle<T>();
}

}  // namespace velmora
