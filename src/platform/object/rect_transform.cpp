/*
 * Turns anchors, pivot and size delta into sizes, local positions and boxes on the canvas. Sizes
 * and placements are worked out on demand by recursing up the parents to a root, which measures
 * against the engine's screen, or the fixed canvas size when it has no scene. A caller that
 * already holds the parent's placement can use the three-argument ComputeWorld and skip that
 * climb.
 */
#include "platform/object/rect_transform.h"

#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/os/canvas_size.h"

namespace velmora {

namespace {
Vec2 ScreenSize(const GameObject& o) {
    if (!o.scene()) return {kCanvasWidth, kCanvasHeight};
    const Screen& s = o.engine().screen();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}
}  // namespace

Vec2 RectTransform::ParentSize() const {
    if (GameObject* p = owner_.parent()) return p->rect().Size();
    return ScreenSize(owner_);
}

Vec2 RectTransform::Size() const {
    Vec2 ps = ParentSize();
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

// The inverse of Size: with anchors 0 to 1 in a parent 800 wide, a width of 700 stores a delta of
// -100.
void RectTransform::SetSize(Vec2 size) {
    Vec2 ps = ParentSize();
    sizeDelta = {size.x - ps.x * (anchorMax.x - anchorMin.x), size.y - ps.y * (anchorMax.y - anchorMin.y)};
}

Vec2 RectTransform::AnchorReference(Vec2 ps, Vec2 pp) const {
    // The parent's rectangle in its own space, relative to its pivot.
    Vec2 minCorner{-ps.x * pp.x, -ps.y * pp.y};
    // The pivot picks the point between the anchors: parent width 200 with a centred pivot,
    // anchors 0 to 1 and own pivot 0.25 give -100 + 200 * 0.25 = -50.
    Vec2 a{Lerp(anchorMin.x, anchorMax.x, pivot.x), Lerp(anchorMin.y, anchorMax.y, pivot.y)};
    return {minCorner.x + ps.x * a.x, minCorner.y + ps.y * a.y};
}

Vec3 RectTransform::LocalPosition() const {
    GameObject* p = owner_.parent();
    Vec2 pp = p ? p->rect().pivot : Vec2{0.5f, 0.5f};
    Vec2 ref = AnchorReference(ParentSize(), pp);
    return {ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, z};
}

void RectTransform::SetLocalPosition(Vec3 pos) {
    GameObject* p = owner_.parent();
    Vec2 pp = p ? p->rect().pivot : Vec2{0.5f, 0.5f};
    Vec2 ref = AnchorReference(ParentSize(), pp);
    anchoredPosition = {pos.x - ref.x, pos.y - ref.y};
    z = pos.z;
}

// Moves the lower-left corner and keeps the upper-right one. With width 100, pivot 0.5 and
// position 0, going from -50 to -30 gives width 80 and position 10, so the right edge stays at 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 offset = v - OffsetMin();
    sizeDelta = sizeDelta - offset;
    anchoredPosition = anchoredPosition + offset * (Vec2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - OffsetMax();
    sizeDelta = sizeDelta + offset;
    anchoredPosition = anchoredPosition + offset * pivot;
}

RectTransform::World RectTransform::ComputeWorld(const World& parent, Vec2 ps, Vec2 pp) const {
    Vec2 ref = AnchorReference(ps, pp);
    Vec2 local{ref.x + anchoredPosition.x, ref.y + anchoredPosition.y};
    World w;
    // The offset takes the parent's scale only; the object's own scale acts on its box and is
    // passed on to its children.
    w.pivot = parent.pivot + local * parent.scale;
    w.scale = parent.scale * Vec2{localScale.x, localScale.y};
    Vec2 size{ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
              ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    Vec2 scaled = size * w.scale;
    w.rect = {w.pivot.x - scaled.x * pivot.x, w.pivot.y - scaled.y * pivot.y, scaled.x, scaled.y};
    // A negative scale mirrors the box, so it is turned back to a positive size: x 50, width -20
    // becomes x 30, width 20. The scale keeps its sign.
    if (w.rect.w < 0) w.rect = {w.rect.x + w.rect.w, w.rect.y, -w.rect.w, w.rect.h};
    if (w.rect.h < 0) w.rect = {w.rect.x, w.rect.y + w.rect.h, w.rect.w, -w.rect.h};
    return w;
}

RectTransform::World RectTransform::ComputeWorld() const {
    GameObject* p = owner_.parent();
    if (!p) {
        Vec2 ss = ScreenSize(owner_);
        World screen{{ss.x * 0.5f, ss.y * 0.5f}, {1, 1}, {0, 0, ss.x, ss.y}};
        return ComputeWorld(screen, ss, {0.5f, 0.5f});
    }
    World pw = p->rect().ComputeWorld();
    return ComputeWorld(pw, p->rect().Size(), p->rect().pivot);
}

}  // namespace velmora
