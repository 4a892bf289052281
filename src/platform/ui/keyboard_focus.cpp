#include "platform/ui/keyboard_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/os/canvas_size.h"
#include "platform/os/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/drawable.h"
#include "platform/ui/focus_ring.h"
#include "platform/ui/scroll_rect.h"

namespace velmora {
namespace {

struct Node {
    GameObject* object;
    RectF rect;
    std::optional<RectF> clip;
    bool target;  // raycastable and with a hit graphic
};

template <class T>
T* Above(GameObject* o) {
    for (; o; o = o->parent())
        if (auto* t = o->Get<T>(); t && t->enabled()) return t;
    return nullptr;
}

bool IsBelow(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The topmost hit graphic at the point, as the pointer's raycast finds it.
GameObject* HitAt(const std::vector<Node>& nodes, Vec2 p) {
    GameObject* hit = nullptr;
    for (const Node& n : nodes)
        if (n.target && (!n.clip || n.clip->Contains(p)) && n.rect.Contains(p)) hit = n.object;
    return hit;
}

Vec2 Centre(const RectF& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

struct Control {
    Button* button;
    RectF rect;
};

std::vector<Control> Reachable(Engine& engine) {
    std::vector<Node> nodes;
    std::vector<Control> buttons;
    WalkCanvas(engine, [&](const CanvasNode& n) {
        bool target = false;
        ForEachDrawable(*n.object, [&](const Drawable& d) { target = target || d.RaycastTarget(); });
        nodes.push_back({n.object, n.world.rect, n.clip, n.raycastable && target});
        if (Button* b = n.object->Get<Button>(); b && b->enabled() && b->IsInteractable() && n.raycastable &&
                                                 n.object->name() != KeyboardFocus::kRingName)
            buttons.push_back({b, n.world.rect});
    });
    std::vector<Control> out;
    for (const Control& c : buttons) {
        GameObject& o = c.button->gameObject();
        Vec2 p = Centre(c.rect);
        ScrollRect* scroll = Above<ScrollRect>(o.parent());
        const Node* self = nullptr;
        for (const Node& n : nodes)
            if (n.object == &o) self = &n;
        if (scroll && self && self->clip && !self->clip->Contains(p)) {
            // Scrolled out of sight: reachable when the scroll view is, at the nearest point of its view
            // that lies on the screen (a wardrobe panel slid away is not).
            const float x0 = std::max(self->clip->x, 0.f), y0 = std::max(self->clip->y, 0.f);
            const float x1 = std::min(self->clip->x + self->clip->w, static_cast<float>(kCanvasWidth));
            const float y1 = std::min(self->clip->y + self->clip->h, static_cast<float>(kCanvasHeight));
            if (x1 - x0 < 2 || y1 - y0 < 2) continue;
            p = {std::clamp(p.x, x0 + 1, x1 - 1), std::clamp(p.y, y0 + 1, y1 - 1)};
            GameObject* hit = HitAt(nodes, p);
            if (hit && IsBelow(hit, &scroll->gameObject())) out.push_back(c);
            continue;
        }
        const bool onScreen = p.x >= 0 && p.y >= 0 && p.x < kCanvasWidth && p.y < kCanvasHeight;
        if (onScreen && Above<Button>(HitAt(nodes, p)) == c.button) out.push_back(c);
    }
    return out;
}

// Reading order: rows from the top down, each row left to right. Controls whose centres lie within half
// the smaller height of each other share a row.
void SortReading(std::vector<Control>& controls) {
    std::stable_sort(controls.begin(), controls.end(),
                     [](const Control& a, const Control& b) { return Centre(a.rect).y > Centre(b.rect).y; });
    size_t start = 0;
    while (start < controls.size()) {
        size_t end = start + 1;
        const Control& first = controls[start];
        while (end < controls.size() && std::fabs(Centre(controls[end].rect).y - Centre(first.rect).y) <
                                            std::min(first.rect.h, controls[end].rect.h) / 2)
            ++end;
        std::stable_sort(
            controls.begin() + static_cast<long>(start), controls.begin() + static_cast<long>(end),
            [](const Control& a, const Control& b) { return Centre(a.rect).x < Centre(b.rect).x; });
        start = end;
    }
}

std::vector<Control> SortedControls(Engine& engine) {
    std::vector<Control> controls = Reachable(engine);
    SortReading(controls);
    return controls;
}

// Moves the scroll view's content so that the control lies inside its view.
void ScrollIntoView(GameObject& control) {
    ScrollRect* scroll = Above<ScrollRect>(control.parent());
    if (!scroll || !scroll->content) return;
    GameObject& view = scroll->viewport ? *scroll->viewport : scroll->gameObject();
    const RectF v = view.rect().ComputeWorld().rect;
    const RectF c = control.rect().ComputeWorld().rect;
    Vec2 shift{0, 0};
    if (scroll->horizontal) {
        if (c.x < v.x) shift.x = v.x - c.x;
        if (c.x + c.w > v.x + v.w) shift.x = (v.x + v.w) - (c.x + c.w);
    }
    if (scroll->vertical) {
        if (c.y < v.y) shift.y = v.y - c.y;
        if (c.y + c.h > v.y + v.h) shift.y = (v.y + v.h) - (c.y + c.h);
    }
    if (shift.x == 0 && shift.y == 0) return;
    const Vec2 scale = scroll->content->rect().ComputeWorld().scale;
    RectTransform& content = scroll->content->rect();
    content.anchoredPosition.x += scale.x != 0 ? shift.x / scale.x * content.localScale.x : shift.x;
    content.anchoredPosition.y += scale.y != 0 ? shift.y / scale.y * content.localScale.y : shift.y;
    scroll->velocity = {0, 0};
}
}  // namespace

GameObject* KeyboardFocus::Focused() const {
    Button* b = focused_.get();
    return b && b->gameObject().activeInHierarchy() ? &b->gameObject() : nullptr;
}

std::vector<Button*> KeyboardFocus::Controls(Engine& engine) {
    std::vector<Button*> out;
    for (const Control& c : SortedControls(engine)) out.push_back(c.button);
    return out;
}

void KeyboardFocus::Run(Engine& engine) {
    for (Key key : engine.input().KeysThisFrame()) {
        Validate(engine);
        if (key == Key::Enter || key == Key::Space) {
            if (Button* b = focused_.get(); b && b->IsInteractable()) b->Click();
            continue;
        }
        Move(engine, key);
    }
    if (focused_ && engine.treeVersion() != checkedVersion_) Validate(engine);
    // A carousel brings its next control into reach by moving, not by a change of the tree: it is looked
    // for every frame for a while.
    if (returnTo_ && !focused_) {
        if (++returnFrames_ > kReturnFrames)
            returnTo_.Reset();
        else
            Validate(engine);
    }
    PlaceRing(engine);
}

// A control that went out of reach (its pop-up closed, one opened over it) loses the focus; the next Tab
// starts in what is on top now.
void KeyboardFocus::Validate(Engine& engine) {
    checkedVersion_ = engine.treeVersion();
    Button* b = focused_.get();
    if (!b && !returnTo_) return;
    std::vector<Control> controls = SortedControls(engine);
    if (b && std::any_of(controls.begin(), controls.end(), [&](const Control& c) { return c.button == b; }))
        return;
    if (b) {
        returnTo_.Reset();
        for (GameObject* o = &b->gameObject(); o && !returnTo_; o = o->parent())
            for (const auto& c : o->components())
                if (dynamic_cast<ArrowKeyHandler*>(c.get())) returnTo_ = o->handle();
        focused_.Reset();
        returnFrames_ = 0;
    }
    if (!returnTo_) return;
    for (const Control& c : controls)
        if (IsBelow(&c.button->gameObject(), returnTo_.get())) {
            Focus(engine, c.button);
            return;
        }
}

void KeyboardFocus::Move(Engine& engine, Key key) {
    std::vector<Control> controls = SortedControls(engine);
    returnTo_.Reset();
    if (controls.empty()) {
        focused_.Reset();
        return;
    }
    auto at = std::find_if(controls.begin(), controls.end(),
                           [&](const Control& c) { return c.button == focused_.get(); });
    if (at == controls.end()) {
        Focus(engine, key == Key::ShiftTab ? controls.back().button : controls.front().button);
        return;
    }
    if (key == Key::Tab || key == Key::ShiftTab) {
        long i = at - controls.begin();
        const long n = static_cast<long>(controls.size());
        i = (i + (key == Key::Tab ? 1 : n - 1)) % n;
        Focus(engine, controls[static_cast<size_t>(i)].button);
        return;
    }
    // A component above the control may take the arrow for its own move.
    for (GameObject* o = &at->button->gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* handler = dynamic_cast<ArrowKeyHandler*>(c.get()); handler && c->enabled()) {
                Handle<GameObject> next;
                if (!handler->OnArrowKey(key, next)) continue;
                if (next) {
                    focused_.Reset();
                    returnTo_ = next;
                    returnFrames_ = 0;
                    Validate(engine);
                }
                return;
            }
    // The nearest control that way: the distance along the key's direction, across it counted twice.
    const Vec2 from = Centre(at->rect);
    const Vec2 dir = key == Key::Left    ? Vec2{-1, 0}
                     : key == Key::Right ? Vec2{1, 0}
                     : key == Key::Up    ? Vec2{0, 1}
                                         : Vec2{0, -1};
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Control& c : controls) {
        if (c.button == at->button) continue;
        const Vec2 d = Centre(c.rect) - from;
        const float along = d.x * dir.x + d.y * dir.y;
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Within 45 degrees of the key's direction: Left from the end of a row goes nowhere.
        if (along <= 1 || across > along) continue;
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = c.button;
        }
    }
    if (best) Focus(engine, best);
}

void KeyboardFocus::Focus(Engine& engine, Button* button) {
    focused_ = HandleOf(button);
    returnTo_.Reset();
    returnFrames_ = 0;
    if (button) ScrollIntoView(button->gameObject());
    checkedVersion_ = engine.treeVersion();
}

// The ring is an overlay above every scene, made when the keys are first used.
void KeyboardFocus::PlaceRing(Engine& engine) {
    GameObject* target = Focused();
    if (!target && !ring_) return;
    if (!ring_) {
        GameObject& ring = *engine.SurvivingScene().CreateRoot(kRingName);
        ring.rect().anchorMin = ring.rect().anchorMax = {0, 0};
        ring.rect().pivot = {0, 0};
        ring.Add<FocusRing>();
        ring_ = ring.handle();
    }
    if (!target) {
        if (ring_->activeSelf()) ring_->SetActive(false);
        return;
    }
    const RectF r = target->rect().ComputeWorld().rect;
    RectTransform& rt = ring_->rect();
    if (rt.anchoredPosition != Vec2{r.x, r.y}) rt.anchoredPosition = {r.x, r.y};
    if (rt.sizeDelta != Vec2{r.w, r.h}) rt.sizeDelta = {r.w, r.h};
    if (!ring_->activeSelf()) ring_->SetActive(true);
}

}  // namespace velmora
