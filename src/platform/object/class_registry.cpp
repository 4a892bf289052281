/*
 * Stores what ClassBinder gathers about each class and finds it again by name. A call by name goes
 * from the component's class name to its ClassInfo, then to the OperationInfo whose function casts
 * the component and runs the member. FindField and FindOperation return pointers into vectors that
 * the Add functions grow, so a class must be fully bound before such a pointer is kept.
 */
#include "platform/object/class_registry.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/object/game_object.h"

namespace velmora {

namespace registry_detail {

namespace {
[[noreturn]] void BoundTwice(const ClassInfo& info, const char* what, const char* name) {
    throw std::logic_error(std::string("the ") + what + " \"" + name + "\" of " + info.name +
                           " is bound twice");
}
}  // namespace

void AddField(ClassInfo& info, const char* name, std::string type, bool settable, bool holdsSprites,
              SetField set, GetField get) {
    if (info.FindField(name)) BoundTwice(info, "field", name);
    FieldInfo f;
    f.name = name;
    f.type = std::move(type);
    f.settable = settable;
    f.holdsSprites = holdsSprites;
    f.set = std::move(set);
    // Adapts a getter that writes into a JSON value to one that returns it. The value starts as
    // null, so that is what shows if the getter writes nothing.
    f.get = [get = std::move(get)](const Component& c) {
        nlohmann::json out;
        get(c, out);
        return out;
    };
    info.fields.push_back(std::move(f));
}

void AddEnumField(ClassInfo& info, const char* name, std::span<const std::string_view> names,
                  std::function<void(Component&, size_t)> set, std::function<size_t(const Component&)> get) {
    std::string type = "one of";
    // "one of" is 6 characters long, so only the first name gets a plain space before it: Left and
    // Right give "one of Left, Right".
    for (std::string_view n : names) type += (type.size() > 6 ? ", " : " ") + std::string(n);
    // Both lambdas copy the span, not the names, so the table must live as long as the registry; a
    // local array in a Bind function would leave them dangling unless it is static.
    AddField(
        info, name, std::move(type), true, false,
        [names, set = std::move(set)](Component& c, const nlohmann::json& j, ContentContext& ctx) {
            set(c, NameFromContent(j, ctx, names));
        },
        [names, get = std::move(get)](const Component& c, nlohmann::json& out) {
            // A value outside the names (set by code, never by content) shows as its number.
            const size_t i = get(c);
            out = i < names.size() ? nlohmann::json(std::string(names[i])) : nlohmann::json(i);
        });
}

void AddStatic(ClassInfo& info, const char* name, std::function<void(nlohmann::json&)> get,
               std::function<void()> reset) {
    // ClassBinder::Reset adds its entries to the same vector directly, with an empty name and no
    // getter. They bypass this check, so a class can have several, and code that reads statics
    // must test get before calling it.
    for (const StaticInfo& s : info.statics)
        if (s.name == name) BoundTwice(info, "class-wide field", name);
    info.statics.push_back(StaticInfo{name,
                                      [get = std::move(get)] {
                                          nlohmann::json out;
                                          get(out);
                                          return out;
                                      },
                                      std::move(reset)});
}

void AddOperation(ClassInfo& info, OperationInfo op) {
    // Only names are compared, so two overloads cannot share one name even if their arguments
    // differ.
    if (info.FindOperation(op.name)) BoundTwice(info, "operation", op.name.c_str());
    info.operations.push_back(std::move(op));
}

}  // namespace registry_detail

const FieldInfo* ClassInfo::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::FindOperation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::InfoOf(const Component& c) const {
    // Works only if ClassName() gives the name the class was registered under; otherwise the
    // result is null.
    return Find(c.ClassName());
}

// Runs in order of registration and, within a class, of binding, so a Reset function sees the
// fields bound before it already restored.
void ClassRegistry::ResetStatics() const {
    for (auto& c : classes_)
        for (auto& s : c->statics)
            if (s.reset) s.reset();
}

Component* ClassRegistry::FindOn(const GameObject& obj, std::string_view className) const {
    const ClassInfo* info = Find(className);
    return info ? FindOn(obj, *info) : nullptr;
}

Component* ClassRegistry::FindOn(const GameObject& obj, const ClassInfo& info) {
    // Components that are no longer alive can still be in the list and are passed over. The object
    // keeps ownership of the one returned.
    for (auto& c : obj.components())
        if (c->IsAlive() && info.isInstance(*c)) return c.get();
    return nullptr;
}

void CallOperation(const ClassRegistry& registry, Component& target, std::string_view operation,
                   const Value& arg) {
    const ClassInfo* info = registry.InfoOf(target);
    const OperationInfo* op = info ? info->FindOperation(operation) : nullptr;
    if (!op)
        throw std::invalid_argument(std::string(target.ClassName()) + " has no operation \"" +
                                    std::string(operation) + "\"");
    // An operation without a parameter ignores the value it is handed, so a surplus argument would
    // vanish unnoticed. A missing argument or one of another kind is left to ArgTraits::From
    // inside op->call.
    if (op->arg == ArgKind::None && arg.kind() != ArgKind::None)
        throw std::invalid_argument(std::string(target.ClassName()) + "." + op->name + " takes no argument");
    op->call(target, arg);
}

}  // namespace velmora
