#include "platform/ui/pointer_dispatch.h"

#include <algorithm>

#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/drawable.h"
#include "platform/ui/scroll_rect.h"

namespace velmora {

std::vector<GameObject*> PointerDispatch::RaycastAll(Engine& engine, Vec2 point) {
    std::vector<GameObject*> hits;
    WalkCanvas(engine, [&](const CanvasNode& n) {
        if (!n.raycastable) return;
        if (n.clip && !n.clip->Contains(point)) return;
        bool target = false;
        ForEachDrawable(*n.object, [&](const Drawable& d) { target = target || d.RaycastTarget(); });
        if (target && n.world.rect.Contains(point)) hits.push_back(n.object);
    });
    // The walk goes in drawing order: the last one drawn is on top.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* PointerDispatch::Raycast(Engine& engine, Vec2 point) {
    std::vector<GameObject*> hits = RaycastAll(engine, point);
    return hits.empty() ? nullptr : hits.front();
}

namespace {
template <class T>
T* Above(GameObject* o) {
    for (; o; o = o->parent())
        if (auto* t = o->Get<T>(); t && t->enabled()) return t;
    return nullptr;
}

// The scroll view a drag from this press moves. A button has nothing to drag, so a drag that starts on
// one goes on to what lies under it: the step buttons stand over the carousel's next girl, and a finger
// that starts there still moves the row. Anything else under the point (a panel, a pop-up's backdrop)
// keeps the drag from what lies further down.
ScrollRect* DragTargetUnder(const std::vector<GameObject*>& hits) {
    for (GameObject* hit : hits) {
        if (ScrollRect* view = Above<ScrollRect>(hit)) return view;
        if (!Above<Button>(hit)) return nullptr;
    }
    return nullptr;
}
}  // namespace

void PointerDispatch::Run(Engine& engine) {
    Input& in = engine.input();
    // Found again only when the tree or an activity changed, not by a walk of the tree every frame.
    if (!eventSystemKnown_ || eventSystemVersion_ != engine.treeVersion()) {
        eventSystem_ = HandleOf(engine.FindFirst<EventSystem>());
        eventSystemVersion_ = engine.treeVersion();
        eventSystemKnown_ = true;
    }
    EventSystem* es = eventSystem_.get();
    if (!es) {
        down_ = dragging_ = false;
        return;
    }
    Vec2 pos = in.PointerPosition();
    if (in.PointerPressedThisFrame()) {
        const std::vector<GameObject*> hits = RaycastAll(engine, pos);
        pressed_ = HandleOf(hits.empty() ? nullptr : Above<Button>(hits.front()));
        dragTarget_ = HandleOf(DragTargetUnder(hits));
        if (pressed_) pressed_->pressed = pressed_->IsInteractable();
        pressPos_ = pos;
        down_ = true;
        dragging_ = false;
    }
    if (down_ && (in.PointerHeld() || in.PointerReleasedThisFrame())) {
        float threshold = static_cast<float>(es->pixelDragThreshold);
        if (!dragging_ && (pos - pressPos_).Length() >= threshold) {
            dragging_ = true;
            // Once the finger drags, the press no longer counts as a click.
            if (pressed_) pressed_->pressed = false;
            pressed_.Reset();
            if (dragTarget_) dragTarget_->OnBeginDrag(pressPos_);
        }
        if (dragging_ && dragTarget_) dragTarget_->OnDrag(pos);
    }
    if (down_ && in.PointerReleasedThisFrame()) {
        down_ = false;
        if (dragging_) {
            if (dragTarget_) dragTarget_->OnEndDrag(pos);
        } else if (Button* b = pressed_.get()) {
            b->pressed = false;
            if (b->IsInteractable() && Above<Button>(Raycast(engine, pos)) == b) b->Click();
        }
        if (pressed_) pressed_->pressed = false;
        pressed_.Reset();
        dragTarget_.Reset();
        dragging_ = false;
    }
}

}  // namespace velmora
