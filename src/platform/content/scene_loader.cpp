/*
 * Turns scene and animator JSON files into live objects, caching what it has read so that a good
 * file is parsed once. Build takes a document from LoadDoc, walks its "objects" through
 * BuildObject and at the end runs the reference fix-ups waiting in the ContentContext. That
 * context is passed down the whole walk: it carries the lookups for controllers and object paths,
 * and a place string that is rewritten at every step so that an error names the exact spot.
 * Controllers are looked up in the scene's own file first, then among the shared ones. Pointers
 * into the caches belong to the loader and last as long as it does.
 */
#include "platform/content/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/content/content_codec.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/text/quote.h"

namespace velmora {

namespace fs = std::filesystem;

// Once cached, an entry is neither replaced nor erased, so references to it and pointers to its
// controllers stay good until the loader is destroyed.
struct SceneLoader::Doc {
    // The path as messages show it, content/scenes/NAME.json, whatever folder contentDir_ really
    // is.
    std::string file;
    nlohmann::json json;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
};

// The registry and the catalog are kept by reference, so both must outlive the loader.
SceneLoader::SceneLoader(const ClassRegistry& registry, const AssetCatalog& assets, fs::path contentDir)
    : registry_(registry), assets_(assets), contentDir_(std::move(contentDir)) {}

// Defined here because the header only declares Doc, and destroying the map of unique_ptr<Doc>
// needs the complete type.
SceneLoader::~SceneLoader() = default;

namespace {
// Lets through letters, digits, '_' and '-' only. With no dot or slash allowed, a name such as
// "../x" cannot lead out of the content folder.
bool SafeName(std::string_view name) {
    if (name.empty()) return false;
    // The cast matters: std::isalnum is undefined for a negative char, which a non-ASCII byte can
    // be.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// `file` is the path that is opened, `shown` the name used in messages. Both a file that cannot be
// opened and one that is not JSON end as ContentError, so callers have one type to catch.
nlohmann::json ReadJson(const fs::path& file, const std::string& shown) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(shown + ": cannot be read");
    // Read whole, then parsed: the JSON reader is several times quicker on a string than on a stream.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors and numbers JSON cannot hold (1e400); the message gives the line and column.
        throw ContentError(shown + ": not valid JSON: " + Clip(e.what()));
    }
}
}  // namespace

bool SceneLoader::HasScene(std::string_view name) const {
    // Scene names come from content and the game; only plain names reach the file system.
    return SafeName(name) && fs::is_regular_file(contentDir_ / "scenes" / (std::string(name) + ".json"));
}

// Lists by extension only, without the name check. A file whose stem SafeName refuses is still
// listed, and building it then fails with "no scene", so ValidateAll reports it.
std::vector<std::string> SceneLoader::SceneNames() const {
    std::vector<std::string> out;
    if (!fs::is_directory(contentDir_ / "scenes")) return out;
    for (auto& e : fs::directory_iterator(contentDir_ / "scenes"))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    // Directory order is unspecified; sorting keeps the list, and the order of ValidateAll's scene
    // messages, the same on every machine.
    std::sort(out.begin(), out.end());
    return out;
}

// Goes through LoadDoc, so a file that parses but breaks the top-level rules or holds a bad
// controller gives nullptr too.
const nlohmann::json* SceneLoader::SceneDocument(std::string_view name) {
    try {
        return &LoadDoc(name).json;
    } catch (const ContentError&) {
        return nullptr;
    }
}

