/*
 * Reads a call from content, runs it and writes it back as JSON. Parse resolves the class and
 * operation through the registry and keeps the pointers, so Invoke has only the object and its
 * component left to find when the call fires. The ClassInfo must therefore outlive the BoundCall.
 * RunningBinding works beside this: whoever runs a list of calls creates one first and goes ahead
 * only if it was entered.
 */
#include "platform/object/bound_call.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"

namespace velmora {

void BoundCall::Parse(BoundCall& out, const nlohmann::json& j, ContentContext& ctx, bool allowTarget) {
    // Parse relies on ctx.Fail not returning: info and op are dereferenced right after their
    // checks.
    if (!j.is_object()) ctx.Fail("expected a call {\"class\", \"call\", \"arg\"}");
    // Refusing unknown keys turns a misspelt "args" into an error instead of a call that quietly
    // loses its argument. Where allowTarget is false, "target" counts as unknown too.
    for (auto& [key, val] : j.items())
        if (key != "class" && key != "call" && key != "arg" && !(allowTarget && key == "target"))
            ctx.Fail("unknown key " + Quote(key) + " in a call");
    if (!j.contains("class") || !j["class"].is_string()) ctx.Fail("a call needs \"class\"");
    if (!j.contains("call") || !j["call"].is_string()) ctx.Fail("a call needs \"call\"");
    out.className = j["class"].get<std::string>();
    out.operation = j["call"].get<std::string>();
    const ClassInfo* info = ctx.registry ? ctx.registry->Find(out.className) : nullptr;
    if (!info) ctx.Fail("unknown class " + Quote(out.className));
    const OperationInfo* op = info->FindOperation(out.operation);
    if (!op) ctx.Fail(out.className + " has no operation " + Quote(out.operation));
    out.argKind = op->arg;
    out.classInfo = info;
    out.op = op;
    std::string base = ctx.place;
    // The place is extended while the argument is read, so that a failure names the exact spot,
    // and put back before the target extends it in turn.
    ctx.place = base + ".arg";
    // A missing "arg" is read as JSON null, which leaves it to ArgFromJson to decide what the
    // operation's kind makes of it.
    out.arg = ArgFromJson(op->arg, j.contains("arg") ? j["arg"] : nlohmann::json(), ctx, &out.arg);
    out.argPath = op->arg == ArgKind::Object && j.contains("arg") && j["arg"].is_string()
                      ? j["arg"].get<std::string>()
                      : std::string();
    ctx.place = base;
    if (allowTarget && j.contains("target")) {
        ctx.place = base + ".target";
        Codec<Handle<GameObject>>::Set(out.target, j["target"], ctx);
        ctx.place = base;
    }
}

namespace {
// The bindings running right now, innermost last; the game's frame runs on one thread.
thread_local std::vector<std::pair<const Component*, std::string>> tlRunning;
}  // namespace

RunningBinding::RunningBinding(const Component& component, std::string_view list) {
    // Both the component and the list name must match. If A's click clicks B and B's click clicks
    // A again, the third object finds A's entry and is not entered; a different list on A would
    // be.
    entered_ = std::find_if(tlRunning.begin(), tlRunning.end(), [&](const auto& r) {
                   return r.first == &component && r.second == list;
               }) == tlRunning.end();
    if (entered_) tlRunning.emplace_back(&component, std::string(list));
}

RunningBinding::~RunningBinding() {
    // Removes the last entry without looking at it, so these objects must die in reverse order of
    // creation, as locals in nested scopes do. A refused one added nothing and must remove
    // nothing.
    if (entered_) tlRunning.pop_back();
}

std::string RunningBinding::Refusal(std::string_view where, const GameObject& target) {
    return "Refused " + std::string(where) + " on " + Quote(target.Path()) +
           ": the call re-enters the binding it came from";
}

void BoundCall::Invoke(Engine& engine, GameObject* self, const Value& argument) const {
    // WasSet, not the pointer, decides: a target that was set but has since gone must fail below,
    // not fall back to self and hit the wrong object.
    GameObject* t = target.WasSet() ? target.get() : self;
    std::string where = className + "." + operation;
    // The lookups throw inside the guard so that a missing object or component is handled like a
    // failure in the operation itself. With op present the call skips CallOperation and its check
    // for a surplus argument.
    engine.Guard(where, [&] {
        if (!t) throw MissingReference("the target object of the call is gone");
        Component* c =
            classInfo ? ClassRegistry::FindOn(*t, *classInfo) : engine.registry().FindOn(*t, className);
        if (!c) throw MissingReference(Quote(t->Path()) + " has no " + className);
        // The operation was found, and its argument read for it, when the content loaded.
        if (op)
            op->call(*c, argument);
        else
            CallOperation(engine.registry(), *c, operation, argument);
    });
}

nlohmann::json BoundCall::ToJson() const {
    nlohmann::json j{{"class", className}, {"call", operation}};
    // A target that was set but is gone is written as null, which keeps it apart from a call that
    // never had one and gets no "target" key.
    if (target.WasSet()) j["target"] = target ? nlohmann::json(target->Path()) : nlohmann::json();
    switch (arg.kind()) {
        case ArgKind::Int:
            j["arg"] = arg.AsInt();
            break;
        case ArgKind::Float:
            j["arg"] = arg.AsFloat();
            break;
        case ArgKind::Bool:
            j["arg"] = arg.AsBool();
            break;
        case ArgKind::Text:
            j["arg"] = arg.AsText();
            break;
        case ArgKind::Object:
            // An event's argument is resolved by each animator that plays it: the path as written.
            if (!arg.AsObject().WasSet() && !argPath.empty())
                j["arg"] = argPath;
            else
                j["arg"] = arg.AsObject() ? nlohmann::json(arg.AsObject()->Path()) : nlohmann::json();
            break;
        case ArgKind::Sprite:
            j["arg"] = arg.AsSprite() ? nlohmann::json(arg.AsSprite()->name) : nlohmann::json();
            break;
        case ArgKind::None:
            break;
    }
    return j;
}

void Codec<BoundCall>::Set(BoundCall& v, const nlohmann::json& j, ContentContext& ctx) {
    BoundCall::Parse(v, j, ctx, true);
}
void Codec<BoundCall>::Get(const BoundCall& v, nlohmann::json& out) {
    out = v.ToJson();
}

}  // namespace velmora
