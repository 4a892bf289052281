#pragma once
// A call bound in content: a button's click, an animation event. Target object, component class,
// operation and argument, checked against the class registry when the content loads.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/content/content_codec.h"
#include "platform/object/handle.h"
#include "platform/object/value.h"

namespace velmora {

class Engine;
class GameObject;
struct ClassInfo;
struct OperationInfo;

struct BoundCall {
    static constexpr const char* kTypeName = "BoundCall";
    Handle<GameObject> target;  // empty: the object that holds the binding
    std::string className;
    std::string operation;
    Value arg;
    ArgKind argKind = ArgKind::None;
    // Looked up once, when the content loads; a call made in code without them is looked up by name.
    const ClassInfo* classInfo = nullptr;
    const OperationInfo* op = nullptr;
    // An object argument's path as written: an animation event's controller may be played in several
    // scenes, so each animator resolves it in its own scene (`arg` stays empty there).
    std::string argPath;

    // Finds the component and calls the operation inside the failure boundary.
    void Invoke(Engine& engine, GameObject* self) const { Invoke(engine, self, arg); }
    // The same with another argument (an animation event's object, resolved by its animator).
    void Invoke(Engine& engine, GameObject* self, const Value& argument) const;
    // Reads {"target": path, "class": C, "call": Op, "arg": A}; checks class and operation.
    static void Parse(BoundCall& out, const nlohmann::json& j, ContentContext& ctx, bool allowTarget);
    nlohmann::json ToJson() const;
};

// Marks a component's list of bound calls as running for as long as it lives (a button's click). A call
// from the list that leads back into the same list while it runs (a button whose click clicks itself, two
// buttons clicking each other) would recurse until the stack is gone: the list's runner refuses it.
class RunningBinding {
  public:
    RunningBinding(const Component& component, std::string_view list);
    ~RunningBinding();
    RunningBinding(const RunningBinding&) = delete;
    RunningBinding& operator=(const RunningBinding&) = delete;
    // False when the list was running already: the caller must not run it again.
    bool entered() const { return entered_; }
    // The log line for a refused call.
    static std::string Refusal(std::string_view where, const GameObject& target);

  private:
    bool entered_;
};

// A call's argument may be a sprite.
template <>
struct SpriteHolding<BoundCall> {
    static bool Holds() { return true; }
};

template <>
struct Codec<BoundCall> {
    static std::string TypeName() { return "bound call"; }
    static void Set(BoundCall& v, const nlohmann::json& j, ContentContext& ctx);
    static void Get(const BoundCall& v, nlohmann::json& out);
};

}  // namespace velmora
