/*
 * Turns JSON values into C++ fields, lists, records and operation arguments, and writes fields
 * back out as JSON. Plain values are checked and stored at once, while non-null paths to objects
 * and components are queued in the context and assigned when the queue runs, after the tree is
 * built. List and record readers extend the context's place as they descend and put it back
 * afterwards, so a refusal deep inside names the exact element. Refusals go through the context's
 * Fail, which throws, so a setter that returns has accepted its input.
 */
#include "platform/content/content_codec.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/object/game_object.h"
#include "platform/text/charconv_compat.h"

namespace velmora {

std::string PathOf(const GameObject* obj) {
    return obj ? obj->Path() : std::string();
}

// to_chars without a precision gives the shortest text that identifies the float, and strtod reads
// that text as a double: 0.2f becomes "0.2", then the double 0.2. Widening the float directly
// would keep its binary error and write a long tail of digits.
double FloatJson(float f) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    // to_chars writes no terminating zero, so the text is copied into a string before strtod sees
    // it.
    return std::strtod(std::string(buf, res.ptr).c_str(), nullptr);
}

Component* FirstComponentWhere(GameObject& obj, const std::function<bool(Component&)>& pred) {
    // Components that are no longer alive can still be in the list, so they are passed over before
    // the predicate sees them.
    for (auto& c : obj.components())
        if (c->IsAlive() && pred(*c)) return c.get();
    return nullptr;
}

void ContentContext::Fail(const std::string& what) const {
    throw ContentError(file + ": " + ClipMiddle(place) + ": " + what);
}

void ContentContext::CheckDepth(const nlohmann::json& value) const {
    // Walked without recursion: the value may be nested far deeper than the stack allows.
    std::vector<std::pair<const nlohmann::json*, int>> open{{&value, 1}};
    // The outermost list or object counts as level 1, so [[5]] reaches level 2 and the number adds
    // nothing. With a limit of 64, 64 nested lists pass and the 65th fails.
    while (!open.empty()) {
        // Copied out of the vector, because pop_back destroys the entry and the pushes below may
        // move the storage.
        auto [v, depth] = open.back();
        open.pop_back();
        if (!v->is_structured()) continue;
        if (depth > kMaxValueDepth)
            Fail("the value nests more than " + std::to_string(kMaxValueDepth) +
                 " levels of lists and objects");
        for (const auto& e : *v)
            if (e.is_structured()) open.emplace_back(&e, depth + 1);
    }
}

int IntFromContent(const nlohmann::json& j, ContentContext& ctx, const char* expected) {
    if (!j.is_number_integer()) ctx.Fail(std::string("expected ") + expected + ", found " + QuoteJson(j));
    // Unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would become
    // -1 and pass for a small number. A number written with a fraction, such as 3.0, was already
    // refused above because the JSON library holds it as floating point.
    const bool fits = j.is_number_unsigned()
                          ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                          : j.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                j.get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) ctx.Fail(QuoteJson(j) + " is out of range for " + expected + " (-2147483648 to 2147483647)");
    return static_cast<int>(j.get<int64_t>());
}

float FloatFromContent(const nlohmann::json& j, ContentContext& ctx, const char* expected) {
    if (!j.is_number()) ctx.Fail(std::string("expected ") + expected + ", found " + QuoteJson(j));
    const double d = j.get<double>();
    // Written as a negated <= so that NaN, which fails every comparison, is refused too. The check
    // must precede the cast, since converting a double beyond float's range is undefined.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
        ctx.Fail(QuoteJson(j) + " is out of range for " + expected + " (a float holds up to about 3.4e38)");
    return static_cast<float>(d);
}

// The match is exact, case included, and the first equal name wins. A value that is not a string
// skips the search and ends in the same failure, which never returns, so no return follows it.
size_t NameFromContent(const nlohmann::json& j, ContentContext& ctx,
                       std::span<const std::string_view> names) {
    if (j.is_string())
        for (size_t i = 0; i < names.size(); ++i)
            if (j.get_ref<const std::string&>() == names[i]) return i;
    std::string allowed;
    for (std::string_view n : names) allowed += (allowed.empty() ? "" : ", ") + Quote(n);
    ctx.Fail("expected one of " + allowed + ", found " + QuoteJson(j));
}

