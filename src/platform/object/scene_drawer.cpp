/*
 * Draws a frame of the scene and works out which sprites a scene needs. When the current scene
 * changes, Draw hands the sprite lists to a renderer that can prefetch, then walks the canvas
 * between BeginFrame and EndFrame and lets each object's drawables draw. The lists come from what
 * active drawables report and from names found in the JSON of component fields; a set of sprites
 * already seen keeps each one at its first appearance.
 */
#include "platform/object/scene_drawer.h"

#include <nlohmann/json.hpp>
#include <unordered_set>

#include "platform/content/assets.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/os/renderer.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/drawable.h"

namespace velmora {

namespace {
// Tries each string value, at any depth, as a sprite name and passes over those the catalog does
// not know. The keys of JSON objects are not tried.
void CollectNames(const nlohmann::json& j, const AssetCatalog& assets,
                  std::unordered_set<const SpriteAsset*>& seen, std::vector<const SpriteAsset*>& out) {
    if (j.is_string()) {
        if (const SpriteAsset* s = assets.FindSprite(j.get_ref<const std::string&>());
            s && seen.insert(s).second)
            out.push_back(s);
    } else if (j.is_array() || j.is_object()) {
        for (auto& e : j) CollectNames(e, assets, seen, out);
    }
}
}  // namespace

SceneSprites SpritesInLoadedScenes(Engine& engine) {
    SceneSprites out;
    std::unordered_set<const SpriteAsset*> seen;
    // What the first frame draws: what the drawables on active objects will draw with.
    struct Needs final : DrawNeeds {
        SceneSprites& out;
        std::unordered_set<const SpriteAsset*>& seen;
        Needs(SceneSprites& o, std::unordered_set<const SpriteAsset*>& s) : out(o), seen(s) {}
        void Sprite(const SpriteAsset* s) override {
            if (s && seen.insert(s).second) out.active.push_back(s);
        }
        void Text() override { out.text = true; }
    } needs(out, seen);
    // This pass must come first: both share the seen set, so a sprite needed now stays out of the
    // inactive list. The second pass visits active objects too, so that list also holds sprites
    // they refer to but do not draw yet.
    engine.ForEachObject(true,
                         [&](GameObject& o) { ForEachDrawable(o, [&](Drawable& d) { d.Needs(needs); }); });
    // Everything else any component refers to: hidden pop-ups, lists of items to put on.
    const ClassRegistry& registry = engine.registry();
    engine.ForEachObject(false, [&](GameObject& o) {
        for (auto& c : o.components()) {
            const ClassInfo* info = registry.InfoOf(*c);
            if (!info) continue;
            for (const FieldInfo& f : info->fields)
                if (f.get && f.holdsSprites) CollectNames(f.get(*c), engine.assets(), seen, out.inactive);
        }
    });
    return out;
}

std::vector<const SpriteAsset*> SpritesNamedBelow(Engine& engine,
                                                  const std::vector<const GameObject*>& objects) {
    std::vector<const SpriteAsset*> out;
    std::unordered_set<const SpriteAsset*> seen;
    const ClassRegistry& registry = engine.registry();
    // Last in, first out: an object's whole subtree is read before its next sibling. The seen set
    // spans all the given objects, so overlapping subtrees add nothing twice.
    std::vector<const GameObject*> stack;
    for (const GameObject* root : objects) {
        if (!root) continue;
        stack.assign(1, root);
        while (!stack.empty()) {
            const GameObject* o = stack.back();
            stack.pop_back();
            for (auto& c : o->components()) {
                const ClassInfo* info = registry.InfoOf(*c);
                if (!info) continue;
                for (const FieldInfo& f : info->fields)
                    if (f.get && f.holdsSprites) CollectNames(f.get(*c), engine.assets(), seen, out);
            }
            // Children in their order: pushed last to first.
            for (size_t i = o->children().size(); i-- > 0;) stack.push_back(o->children()[i].get());
        }
    }
    return out;
}

// Works from the file alone and does not look at activity switches, so every sprite counts as
// active and text is assumed to be drawn.
SceneSprites SpritesIn(const nlohmann::json& sceneFile, const AssetCatalog& assets) {
    SceneSprites out;
    std::unordered_set<const SpriteAsset*> seen;
    CollectNames(sceneFile, assets, seen, out.active);
    out.text = true;
    return out;
}

void SceneDrawer::Draw(Engine& engine, Renderer& renderer) {
    // A scene came in: let the renderer start on its sprites before the first of them is drawn.
    if (auto* prefetch = dynamic_cast<SpritePrefetch*>(&renderer)) {
        const Scene* scene = engine.CurrentScene();
        // The name is compared along with the address because a new scene may take the memory of
        // the old one. The stored pointer is only compared, never followed.
        if (scene != lastScene_ || engine.CurrentSceneName() != lastSceneName_) {
            lastScene_ = scene;
            lastSceneName_ = engine.CurrentSceneName();
            prefetch->PrefetchSprites(SpritesInLoadedScenes(engine));
        }
    }
    renderer.BeginFrame(engine.clearColor);
    drawn_ = 0;
    DrawContext context(renderer, static_cast<float>(engine.screen().height));
    WalkCanvas(engine, [&](const CanvasNode& n) {
        // Objects that are as good as invisible are neither drawn nor counted.
        if (n.alpha <= 0.001f) return;
        context.Place(n);
        bool drewSomething = false;
        // Draw stands on the left of || so that every drawable runs; the other way round, the
        // first one that drew would stop the rest from being called.
        ForEachDrawable(*n.object, [&](Drawable& d) { drewSomething = d.Draw(context) || drewSomething; });
        if (drewSomething) ++drawn_;
    });
    context.Finish();
    renderer.EndFrame();
}

}  // namespace velmora
