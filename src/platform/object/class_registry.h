#pragma once
// The class registry: every behaviour and engine component registers its fields and content-callable
// operations here, under the names content uses. The scene loader, button bindings, animation events,
// calls by name and the headless driver's call and dump all go through it.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/content/content_codec.h"
#include "platform/object/component.h"
#include "platform/object/value.h"
#include "platform/sequences/sequence.h"

namespace velmora {

struct FieldInfo {
    std::string name;
    std::string type;
    bool settable = true;       // content may set it
    bool holdsSprites = false;  // its value can name sprites (a sprite, a list or record of them)
    std::function<void(Component&, const nlohmann::json&, ContentContext&)> set;
    std::function<nlohmann::json(const Component&)> get;
};

struct StaticInfo {
    std::string name;
    std::function<nlohmann::json()> get;
    std::function<void()> reset;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Value&)> call;
};

struct ClassInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<StaticInfo> statics;
    std::vector<OperationInfo> operations;

    const FieldInfo* FindField(std::string_view n) const;
    const OperationInfo* FindOperation(std::string_view n) const;
};

enum class Settable { Yes, No };

// The parts of a registration that build JSON readers, compiled once in class_registry.cpp so that the
// files registering classes need only the JSON library's declarations.
namespace registry_detail {
using SetField = std::function<void(Component&, const nlohmann::json&, ContentContext&)>;
using GetField = std::function<void(const Component&, nlohmann::json&)>;
// Each refuses (std::logic_error) a name the class has bound already: the second binding would never be
// reached by content, the first would be set while the second is shown.
void AddField(ClassInfo& info, const char* name, std::string type, bool settable, bool holdsSprites,
              SetField set, GetField get);
// An enumerated field: content names one of `names`, the enum's values from 0 in order.
void AddEnumField(ClassInfo& info, const char* name, std::span<const std::string_view> names,
                  std::function<void(Component&, size_t)> set, std::function<size_t(const Component&)> get);
void AddStatic(ClassInfo& info, const char* name, std::function<void(nlohmann::json&)> get,
               std::function<void()> reset);
void AddOperation(ClassInfo& info, OperationInfo op);
}  // namespace registry_detail

// The value a class-wide field had when it was first registered in this process. Later registries (each
// test world, a relaunch) restore that value, not whatever an earlier run left in the field.
template <class V>
const V& ProgramStartValue(V* field) {
    static std::map<const V*, V> first;
    return first.try_emplace(field, *field).first->second;
}

// One name of an enum field: the value and the name content uses for it.
template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

// An enum field's names, indexed by value. Each name is written next to its value and the table must list
// the values from 0 in order, checked while compiling: a value added, dropped or moved in the enum without
// its table following stops the build instead of shifting every name after it.
//   constexpr auto kAxes = EnumNames<Axis>({{Axis::Horizontal, "Horizontal"}, {Axis::Vertical, "Vertical"}});
template <class E, size_t N>
consteval std::array<std::string_view, N> EnumNames(const EnumName<E> (&pairs)[N]) {
    std::array<std::string_view, N> names{};
    for (size_t i = 0; i < N; ++i) {
        if (static_cast<size_t>(pairs[i].value) != i)
            throw "an enum field's names must list its values from 0 in order";  // a compile error here
        names[i] = pairs[i].name;
    }
    return names;
}

template <class T>
class ClassBinder {
  public:
    explicit ClassBinder(ClassInfo& info) : info_(info) {}

    // An instance field. Content may set it unless Settable::No.
    template <class V>
    ClassBinder& Field(const char* name, V T::*member, Settable settable = Settable::Yes) {
        registry_detail::AddField(
            info_, name, Codec<V>::TypeName(), settable == Settable::Yes, SpriteHolding<V>::Holds(),
            [member](Component& c, const nlohmann::json& j, ContentContext& ctx) {
                Codec<V>::Set(static_cast<T&>(c).*member, j, ctx);
            },
            [member](const Component& c, nlohmann::json& out) {
                Codec<V>::Get(static_cast<const T&>(c).*member, out);
            });
        return *this;
    }

    // An enumerated field (a label's alignment, say): content names one of `names`, made by EnumNames from
    // the enum's values and their names. The name is checked once, when the scene loads; anything else, a
    // misspelt name included, is broken content whose message lists the names. Dumps show the name.
    template <class E, size_t N>
    ClassBinder& Enum(const char* name, E T::*member, const std::array<std::string_view, N>& names) {
        static_assert(std::is_enum_v<E>, "Enum binds a field of an enum type");
        registry_detail::AddEnumField(
            info_, name, std::span<const std::string_view>(names.data(), N),
            [member](Component& c, size_t i) { static_cast<T&>(c).*member = static_cast<E>(i); },
            [member](const Component& c) { return static_cast<size_t>(static_cast<const T&>(c).*member); });
        return *this;
    }