void Codec<int>::Set(int& v, const nlohmann::json& j, ContentContext& ctx) {
    v = IntFromContent(j, ctx);
}
void Codec<int>::Get(int v, nlohmann::json& out) {
    out = v;
}

void Codec<float>::Set(float& v, const nlohmann::json& j, ContentContext& ctx) {
    v = FloatFromContent(j, ctx);
}
void Codec<float>::Get(float v, nlohmann::json& out) {
    out = FloatJson(v);
}

void Codec<bool>::Set(bool& v, const nlohmann::json& j, ContentContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false, found " + QuoteJson(j));
    v = j.get<bool>();
}
void Codec<bool>::Get(bool v, nlohmann::json& out) {
    out = v;
}

void Codec<std::string>::Set(std::string& v, const nlohmann::json& j, ContentContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a text, found " + QuoteJson(j));
    v = j.get<std::string>();
}
void Codec<std::string>::Get(const std::string& v, nlohmann::json& out) {
    out = v;
}

void Codec<Color>::Get(const Color& c, nlohmann::json& out) {
    // A braced list of numbers becomes a JSON array. Alpha is always written, even when it is 1,
    // and Set reads this form back through its list branch.
    out = {FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)};
}
void Codec<Vec2>::Get(const Vec2& v, nlohmann::json& out) {
    out = {FloatJson(v.x), FloatJson(v.y)};
}
void Codec<Vec3>::Get(const Vec3& v, nlohmann::json& out) {
    out = {FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)};
}
void Codec<const SpriteAsset*>::Get(const SpriteAsset* s, nlohmann::json& out) {
    out = s ? nlohmann::json(s->name) : nlohmann::json();
}
void Codec<const SoundAsset*>::Get(const SoundAsset* s, nlohmann::json& out) {
    out = s ? nlohmann::json(s->name) : nlohmann::json();
}

void Codec<Color>::Set(Color& v, const nlohmann::json& j, ContentContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Alpha starts at 255, so the seven-character form comes out opaque: "#ff8000" gives 255,
        // 128, 0 and 255, stored as 1, about 0.502, 0 and 1. Text of another length, or without
        // the '#', leaves n at 0 and is refused.
        unsigned r = 0, g = 0, b = 0, a = 255;
        int n = 0;
        if (s.size() == 7 && s[0] == '#') n = std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b);
        if (s.size() == 9 && s[0] == '#') n = std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a);
        if (n < 3) ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + QuoteJson(j));
        v = {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        ctx.Fail("expected a colour [r, g, b, a], found " + QuoteJson(j));
    // Checked before the conversion so that the message shows the whole colour rather than the one
    // bad part. List parts are stored unscaled, where 1 matches hex ff, and are not clamped.
    for (auto& e : j)
        if (!e.is_number()) ctx.Fail("colour parts must be numbers, found " + QuoteJson(j));
    v = {FloatFromContent(j[0], ctx), FloatFromContent(j[1], ctx), FloatFromContent(j[2], ctx),
         j.size() == 4 ? FloatFromContent(j[3], ctx) : 1.f};
}

void Codec<Vec2>::Set(Vec2& v, const nlohmann::json& j, ContentContext& ctx) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        ctx.Fail("expected [x, y], found " + QuoteJson(j));
    v = {FloatFromContent(j[0], ctx), FloatFromContent(j[1], ctx)};
}

