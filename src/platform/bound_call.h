#pragma once
// A call bound in content: a button's click, an animation event. Target object, component class,
// operation and argument, checked against the class registry when the content loads.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/content_codec.h"
#include "platform/handle.h"
#include "platform/value.h"

namespace velmora {

class Engine;
class GameObject;
struct OperationInfo;

struct BoundCall {
    static constexpr const char* kTypeName = "BoundCall";
    Handle<GameObject> target;  // empty: the object that holds the binding
    std::string className;
    std::string operation;
    Value arg;
    ArgKind argKind = ArgKind::None;

    // Finds the component and calls the operation inside the failure boundary.
    void Invoke(Engine& engine, GameObject* self) const;
    // Reads {"target": path, "class": C, "call": Op, "arg": A}; checks class and operation.
    static void Parse(BoundCall& out, const nlohmann::json& j, ContentContext& ctx, bool allowTarget);
    nlohmann::json ToJson() const;
};

template <>
struct Codec<BoundCall> {
    static std::string TypeName() { return "bound call"; }
    static void Set(BoundCall& v, const nlohmann::json& j, ContentContext& ctx);
    static void Get(const BoundCall& v, nlohmann::json& out);
};

}  // namespace velmora