// Returns the cached document or reads and checks it. It enters the cache only after the last
// check, so a broken file is never kept: the next call reads it again and fails with its own
// message.
const SceneLoader::Doc& SceneLoader::LoadDoc(std::string_view name) {
    if (auto it = docs_.find(name); it != docs_.end()) return *it->second;
    if (!HasScene(name)) throw ContentError("no scene " + Quote(name) + " in content/scenes");
    auto doc = std::make_unique<Doc>();
    doc->file = "content/scenes/" + std::string(name) + ".json";
    doc->json = ReadJson(contentDir_ / "scenes" / (std::string(name) + ".json"), doc->file);
    const auto& j = doc->json;
    ContentContext ctx;
    ctx.assets = &assets_;
    ctx.registry = &registry_;
    ctx.file = doc->file;
    ctx.place = "(top)";
    if (!j.is_object()) ctx.Fail("a scene file is a JSON object");
    // Unknown keys are refused so that a misspelt one is reported, not silently ignored.
    for (auto& [key, val] : j.items())
        if (key != "scene" && key != "objects" && key != "animators" && key != "comment")
            ctx.Fail("unknown key " + Quote(key));
    // "scene" is optional, but when given it must equal the file's name. A value that is not a
    // string compares unequal and is refused as well.
    if (j.contains("scene") && j["scene"] != std::string(name))
        ctx.Fail("\"scene\" is " + QuoteJson(j["scene"]) + " but the file is named " + std::string(name));
    // The contains test must come first: operator[] on a const JSON object must not be given a key
    // that is absent.
    if (!j.contains("objects") || !j["objects"].is_array()) ctx.Fail("a scene needs a list \"objects\"");
    if (j.contains("animators")) {
        if (!j["animators"].is_object()) ctx.Fail("\"animators\" is an object of controllers");
        for (auto& [cname, cj] : j["animators"].items()) {
            ctx.place = "animators." + Clip(cname);
            ctx.CheckDepth(cj);
            doc->controllers.emplace(cname, ReadController(cname, cj, ctx));
        }
    }
    // Taken before the move, which leaves `doc` null; the Doc itself stays where it is on the
    // heap.
    const Doc& ref = *doc;
    docs_.emplace(std::string(name), std::move(doc));
    return ref;
}

// nullptr means that the name is not a plain one or that there is no such file; a file that exists
// but is broken throws. Neither result is cached, so a later call tries again.
const AnimatorController* SceneLoader::SharedController(std::string_view name) {
    if (auto it = shared_.find(name); it != shared_.end()) return it->second.get();
    if (!SafeName(name)) return nullptr;
    fs::path file = contentDir_ / "animators" / (std::string(name) + ".json");
    if (!fs::is_regular_file(file)) return nullptr;
    std::string shown = "content/animators/" + std::string(name) + ".json";
    ContentContext ctx;
    ctx.assets = &assets_;
    ctx.registry = &registry_;
    ctx.file = shown;
    ctx.place = "(top)";
    const nlohmann::json j = ReadJson(file, shown);
    ctx.CheckDepth(j);
    auto c = ReadController(std::string(name), j, ctx);
    // The raw pointer has to be read before `c` is moved into the map.
    const AnimatorController* raw = c.get();
    shared_.emplace(std::string(name), std::move(c));
    return raw;
}

std::shared_ptr<const AnimatorController> SceneLoader::ReadController(const std::string& name,
                                                                      const nlohmann::json& j,
                                                                      ContentContext& ctx) const {
    // The reader is registered from outside, so the loader can be used before there is one;
    // content with controllers is then refused with a message.
    const auto& read = registry_.controllerContent().read;
    if (!read) ctx.Fail("animator controllers need the engine's classes registered");
    return read(name, j, ctx);
}

// A scene's own controller hides a shared one of the same name. With an empty or unknown scene
// name only the shared ones are searched, while a broken scene file throws from here.
const AnimatorController* SceneLoader::FindController(const std::string& scene, std::string_view name) {
    if (!scene.empty() && HasScene(scene)) {
        const Doc& d = LoadDoc(scene);
        if (auto it = d.controllers.find(name); it != d.controllers.end()) return it->second.get();
    }
    return SharedController(name);
}