// Two numbers are accepted as well, with z taken as 0: [3, 4] becomes (3, 4, 0).
void Codec<Vec3>::Set(Vec3& v, const nlohmann::json& j, ContentContext& ctx) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3))
        ctx.Fail("expected [x, y, z], found " + QuoteJson(j));
    for (auto& e : j)
        if (!e.is_number()) ctx.Fail("expected [x, y, z], found " + QuoteJson(j));
    v = {FloatFromContent(j[0], ctx), FloatFromContent(j[1], ctx),
         j.size() == 3 ? FloatFromContent(j[2], ctx) : 0.f};
}

void Codec<const SpriteAsset*>::Set(const SpriteAsset*& v, const nlohmann::json& j, ContentContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a sprite name, found " + QuoteJson(j));
    // Without a catalog every name counts as unknown. The pointer belongs to the catalog, which
    // must outlive the field; AddSprite overwrites an existing entry in place, so replacing a
    // sprite keeps this pointer valid.
    v = ctx.assets ? ctx.assets->FindSprite(j.get<std::string>()) : nullptr;
    if (!v) ctx.Fail("unknown sprite " + QuoteJson(j));
}

void Codec<const SoundAsset*>::Set(const SoundAsset*& v, const nlohmann::json& j, ContentContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a sound name, found " + QuoteJson(j));
    v = ctx.assets ? ctx.assets->FindSound(j.get<std::string>()) : nullptr;
    if (!v) ctx.Fail("unknown sound " + QuoteJson(j));
}

