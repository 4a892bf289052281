/*
 * Turns the loaded scenes into renderer calls and gathers the sprites those scenes use. Draw first
 * offers the sprite lists to a renderer that also implements SpritePrefetch, but only when the
 * current scene's pointer or name differs from the remembered one. It then walks the canvas nodes
 * between BeginFrame and EndFrame, flipping their rectangles to screen space and keeping one clip
 * in force at a time. The gathering functions share CollectNames, which finds sprites by looking
 * up the texts in JSON values.
 */
#include "platform/scene_drawer.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "platform/assets.h"
#include "platform/class_registry.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/image.h"
#include "platform/ui/particle_system.h"
#include "platform/ui/text.h"

namespace velmora {

namespace {
Color Tint(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

// Fits a sprite's aspect inside the box, centred.
RectF Fit(const RectF& box, float w, float h) {
    // Without a positive size there is no aspect to keep and the divisions below could fail, so
    // the box comes back unchanged.
    if (w <= 0 || h <= 0 || box.w <= 0 || box.h <= 0) return box;
    // The smaller ratio keeps the whole sprite inside: 200x100 in a 100x100 box gives s = min(0.5,
    // 1) = 0.5, so 100x50, moved 25 along y to centre it.
    float s = std::min(box.w / w, box.h / h);
    float nw = w * s, nh = h * s;
    return {box.x + (box.w - nw) * 0.5f, box.y + (box.h - nh) * 0.5f, nw, nh};
}

// Descends through array elements and object values, not object keys. Any text that matches a
// sprite's name counts, whatever the field was meant for. The caller owns `seen`, so passing the
// same set again drops repeats across calls while `out` keeps the order of first finds.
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

// Both passes share `seen`, so a sprite the first pass put in `active` is not repeated in
// `inactive`. Swapping the passes would move sprites needed for the first frame into the wrong
// list.
SceneSprites SpritesInLoadedScenes(Engine& engine) {
    SceneSprites out;
    std::unordered_set<const SpriteAsset*> seen;
    auto add = [&](const SpriteAsset* s) {
        if (s && seen.insert(s).second) out.active.push_back(s);
    };
    // What the first frame draws: the pictures on active objects.
    engine.ForEachObject(true, [&](GameObject& o) {
        if (auto* i = o.Get<Image>(); i && i->enabled()) add(i->sprite);
        // Draw prefers a texture over the sprite, so the sprite matters here only when no texture
        // is set.
        if (auto* r = o.Get<RawImage>(); r && r->enabled() && !r->texture) add(r->sprite);
        if (auto* p = o.Get<ParticleSystem>(); p && p->enabled()) add(p->texture);
        if (auto* t = o.Get<Text>(); t && t->enabled()) out.text = true;
        if (auto* t = o.Get<TextMesh>(); t && t->enabled()) out.text = true;
    });
    // Everything else any component refers to: hidden pop-ups, lists of items to put on.
    const ClassRegistry& registry = engine.registry();
    // This pass reads registered fields and ignores whether a component is enabled. A component
    // type without registry information, or a field without a getter or the holdsSprites mark,
    // adds nothing.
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

// Works on the scene's JSON alone and does not look at active flags, so every sprite found goes to
// `active` and text is assumed to be present.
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
        // The remembered pointer is only compared, never followed, so it may outlive its scene.
        // Comparing the name as well catches a differently named scene placed at the same address.
        if (scene != lastScene_ || engine.CurrentSceneName() != lastSceneName_) {
            lastScene_ = scene;
            lastSceneName_ = engine.CurrentSceneName();
            prefetch->PrefetchSprites(SpritesInLoadedScenes(engine));
        }
    }
    const float screenH = static_cast<float>(engine.screen().height);
    // World rectangles measure y upwards from their lower edge, screen ones downwards from their
    // upper edge. At height 1080, y = 100 and h = 50 become y = 1080 - 150 = 930.
    auto toScreen = [screenH](const RectF& r) { return RectF{r.x, screenH - (r.y + r.h), r.w, r.h}; };
    renderer.BeginFrame(engine.clearColor);
    drawn_ = 0;
    std::optional<RectF> activeClip;
    bool clipPushed = false;
    // Replaces the clip instead of nesting it: the old one is popped before the new one is pushed.
    // Neighbouring nodes with an equal clip cause no renderer calls, and an empty clip leaves none
    // pushed.
    auto useClip = [&](const std::optional<RectF>& clip) {
        if (clip == activeClip) return;
        if (clipPushed) renderer.PopClip();
        clipPushed = false;
        activeClip = clip;
        if (clip) {
            renderer.PushClip(toScreen(*clip));
            clipPushed = true;
        }
    };
    WalkCanvas(engine, [&](const CanvasNode& n) {
        GameObject& o = *n.object;
        if (n.alpha <= 0.001f) return;
        RectF box = toScreen(n.world.rect);
        // A held button reads as pressed: slightly smaller.
        if (auto* b = o.Get<Button>(); b && b->pressed) {
            // Shrinks about the centre: a box at x = 0 with width 100 becomes x = 2.5 with width
            // 95. Font sizes below do not follow this factor.
            float k = 0.95f;
            box = {box.x + box.w * (1 - k) * 0.5f, box.y + box.h * (1 - k) * 0.5f, box.w * k, box.h * k};
        }
        bool drewSomething = false;
        if (auto* img = o.Get<Image>(); img && img->enabled()) {
            Color c = Tint(img->color, n.alpha);
            // An invisible tint is skipped before useClip, so it neither changes the clip nor
            // counts as drawn.
            if (c.a > 0.001f) {
                useClip(n.clip);
                if (img->sprite) {
                    RectF dst = img->preserveAspect ? Fit(box, static_cast<float>(img->sprite->w),
                                                          static_cast<float>(img->sprite->h))
                                                    : box;
                    renderer.DrawSprite(*img->sprite, dst, c);
                } else {
                    renderer.DrawRect(box, c);
                }
                drewSomething = true;
            }
        }
        if (auto* raw = o.Get<RawImage>(); raw && raw->enabled()) {
            Color c = Tint(raw->color, n.alpha);
            useClip(n.clip);
            if (raw->texture)
                renderer.DrawTexture(*raw->texture, box, c);
            else if (raw->sprite)
                renderer.DrawSprite(*raw->sprite, box, c);
            drewSomething = true;
        }
        if (auto* t = o.Get<Text>(); t && t->enabled() && !t->text.empty()) {
            useClip(n.clip);
            // The font follows the vertical scale without its sign, so a mirrored object keeps a
            // positive size: 40 at scale -0.5 gives 20.
            TextDraw d{t->text,
                       box,
                       t->fontSize * std::fabs(n.world.scale.y),
                       Tint(t->color, n.alpha),
                       t->alignment,
                       t->wrap,
                       t->bold};
            renderer.DrawText(d);
            drewSomething = true;
        }
        if (auto* tm = o.Get<TextMesh>(); tm && tm->enabled() && !tm->text.empty()) {
            useClip(n.clip);
            TextDraw d{tm->text,
                       box,
                       tm->fontSize * std::fabs(n.world.scale.y),
                       Tint(tm->color, n.alpha),
                       TextAlign::MiddleCenter,
                       false,
                       true};
            renderer.DrawText(d);
            drewSomething = true;
        }
        if (auto* ps = o.Get<ParticleSystem>(); ps && ps->enabled() && ps->texture) {
            useClip(n.clip);
            for (const auto& p : ps->particles()) {
                // A particle without a positive life counts as fully aged, which avoids the
                // division and gives it zero opacity.
                float life = p.life > 0 ? p.age / p.life : 1;
                // Opaque for the first 80% of its life, then a linear fade: at 0.9 the opacity is
                // 0.1 / 0.2 = 0.5.
                float a = life < 0.8f ? 1.f : (1.f - life) / 0.2f;
                // Particle positions are offsets from the object's pivot, scaled with the object.
                // The size uses the horizontal scale alone, so the sprite stays square under
                // uneven scaling.
                Vec2 c = n.world.pivot + p.pos * n.world.scale;
                float s = p.size * n.world.scale.x;
                renderer.DrawSprite(*ps->texture, toScreen({c.x - s / 2, c.y - s / 2, s, s}),
                                    Tint(ps->startColor, a * n.alpha));
            }
            drewSomething = true;
        }
        // Counts objects, not renderer calls: an object with both an image and a label adds one.
        if (drewSomething) ++drawn_;
    });
    // The last clip is still pushed when the walk ends, and popping it here balances the pushes
    // before the frame closes.
    if (clipPushed) renderer.PopClip();
    renderer.EndFrame();
}

}  // namespace velmora