namespace {
// A single number stands for both axes: 2 gives {2, 2}. Anything else is left to the Vec2 codec.
Vec2 ReadVec2(const nlohmann::json& j, ContentContext& ctx) {
    Vec2 v;
    if (j.is_number()) {
        const float f = FloatFromContent(j, ctx);
        return {f, f};
    }
    Codec<Vec2>::Set(v, j, ctx);
    return v;
}

// Keys that are absent leave the transform's present values alone, except for the size of a
// stretched side. The place is put back at the end for the caller.
void ApplyRect(RectTransform& r, const nlohmann::json& j, ContentContext& ctx) {
    if (!j.is_object()) ctx.Fail("\"rect\" is an object");
    ctx.CheckDepth(j);
    std::string base = ctx.place;
    bool stretchX = false, stretchY = false;
    // The preset is applied before the loop below, so an explicit anchorMin or anchorMax overrides
    // it in whatever order the keys come.
    if (j.contains("anchor")) {
        ctx.place = base + ".anchor";
        static const std::map<std::string, std::pair<Vec2, Vec2>> presets = {
            {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}},
            {"stretch", {{0, 0}, {1, 1}}},
            {"top", {{0.5f, 1}, {0.5f, 1}}},
            {"bottom", {{0.5f, 0}, {0.5f, 0}}},
            {"left", {{0, 0.5f}, {0, 0.5f}}},
            {"right", {{1, 0.5f}, {1, 0.5f}}},
            {"top-left", {{0, 1}, {0, 1}}},
            {"top-right", {{1, 1}, {1, 1}}},
            {"bottom-left", {{0, 0}, {0, 0}}},
            {"bottom-right", {{1, 0}, {1, 0}}},
            {"top-stretch", {{0, 1}, {1, 1}}},
            {"bottom-stretch", {{0, 0}, {1, 0}}},
            {"middle-stretch", {{0, 0.5f}, {1, 0.5f}}},
            {"left-stretch", {{0, 0}, {0, 1}}},
            {"right-stretch", {{1, 0}, {1, 1}}},
            {"center-stretch", {{0.5f, 0}, {0.5f, 1}}},
        };
        if (!j["anchor"].is_string() || !presets.count(j["anchor"].get<std::string>()))
            ctx.Fail("unknown anchor " + QuoteJson(j["anchor"]));
        auto [mn, mx] = presets.at(j["anchor"].get<std::string>());
        r.anchorMin = mn;
        r.anchorMax = mx;
        // An axis is stretched when its two anchors differ. For "top-stretch", {0, 1} to {1, 1}, x
        // is stretched and y is not, so without a "size" the width delta becomes 0 and the height
        // delta is kept. Only a preset sets these flags; anchors written out by hand do not.
        stretchX = mn.x != mx.x;
        stretchY = mn.y != mx.y;
    }
    for (auto& [key, val] : j.items()) {
        ctx.place = base + "." + Clip(key);
        if (key == "anchor")
            continue;
        else if (key == "anchorMin")
            r.anchorMin = ReadVec2(val, ctx);
        else if (key == "anchorMax")
            r.anchorMax = ReadVec2(val, ctx);
        else if (key == "pos")
            r.anchoredPosition = ReadVec2(val, ctx);
        else if (key == "size")
            r.sizeDelta = ReadVec2(val, ctx);
        else if (key == "pivot")
            r.pivot = ReadVec2(val, ctx);
        else if (key == "scale") {
            Vec2 s = ReadVec2(val, ctx);
            // Content scales in two dimensions; the third stays 1.
            r.localScale = {s.x, s.y, 1};
        } else if (key == "z") {
            r.z = FloatFromContent(val, ctx);
        } else
            ctx.Fail("unknown rect key (anchor, anchorMin, anchorMax, pos, size, pivot, scale, z)");
    }
    // A stretched side with no size given fills its anchors exactly.
    if (!j.contains("size")) r.sizeDelta = {stretchX ? 0.f : r.sizeDelta.x, stretchY ? 0.f : r.sizeDelta.y};
    ctx.place = base;
}
}  // namespace