void Codec<Handle<GameObject>>::Set(Handle<GameObject>& v, const nlohmann::json& j, ContentContext& ctx) {
    if (j.is_null()) {
        v.Reset();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected an object path, found " + QuoteJson(j));
    // The field is captured by reference and written only when the queue runs, so it must stay at
    // the same address until then. Until that moment it keeps its old value.
    ctx.DeferObject(j.get<std::string>(), [&v](GameObject& obj, ContentContext&) { v = obj.handle(); });
}

void ContentContext::DeferObject(std::string path, std::function<void(GameObject&, ContentContext&)> assign) {
    std::string at = place;
    // The queued call holds this context's address, so the context must be neither moved nor
    // destroyed before the queue has run, and resolve must be set by then.
    deferred.push_back([this, path = std::move(path), at, assign = std::move(assign)] {
        // By now place has moved on to other content, so the spot where the path was written is
        // restored first; failures here and inside assign then point to it.
        place = at;
        GameObject* obj = resolve(path);
        if (!obj) Fail("no object at path " + Quote(path));
        assign(*obj, *this);
    });
}

void Codec<Handle<GameObject>>::Get(const Handle<GameObject>& h, nlohmann::json& out) {
    GameObject* o = h.get();
    out = o ? nlohmann::json(o->Path()) : nlohmann::json();
}

namespace codec {

// The type name is kept as a bare pointer until the queue runs, so it must be a string that lives
// that long, such as a static kTypeName.
void SetComponentReference(const nlohmann::json& j, ContentContext& ctx, const char* typeName,
                           bool (*is)(Component&), std::function<void(Component*)> assign) {
    if (j.is_null()) {
        assign(nullptr);
        return;
    }
    if (!j.is_string()) ctx.Fail("expected the path of an object with " + std::string(typeName));
    std::string path = j.get<std::string>();
    ctx.DeferObject(path,
                    [path, typeName, is, assign = std::move(assign)](GameObject& obj, ContentContext& c) {
                        Component* comp = FirstComponentWhere(obj, is);
                        if (!comp) c.Fail("the object " + Quote(path) + " has no " + std::string(typeName));
                        assign(comp);
                    });
}

// Only the owning object's path is written, not which component it was; reading it back takes the
// first live match on that object.
void GetComponentReference(const Component* c, nlohmann::json& out) {
    out = c ? nlohmann::json(PathOf(&c->gameObject())) : nlohmann::json();
}

void SetList(const nlohmann::json& j, ContentContext& ctx, const std::string& elementType,
             const std::function<void(size_t)>& resize,
             const std::function<void(size_t, const nlohmann::json&, ContentContext&)>& setAt) {
    if (!j.is_array()) ctx.Fail("expected a list of " + elementType);
    // Sized once, before any element is read: reference elements queue the address of their slot,
    // and growing the list later would move those slots.
    resize(j.size());
    std::string base = ctx.place;
    for (size_t i = 0; i < j.size(); ++i) {
        // Built from the saved base each time, so the indexes replace one another: "items[0]",
        // then "items[1]", not "items[0][1]".
        ctx.place = base + "[" + std::to_string(i) + "]";
        setAt(i, j[i], ctx);
    }
    ctx.place = base;
}

void GetList(nlohmann::json& out, size_t count, const std::function<void(size_t, nlohmann::json&)>& getAt) {
    out = nlohmann::json::array();
    for (size_t i = 0; i < count; ++i) {
        // A fresh null for each element, since the previous one was moved from; an element whose
        // getter writes nothing stays null in the list.
        nlohmann::json e;
        getAt(i, e);
        out.push_back(std::move(e));
    }
}

// Fields absent from the JSON keep the values the record already has. Keys are visited in the JSON
// library's sorted order rather than the order written, so setters must not depend on file order,
// and those that ran before a failure have already changed the record.
void SetRecord(void* record, const nlohmann::json& j, ContentContext& ctx, const char* typeName,
               const std::vector<RecordField>& fields) {
    if (!j.is_object()) ctx.Fail(std::string("expected an object for ") + typeName);
    std::string base = ctx.place;
    for (auto& [key, val] : j.items()) {
        const RecordField* f = nullptr;
        for (auto& cand : fields)
            if (cand.name == key) f = &cand;
        // Set before the unknown-field check, so that failure also names the key in its place.
        ctx.place = base + "." + key;
        if (!f) ctx.Fail(std::string("unknown field of ") + typeName + " " + Quote(key));
        f->set(record, val, ctx);
    }
    ctx.place = base;
}

void GetRecord(const void* record, nlohmann::json& out, const std::vector<RecordField>& fields) {
    out = nlohmann::json::object();
    // Indexing by name creates the entry as null and the getter fills it; every field is written,
    // including those still at their defaults.
    for (auto& f : fields) f.get(record, out[f.name]);
}

}  // namespace codec

// Everything but a non-null object path is complete on return, and deferredTarget is used only for
// that case.
Value ArgFromJson(ArgKind kind, const nlohmann::json& j, ContentContext& ctx, Value* deferredTarget) {
    switch (kind) {
        case ArgKind::None:
            if (!j.is_null()) ctx.Fail("this operation takes no argument");
            return {};
        case ArgKind::Int:
            return Value(IntFromContent(j, ctx, "a whole number argument"));
        case ArgKind::Float:
            return Value(FloatFromContent(j, ctx, "a number argument"));
        case ArgKind::Bool:
            if (!j.is_boolean()) ctx.Fail("expected true or false, found " + QuoteJson(j));
            return Value(j.get<bool>());
        case ArgKind::Text:
            if (!j.is_string()) ctx.Fail("expected a text argument, found " + QuoteJson(j));
            return Value(j.get<std::string>());
        case ArgKind::Sprite: {
            const SpriteAsset* s = nullptr;
            Codec<const SpriteAsset*>::Set(s, j, ctx);
            return Value(s);
        }
        case ArgKind::Object: {
            if (j.is_null()) return Value(Handle<GameObject>());
            if (!j.is_string()) ctx.Fail("expected an object path argument, found " + QuoteJson(j));
            // The empty handle returned below is a placeholder; the queued call later overwrites
            // *deferredTarget with the real one. The caller must store the returned value before
            // the queue runs, or it would wipe out the resolved object, and the target must still
            // exist then.
            ctx.DeferObject(j.get<std::string>(), [deferredTarget](GameObject& obj, ContentContext&) {
                *deferredTarget = Value(obj.handle());
            });
            return Value(Handle<GameObject>());
        }
    }
    // Reached only when kind matches none of the cases above.
    return {};
}

}  // namespace velmora
