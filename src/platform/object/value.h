#pragma once
// The argument of an operation called by content, by name or by the headless driver.
#include <string>
#include <variant>

#include "platform/object/handle.h"

namespace velmora {

class GameObject;
struct SpriteAsset;

enum class ArgKind { None, Int, Float, Bool, Text, Object, Sprite };

const char* ArgKindName(ArgKind k);

struct Value {
    std::variant<std::monostate, int, float, bool, std::string, Handle<GameObject>, const SpriteAsset*> v;

    Value() = default;
    Value(int i) : v(i) {}
    Value(float f) : v(f) {}
    Value(bool b) : v(b) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(const char* s) : v(std::string(s)) {}
    Value(Handle<GameObject> h) : v(std::move(h)) {}
    Value(const SpriteAsset* s) : v(s) {}

    ArgKind kind() const { return static_cast<ArgKind>(v.index()); }
    // Typed reads; a mismatch throws with a message that names both kinds.
    int AsInt() const;
    float AsFloat() const;
    bool AsBool() const;
    const std::string& AsText() const;
    Handle<GameObject> AsObject() const;
    const SpriteAsset* AsSprite() const;
};

}  // namespace velmora
