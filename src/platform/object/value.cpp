/*
 * Reads the content of a Value as the kind an operation expects. The readers test the variant's
 * alternative and pass any mismatch to one function that throws, with wording from ArgKindName.
 */
#include "platform/object/value.h"

#include <stdexcept>

namespace velmora {

const char* ArgKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "nothing";
        case ArgKind::Int:
            return "a whole number";
        case ArgKind::Float:
            return "a number";
        case ArgKind::Bool:
            return "true or false";
        case ArgKind::Text:
            return "a text";
        case ArgKind::Object:
            return "an object";
        case ArgKind::Sprite:
            return "a sprite";
    }
    return "?";
}

namespace {
// Being noreturn lets each reader end on this call without a return value.
[[noreturn]] void Mismatch(ArgKind want, ArgKind have) {
    throw std::invalid_argument(std::string("expected ") + ArgKindName(want) + ", got " + ArgKindName(have));
}
}  // namespace

int Value::AsInt() const {
    if (auto* i = std::get_if<int>(&v)) return *i;
    Mismatch(ArgKind::Int, kind());
}
// A whole number is accepted here, but AsInt takes no float: Value(3) reads as 3.0, while
// Value(2.5f).AsInt() throws "expected a whole number, got a number".
float Value::AsFloat() const {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    Mismatch(ArgKind::Float, kind());
}
bool Value::AsBool() const {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    Mismatch(ArgKind::Bool, kind());
}
const std::string& Value::AsText() const {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    Mismatch(ArgKind::Text, kind());
}
// An empty value reads as an unset handle, not as a mismatch; AsSprite likewise gives null.
Handle<GameObject> Value::AsObject() const {
    if (auto* h = std::get_if<Handle<GameObject>>(&v)) return *h;
    if (kind() == ArgKind::None) return {};
    Mismatch(ArgKind::Object, kind());
}
const SpriteAsset* Value::AsSprite() const {
    if (auto* s = std::get_if<const SpriteAsset*>(&v)) return *s;
    if (kind() == ArgKind::None) return nullptr;
    Mismatch(ArgKind::Sprite, kind());
}

}  // namespace velmora
