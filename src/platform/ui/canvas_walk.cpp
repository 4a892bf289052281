/*
 * Walks the loaded scenes depth first, handing down world placement, clip, alpha and the raycast
 * flag. Enter runs before an object's children and leave after them, with the same node. An
 * inactive object, or one marked for destruction, hides its whole subtree.
 */
#include "platform/ui/canvas_walk.h"

#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace velmora {

namespace {
void Visit(GameObject& o, const RectTransform::World& parentWorld, Vec2 parentSize, Vec2 parentPivot,
           std::optional<RectF> clip, float alpha, bool ray,
           const std::function<void(const CanvasNode&)>& enter,
           const std::function<void(const CanvasNode&)>& leave) {
    if (!o.activeSelf() || o.IsDestroyRequested()) return;
    CanvasNode n{&o, o.rect().ComputeWorld(parentWorld, parentSize, parentPivot), clip, alpha, ray};
    if (auto* g = o.Get<CanvasGroup>(); g && g->enabled()) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
        n.alpha *= g->alpha;
        n.raycastable = n.raycastable && g->blocksRaycasts;
    }
    enter(n);
    // A mask clips its children, not itself; nested masks leave their overlap.
    std::optional<RectF> childClip = clip;
    if (auto* m = o.Get<RectMask2D>(); m && m->enabled())
        childClip = clip ? clip->Intersect(n.world.rect) : n.world.rect;
    Vec2 size = o.rect().Size();
    // The count is read anew each turn, so children appended by a callback are visited too.
    for (size_t i = 0; i < o.childCount(); ++i)
        Visit(*o.children()[i], n.world, size, o.rect().pivot, childClip, n.alpha, n.raycastable, enter,
              leave);
    if (leave) leave(n);
}
}  // namespace

void WalkCanvas(Engine& engine, const std::function<void(const CanvasNode&)>& enter,
                const std::function<void(const CanvasNode&)>& leave) {
    Vec2 ss{static_cast<float>(engine.screen().width), static_cast<float>(engine.screen().height)};
    // A screen of 800 by 600 is centred at (400, 300) with scale 1.
    RectTransform::World screen{{ss.x * 0.5f, ss.y * 0.5f}, {1, 1}, {0, 0, ss.x, ss.y}};
    for (Scene* s : engine.LoadedScenes())
        for (size_t i = 0; i < s->roots().size(); ++i)
            Visit(*s->roots()[i], screen, ss, {0.5f, 0.5f}, std::nullopt, 1.f, true, enter, leave);
}

}  // namespace velmora