    // A class-wide field; its value at registration is its program-start value, restored by ResetStatics.
    template <class V>
    ClassBinder& Static(const char* name, V* ptr) {
        V initial = ProgramStartValue(ptr);
        registry_detail::AddStatic(
            info_, name, [ptr](nlohmann::json& out) { Codec<V>::Get(*ptr, out); },
            [ptr, initial] { *ptr = initial; });
        return *this;
    }

    // A reset for class-wide state that is not a plain field (a cached instance, say).
    ClassBinder& Reset(std::function<void()> fn) {
        info_.statics.push_back(StaticInfo{"", nullptr, std::move(fn)});
        return *this;
    }

    // A content-callable operation: a member function taking nothing or one argument. Operations that
    // return a Sequence start it on the component (sequences started by name).
    template <class R>
    ClassBinder& Op(const char* name, R (T::*fn)()) {
        OperationInfo op;
        op.name = name;
        op.arg = ArgKind::None;
        op.call = [fn](Component& c, const Value&) { Invoke(static_cast<T&>(c), fn); };
        registry_detail::AddOperation(info_, std::move(op));
        return *this;
    }
    template <class R, class A>
    ClassBinder& Op(const char* name, R (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        OperationInfo op;
        op.name = name;
        op.arg = ArgTraits<Arg>::kind;
        op.call = [fn](Component& c, const Value& v) {
            Invoke(static_cast<T&>(c), fn, ArgTraits<Arg>::From(v));
        };
        registry_detail::AddOperation(info_, std::move(op));
        return *this;
    }

  private:
    template <class R, class... A, class... P>
    static void Invoke(T& self, R (T::*fn)(A...), P&&... args) {
        if constexpr (std::is_same_v<R, Sequence>) {
            self.StartSequence((self.*fn)(std::forward<P>(args)...));
        } else {
            (self.*fn)(std::forward<P>(args)...);
        }
    }
    ClassInfo& info_;
};

class ClassRegistry {
  public:
    // Throws std::logic_error when the name is taken: content names a class by its name, so a second
    // class under the same name would silently replace the first for every scene.
    template <class T>
    ClassInfo& Register() {
        if (byName_.count(std::string_view(T::kTypeName)))
            throw std::logic_error(std::string("the class name \"") + T::kTypeName +
                                   "\" is registered twice");
        auto info = std::make_unique<ClassInfo>();
        info->name = T::kTypeName;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info->create = [] { return std::unique_ptr<Component>(new T()); };
        info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        ClassBinder<T> binder(*info);
        T::Bind(binder);
        ClassInfo& ref = *info;
        byName_[ref.name] = info.get();
        classes_.push_back(std::move(info));
        return ref;
    }
    const ClassInfo* Find(std::string_view name) const;
    const ClassInfo* InfoOf(const Component& c) const;
    // Puts every class-wide field back to its program-start value.
    void ResetStatics() const;
    const std::vector<std::unique_ptr<ClassInfo>>& classes() const { return classes_; }
    // Finds the first component of the class on the object (including derived classes).
    Component* FindOn(const GameObject& obj, std::string_view className) const;
    static Component* FindOn(const GameObject& obj, const ClassInfo& info);

    // Animator controllers belong to the UI kit: the scene loader reads a scene's "animators", and checks
    // the objects their events name, through what the UI kit registers with its classes; it never names
    // the controllers' class itself.
    struct ControllerContent {
        std::function<std::shared_ptr<const AnimatorController>(const std::string& name,
                                                                const nlohmann::json& j, ContentContext& ctx)>
            read;
        // Fails (at `place` and the event) when an event names an object the scene being built lacks.
        std::function<void(const AnimatorController& c, const std::string& place, ContentContext& ctx)>
            checkObjects;
    };
    void SetControllerContent(ControllerContent content) { controllerContent_ = std::move(content); }
    const ControllerContent& controllerContent() const { return controllerContent_; }

  private:
    ControllerContent controllerContent_;
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::map<std::string, ClassInfo*, std::less<>> byName_;
};

// Calls a registered operation on the component, checking the argument kind; throws on mismatch.
void CallOperation(const ClassRegistry& registry, Component& target, std::string_view operation,
                   const Value& arg);

}  // namespace velmora
