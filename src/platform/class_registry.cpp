/*
 * Stores what is known about component classes (fields, statics, operations) and answers lookups
 * by name. The registry_detail helpers wrap getters that write into a JSON value so that callers
 * get one returned. At run time a class is found by name or through a component's own ClassName,
 * and CallOperation goes from there to the operation and runs it. Lookups return null for unknown
 * names; only CallOperation turns that into an exception.
 */
#include "platform/class_registry.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/game_object.h"

namespace velmora {

namespace registry_detail {

void AddField(ClassInfo& info, const char* name, std::string type, bool settable, SetField set,
              GetField get) {
    FieldInfo f;
    f.name = name;
    f.type = std::move(type);
    f.settable = settable;
    f.set = std::move(set);
    // The wrapper owns the getter, so it outlives this call. A getter that writes nothing yields
    // JSON null.
    f.get = [get = std::move(get)](const Component& c) {
        nlohmann::json out;
        get(c, out);
        return out;
    };
    info.fields.push_back(std::move(f));
}

void AddStatic(ClassInfo& info, const char* name, std::function<void(nlohmann::json&)> get,
               std::function<void()> reset) {
    info.statics.push_back(StaticInfo{name,
                                      [get = std::move(get)] {
                                          nlohmann::json out;
                                          get(out);
                                          return out;
                                      },
                                      std::move(reset)});
}

}  // namespace registry_detail

// A linear scan: with duplicate names the first one added is found.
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
    return Find(c.ClassName());
}

// A static registered with an empty reset function is skipped and keeps its value.
void ClassRegistry::ResetStatics() const {
    for (auto& c : classes_)
        for (auto& s : c->statics)
            if (s.reset) s.reset();
}

// Returns the first live match in the object's component order. The class's isInstance test
// decides, not a comparison of names; dead components still in the list are passed over.
Component* ClassRegistry::FindOn(const GameObject& obj, std::string_view className) const {
    const ClassInfo* info = Find(className);
    if (!info) return nullptr;
    for (auto& c : obj.components())
        if (c->IsAlive() && info->isInstance(*c)) return c.get();
    return nullptr;
}

// An unregistered class and an unknown operation end in the same exception, as both leave op null.
void CallOperation(const ClassRegistry& registry, Component& target, std::string_view operation,
                   const Value& arg) {
    const ClassInfo* info = registry.InfoOf(target);
    const OperationInfo* op = info ? info->FindOperation(operation) : nullptr;
    if (!op)
        throw std::invalid_argument(std::string(target.ClassName()) + " has no operation \"" +
                                    std::string(operation) + "\"");
    // Only a surplus argument is refused here. An operation that expects one but gets an empty
    // Value still reaches op->call with it.
    if (op->arg == ArgKind::None && arg.kind() != ArgKind::None)
        throw std::invalid_argument(std::string(target.ClassName()) + "." + op->name + " takes no argument");
    op->call(target, arg);
}

}  // namespace velmora