// Creates one object, then its components, then its children by calling itself. References cannot
// be settled here, since the object they name may come later in the file; they wait for the end of
// Build.
void SceneLoader::BuildObject(const nlohmann::json& j, Scene& scene, GameObject* parent, ContentContext& ctx,
                              int depth) {
    std::string base = ctx.place;
    // Roots come in at depth 1, so a chain of exactly kMaxObjectDepth objects is still accepted.
    // The limit also bounds this function's own recursion.
    if (depth > kMaxObjectDepth)
        ctx.Fail("objects nest more than " + std::to_string(kMaxObjectDepth) + " levels deep");
    if (!j.is_object()) ctx.Fail("an object is a JSON object");
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        ctx.Fail("an object needs a \"name\"");
    std::string name = j["name"].get<std::string>();
    // Object paths are split at '/', so a name holding one could not be reached by a path.
    if (name.find('/') != std::string::npos) ctx.Fail("an object name cannot hold '/'");
    GameObject* obj = parent ? parent->CreateChild(name) : scene.CreateRoot(name);
    ctx.place = base + "(" + Clip(name) + ")";
    // The place grows with the tree: "objects[0]" becomes "objects[0](Shop)", and its third child
    // starts as "objects[0](Shop).children[2]".
    std::string here = ctx.place;
    for (auto& [key, val] : j.items()) {
        ctx.place = here + "." + Clip(key);
        if (key == "name" || key == "components" || key == "children" || key == "comment") continue;
        if (key == "active") {
            if (!val.is_boolean()) ctx.Fail("expected true or false");
            obj->active_ = val.get<bool>();
        } else if (key == "rect") {
            ApplyRect(obj->rect(), val, ctx);
        } else {
            ctx.Fail("unknown object key (name, active, rect, components, children)");
        }
    }
    if (j.contains("components")) {
        ctx.place = here + ".components";
        if (!j["components"].is_array()) ctx.Fail("\"components\" is a list");
        size_t i = 0;
        for (auto& cj : j["components"]) {
            std::string cplace = here + ".components[" + std::to_string(i++) + "]";
            ctx.place = cplace;
            if (!cj.is_object() || !cj.contains("class") || !cj["class"].is_string())
                ctx.Fail("a component needs a \"class\"");
            std::string cls = cj["class"].get<std::string>();
            const ClassInfo* info = registry_.Find(cls);
            if (!info) ctx.Fail("unknown class " + Quote(cls));
            // A class may be registered without a create function; such a class is known but
            // cannot be made from content.
            if (!info->create) ctx.Fail("class " + Quote(cls) + " cannot be placed in a scene");
            std::unique_ptr<Component> comp = info->create();
            comp->gameObject_ = obj;
            // Refers to the component itself, not to the unique_ptr, so it stays valid after the
            // move into the list.
            Component& c = *comp;
            obj->components_.push_back(std::move(comp));
            // A field is set once: a second setting (directly and again under "fields") would replace a
            // list whose elements the pending reference fix-ups still point at.
            std::set<std::string, std::less<>> given;
            // Shared by fields written directly in the component and those under "fields", so both
            // go through the same checks and the same `given` set. The place is set first, so each
            // failure names the class and the field.
            auto setField = [&](const std::string& fname, const nlohmann::json& fval) {
                ctx.place = cplace + "(" + cls + ")." + Clip(fname);
                const FieldInfo* f = info->FindField(fname);
                if (!f) ctx.Fail(cls + " has no field " + Quote(fname));
                if (!f->settable) ctx.Fail(cls + "." + fname + " is not set by content");
                if (!given.insert(fname).second)
                    ctx.Fail(cls + "." + fname + " is given twice, directly and under \"fields\"");
                ctx.CheckDepth(fval);
                f->set(c, fval, ctx);
            };
            for (auto& [key, val] : cj.items()) {
                if (key == "class" || key == "comment") continue;
                if (key == "enabled") {
                    ctx.place = cplace + ".enabled";
                    if (!val.is_boolean()) ctx.Fail("expected true or false");
                    c.enabled_ = val.get<bool>();
                } else if (key == "fields") {
                    ctx.place = cplace + ".fields";
                    if (!val.is_object()) ctx.Fail("\"fields\" is an object");
                    for (auto& [fname, fval] : val.items()) setField(fname, fval);
                } else {
                    setField(key, val);
                }
            }
        }
    }
    if (j.contains("children")) {
        ctx.place = here + ".children";
        if (!j["children"].is_array()) ctx.Fail("\"children\" is a list");
        size_t i = 0;
        for (auto& kj : j["children"]) {
            ctx.place = here + ".children[" + std::to_string(i++) + "]";
            BuildObject(kj, scene, obj, ctx, depth + 1);
        }
    }
    ctx.place = base;
}

