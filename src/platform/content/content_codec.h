#pragma once
// How field values travel between content (JSON) and C++ members, and how operation arguments are typed.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/content/assets.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/math.h"
#include "platform/object/value.h"
#include "platform/text/quote.h"

namespace velmora {

class GameObject;
class ClassRegistry;

// Broken content: the message names the file and the place in it.
class ContentError : public std::runtime_error {
  public:
    explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

// What a field setter needs while a scene is being built.
struct AnimatorController;

// How deep content may nest: objects in objects, and arrays and objects inside one value. The game's own
// scenes stay far below both; a file nested thousands of levels deep is refused instead of exhausting the
// stack.
inline constexpr int kMaxObjectDepth = 256;
inline constexpr int kMaxValueDepth = 64;

struct ContentContext {
    const AssetCatalog* assets = nullptr;
    const ClassRegistry* registry = nullptr;
    // Finds an animator controller by name for the scene being built; nullptr when none.
    std::function<const AnimatorController*(std::string_view)> findController;
    std::string file;
    std::string place;
    // Finds an object by path from the scene root, active or not; nullptr when none.
    std::function<GameObject*(std::string_view)> resolve;
    // References are resolved once the whole tree exists.
    std::vector<std::function<void()>> deferred;

    // Throws ContentError "file: place: what"; a very long place keeps its start and its end.
    [[noreturn]] void Fail(const std::string& what) const;
    // Fails when the value nests arrays and objects more than kMaxValueDepth levels deep.
    void CheckDepth(const nlohmann::json& value) const;
    // Resolves the path once the tree exists and hands the object over; a missing object fails with the
    // place the path was written at.
    void DeferObject(std::string path, std::function<void(GameObject&, ContentContext&)> assign);
};

std::string PathOf(const GameObject* obj);  // "" for none
// A float as the shortest decimal that reads back as the same float (0.2f shows as 0.2, not 0.200000003).
double FloatJson(float f);
// Finds the component of a type on an object without needing the full GameObject definition here.
Component* FirstComponentWhere(GameObject& obj, const std::function<bool(Component&)>& pred);

// A codec says how one C++ type travels to and from content: TypeName() for messages, Set(value, json,
// context) to read content, Get(value, json&) to write it out. Only declarations live here: the bodies
// that touch JSON are compiled once, in content_codec.cpp, so the many files that register fields never
// parse the JSON library.
// Numbers from content, refused (naming what was expected) when they are not numbers of that kind or do not
// fit it: 4294967297 is not a 32-bit whole number, 1e300 is not a float.
int IntFromContent(const nlohmann::json& j, ContentContext& ctx, const char* expected = "a whole number");
float FloatFromContent(const nlohmann::json& j, ContentContext& ctx, const char* expected = "a number");

// A name that must be one of a fixed set (an enumerated field's values, in order); returns its position.
// Anything else, a misspelt name included, is broken content whose message lists the names.
size_t NameFromContent(const nlohmann::json& j, ContentContext& ctx, std::span<const std::string_view> names);

template <class V, class = void>
struct Codec;

template <>
struct Codec<int> {
    static std::string TypeName() { return "int"; }
    static void Set(int& v, const nlohmann::json& j, ContentContext& ctx);
    static void Get(int v, nlohmann::json& out);
};
template <>
struct Codec<float> {
    static std::string TypeName() { return "float"; }
    static void Set(float& v, const nlohmann::json& j, ContentContext& ctx);
    static void Get(float v, nlohmann::json& out);
};
template <>
struct Codec<bool> {
    static std::string TypeName() { return "bool"; }
    static void Set(bool& v, const nlohmann::json& j, ContentContext& ctx);
    static void Get(bool v, nlohmann::json& out);
};
template <>
struct Codec<std::string> {
    static std::string TypeName() { return "text"; }
    static void Set(std::string& v, const nlohmann::json& j, ContentContext& ctx);
    static void Get(const std::string& v, nlohmann::json& out);
};
template <>
struct Codec<Color> {
    static std::string TypeName() { return "colour"; }
    static void Set(Color& v, const nlohmann::json& j, ContentContext& ctx);
    static void Get(const Color& c, nlohmann::json& out);
};
template <>
struct Codec<Vec2> {
    static std::string TypeName() { return "vector2"; }
    static void Set(Vec2& v, const nlohmann::json& j, ContentContext& ctx);
    static void Get(const Vec2& v, nlohmann::json& out);
};
template <>
struct Codec<Vec3> {
    static std::string TypeName() { return "vector3"; }
    static void Set(Vec3& v, const nlohmann::json& j, ContentContext& ctx);
    static void Get(const Vec3& v, nlohmann::json& out);
};
template <>
struct Codec<const SpriteAsset*> {
    static std::string TypeName() { return "sprite"; }
    static void Set(const SpriteAsset*& v, const nlohmann::json& j, ContentContext& ctx);
    static void Get(const SpriteAsset* s, nlohmann::json& out);
};
template <>
struct Codec<const SoundAsset*> {
    static std::string TypeName() { return "sound"; }
    static void Set(const SoundAsset*& v, const nlohmann::json& j, ContentContext& ctx);
    static void Get(const SoundAsset* s, nlohmann::json& out);
};

// A reference to an object, by path from the scene root.
template <>
struct Codec<Handle<GameObject>> {
    static std::string TypeName() { return "object"; }
    static void Set(Handle<GameObject>& v, const nlohmann::json& j, ContentContext& ctx);
    static void Get(const Handle<GameObject>& h, nlohmann::json& out);
};

// The JSON side of the codecs below, shared by every type they are used with.
namespace codec {
// A component reference: null clears it at once (assign(nullptr)); a path is resolved once the tree
// exists and the object's first live component that `is` accepts is assigned.
void SetComponentReference(const nlohmann::json& j, ContentContext& ctx, const char* typeName,
                           bool (*is)(Component&), std::function<void(Component*)> assign);
void GetComponentReference(const Component* c, nlohmann::json& out);
// A list: `resize` makes room for every element, then `setAt` reads each one with its index in the place.
void SetList(const nlohmann::json& j, ContentContext& ctx, const std::string& elementType,
             const std::function<void(size_t)>& resize,
             const std::function<void(size_t, const nlohmann::json&, ContentContext&)>& setAt);
void GetList(nlohmann::json& out, size_t count, const std::function<void(size_t, nlohmann::json&)>& getAt);
// A record's field, for a record reached through a pointer to it.
struct RecordField {
    std::string name;
    std::function<void(void*, const nlohmann::json&, ContentContext&)> set;
    std::function<void(const void*, nlohmann::json&)> get;
};
void SetRecord(void* record, const nlohmann::json& j, ContentContext& ctx, const char* typeName,
               const std::vector<RecordField>& fields);
void GetRecord(const void* record, nlohmann::json& out, const std::vector<RecordField>& fields);
}  // namespace codec

// A reference to a component: the path of the object that carries it.
template <class C>
struct Codec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static std::string TypeName() { return std::string("reference to ") + C::kTypeName; }
    static void Set(Handle<C>& v, const nlohmann::json& j, ContentContext& ctx) {
        codec::SetComponentReference(
            j, ctx, C::kTypeName, [](Component& k) { return dynamic_cast<C*>(&k) != nullptr; },
            [&v](Component* c) { v = c ? HandleOf(static_cast<C*>(c)) : Handle<C>(); });
    }
    static void Get(const Handle<C>& h, nlohmann::json& out) { codec::GetComponentReference(h.get(), out); }
};

// Whether values of a type can name sprites (a sprite, a list of them, a record with one): the drawer
// fetches what such fields name before a scene's first frame. Types that hold sprites in other ways
// (a bound call's argument) say so with their own specialisation.
template <class V, class = void>
struct SpriteHolding {
    static bool Holds() { return false; }
};
template <>
struct SpriteHolding<const SpriteAsset*> {
    static bool Holds() { return true; }
};
template <class V>
struct SpriteHolding<std::vector<V>> {
    static bool Holds() { return SpriteHolding<V>::Holds(); }
};

// A plain value record with its own field list: T::BindRecord(RecordBinder<T>&).
template <class T>
class RecordBinder {
  public:
    template <class V>
    RecordBinder& Field(const char* name, V T::*member) {
        holdsSprites = holdsSprites || SpriteHolding<V>::Holds();
        entries.push_back(codec::RecordField{name,
                                             [member](void* t, const nlohmann::json& j, ContentContext& ctx) {
                                                 Codec<V>::Set(static_cast<T*>(t)->*member, j, ctx);
                                             },
                                             [member](const void* t, nlohmann::json& out) {
                                                 Codec<V>::Get(static_cast<const T*>(t)->*member, out);
                                             }});
        return *this;
    }
    std::vector<codec::RecordField> entries;
    bool holdsSprites = false;
};

template <class T>
struct Codec<T, std::void_t<decltype(T::BindRecord(std::declval<RecordBinder<T>&>()))>> {
    static const RecordBinder<T>& Binder() {
        static const RecordBinder<T> b = [] {
            RecordBinder<T> r;
            T::BindRecord(r);
            return r;
        }();
        return b;
    }
    static std::string TypeName() { return T::kTypeName; }
    static void Set(T& v, const nlohmann::json& j, ContentContext& ctx) {
        codec::SetRecord(&v, j, ctx, T::kTypeName, Binder().entries);
    }
    static void Get(const T& v, nlohmann::json& out) { codec::GetRecord(&v, out, Binder().entries); }
};
template <class T>
struct SpriteHolding<T, std::void_t<decltype(T::BindRecord(std::declval<RecordBinder<T>&>()))>> {
    static bool Holds() { return Codec<T>::Binder().holdsSprites; }
};

template <class V>
struct Codec<std::vector<V>> {
    static std::string TypeName() {
        // Appended rather than "list of " + ...: GCC 12 at -O3 misreads that concatenation of a list of
        // handles (a false -Wstringop-overread).
        std::string name = "list of ";
        name += Codec<V>::TypeName();
        return name;
    }
    static void Set(std::vector<V>& v, const nlohmann::json& j, ContentContext& ctx) {
        codec::SetList(
            j, ctx, Codec<V>::TypeName(),
            [&v](size_t n) {
                v.clear();
                v.resize(n);
            },
            [&v](size_t i, const nlohmann::json& e, ContentContext& c) { Codec<V>::Set(v[i], e, c); });
    }
    static void Get(const std::vector<V>& v, nlohmann::json& out) {
        codec::GetList(out, v.size(), [&v](size_t i, nlohmann::json& e) { Codec<V>::Get(v[i], e); });
    }
};

// How an operation's parameter type maps onto an argument kind.
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int From(const Value& v) { return v.AsInt(); }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float From(const Value& v) { return v.AsFloat(); }
};
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool From(const Value& v) { return v.AsBool(); }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::Text;
    static std::string From(const Value& v) { return v.AsText(); }
};
template <>
struct ArgTraits<Handle<GameObject>> {
    static constexpr ArgKind kind = ArgKind::Object;
    static Handle<GameObject> From(const Value& v) { return v.AsObject(); }
};
template <>
struct ArgTraits<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static GameObject* From(const Value& v) { return v.AsObject().get(); }
};
template <>
struct ArgTraits<const SpriteAsset*> {
    static constexpr ArgKind kind = ArgKind::Sprite;
    static const SpriteAsset* From(const Value& v) { return v.AsSprite(); }
};

// Reads an operation argument from content JSON for the given kind (object paths resolve through ctx).
Value ArgFromJson(ArgKind kind, const nlohmann::json& j, ContentContext& ctx, Value* deferredTarget);

}  // namespace velmora
