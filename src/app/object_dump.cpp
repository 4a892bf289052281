/*
 * Builds JSON snapshots from the live engine through the class registry, whose entries supply the
 * getters for fields and statics. One function describes a single object with its layout, direct
 * children and live components; the other two start from a class name, giving the paths of objects
 * that carry it or its static values. Those two throw on a name the registry does not find. Each
 * result is a copy, so later changes in the game do not show in it.
 */
#include "app/object_dump.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/content/content_codec.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/ui/audio_source.h"

namespace velmora {

namespace {
template <class V>
nlohmann::json ToJson(const V& v) {
    nlohmann::json out;
    Codec<V>::Get(v, out);
    return out;
}
nlohmann::json V2(Vec2 v) {
    return ToJson(v);
}
nlohmann::json V3(Vec3 v) {
    return ToJson(v);
}

// Live state that is no field of its class, so that scripts can check it: whether a sound plays and how
// often it started in this scene (music restarting, a click played).
void AddReadOuts(const Component& c, nlohmann::json& fields) {
    // Components of other types fail the cast and add nothing.
    if (auto* source = dynamic_cast<const AudioSource*>(&c)) {
        fields["isPlaying"] = source->isPlaying();
        fields["startsSinceSceneLoad"] = source->startsSinceSceneLoad();
    }
}
}  // namespace

nlohmann::json DumpObject(Engine& engine, const GameObject& obj, const std::string& onlyClass) {
    const RectTransform& r = obj.rect();
    nlohmann::json j;
    j["name"] = obj.name();
    j["path"] = obj.Path();
    j["activeSelf"] = obj.activeSelf();
    j["activeInHierarchy"] = obj.activeInHierarchy();
    j["transform"] = {{"localPosition", V3(r.LocalPosition())}, {"localScale", V3(r.localScale)}};
    j["rect"] = {{"anchorMin", V2(r.anchorMin)},
                 {"anchorMax", V2(r.anchorMax)},
                 {"anchoredPosition", V2(r.anchoredPosition)},
                 {"sizeDelta", V2(r.sizeDelta)},
                 {"pivot", V2(r.pivot)},
                 {"size", V2(r.Size())},
                 {"offsetMin", V2(r.OffsetMin())},
                 {"offsetMax", V2(r.OffsetMax())}};
    // Children are listed one level deep, by name and own active flag; a deeper look takes another
    // dump with the child's path.
    nlohmann::json kids = nlohmann::json::array();
    for (auto& c : obj.children()) kids.push_back({{"name", c->name()}, {"active", c->activeSelf()}});
    j["children"] = kids;
    nlohmann::json comps = nlohmann::json::array();
    // A null wanted switches the class filter off below.
    const ClassInfo* wanted = onlyClass.empty() ? nullptr : engine.registry().Find(onlyClass);
    for (auto& c : obj.components()) {
        if (!c->IsAlive()) continue;
        if (wanted && !wanted->isInstance(*c)) continue;
        const ClassInfo* info = engine.registry().InfoOf(*c);
        nlohmann::json cj;
        cj["class"] = std::string(c->ClassName());
        cj["enabled"] = c->enabled();
        // Starts as an object because a default json value is null: a component without registered
        // fields then shows {}.
        nlohmann::json fields = nlohmann::json::object();
        if (info)
            for (auto& f : info->fields) fields[f.name] = f.get(*c);
        // Runs after the registered fields, so a read-out would replace a field of the same name.
        AddReadOuts(*c, fields);
        cj["fields"] = fields;
        comps.push_back(cj);
    }
    j["components"] = comps;
    return j;
}

nlohmann::json FindClass(Engine& engine, const std::string& className) {
    const ClassInfo* info = engine.registry().Find(className);
    if (!info) throw std::invalid_argument("unknown class \"" + className + "\"");
    // An explicit array, so that no match gives [] and not null.
    nlohmann::json paths = nlohmann::json::array();
    engine.ForEachObject(false, [&](GameObject& o) {
        for (auto& c : o.components())
            if (c->IsAlive() && info->isInstance(*c)) {
                paths.push_back(o.Path());
                // One match is enough: an object with two such components is listed once.
                break;
            }
    });
    return {{"class", className}, {"paths", paths}};
}

nlohmann::json DumpStatics(Engine& engine, const std::string& className) {
    const ClassInfo* info = engine.registry().Find(className);
    if (!info) throw std::invalid_argument("unknown class \"" + className + "\"");
    nlohmann::json s = nlohmann::json::object();
    // A static without a getter is left out of the result.
    for (auto& st : info->statics)
        if (st.get) s[st.name] = st.get();
    return {{"class", className}, {"statics", s}};
}

}  // namespace velmora