// LoadDoc comes first, so the document is already cached when a controller lookup asks for it
// again. If anything throws, the half-built scene is released with its unique_ptr.
std::unique_ptr<Scene> SceneLoader::Build(std::string_view name, Engine& engine) {
    const Doc& doc = LoadDoc(name);
    auto scene = std::make_unique<Scene>(std::string(name), &engine);
    ContentContext ctx;
    ctx.assets = &assets_;
    ctx.registry = &registry_;
    ctx.file = doc.file;
    std::string sceneName(name);
    // The scene name is captured as a copy, since `name` is only a view of the caller's text.
    ctx.findController = [this, sceneName](std::string_view c) { return FindController(sceneName, c); };
    Scene* raw = scene.get();
    // Leading slashes are dropped and the first part picks the root: "/Canvas/Shop/Title" finds
    // the root "Canvas" and then "Shop/Title" below it. An unknown root, or a path of slashes only
    // with no root to match, gives no object.
    ctx.resolve = [raw](std::string_view path) -> GameObject* {
        while (!path.empty() && path.front() == '/') path.remove_prefix(1);
        size_t slash = path.find('/');
        GameObject* root = raw->FindRoot(path.substr(0, slash), false);
        if (!root || slash == std::string_view::npos) return root;
        return root->Find(path.substr(slash + 1));
    };
    // The scene's own controllers name objects of this scene, played or not: checked before the objects'
    // own references, so a bad path is named where it is written.
    if (const auto& check = registry_.controllerContent().checkObjects)
        for (const auto& [cname, controller] : doc.controllers)
            check(*controller, "animators." + Clip(cname), ctx);
    size_t i = 0;
    for (auto& oj : doc.json["objects"]) {
        ctx.place = "objects[" + std::to_string(i++) + "]";
        BuildObject(oj, *scene, nullptr, ctx, 1);
    }
    // Runs only after the last object is built, so a reference may point forward in the file or
    // into another root's tree.
    for (auto& d : ctx.deferred) d();
    return scene;
}

// A scene stops at its first fault, so it adds at most one message; the next scene is still tried.
std::vector<std::string> SceneLoader::ValidateAll(Engine& engine) {
    std::vector<std::string> problems;
    for (const std::string& name : SceneNames()) {
        try {
            // Built only for its checks; the scene is destroyed at the end of the try block.
            std::unique_ptr<Scene> s = Build(name, engine);
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }
    if (fs::is_directory(contentDir_ / "animators"))
        for (auto& e : fs::directory_iterator(contentDir_ / "animators")) {
            if (e.path().extension() != ".json") continue;
            try {
                // Broken content throws and is reported by the catch, so a null here is left for a
                // name that SafeName refuses or an entry that is not a regular file.
                if (!SharedController(e.path().stem().string()))
                    problems.push_back("content/animators/" + e.path().filename().string() + ": bad name");
            } catch (const std::exception& ex) {
                problems.push_back(ex.what());
            }
        }
    for (std::string& p : engine.assets().CheckPages()) problems.push_back(std::move(p));
    return problems;
}

}  // namespace velmora
