/*
 * Moves a scroll view's content under a drag and after it, and places children in a grid. A drag
 * start records where the pointer and content were, each drag step places the content from those
 * two points, and the late-frame step samples a velocity while the drag lasts, then spends it as
 * glide or spring once the drag has ended. Both paths ask the same function how far the content is
 * from covering the view. The grid is independent of this: it keeps no state and recomputes its
 * cells from the active children on each layout.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"

namespace velmora {

namespace {
// Content's names for the enums' values, in their order.
constexpr auto kMovementTypes = EnumNames<MovementType>({{MovementType::Elastic, "Elastic"},
                                                         {MovementType::Clamped, "Clamped"},
                                                         {MovementType::Unrestricted, "Unrestricted"}});
constexpr auto kAxes = EnumNames<GridLayoutGroup::Axis>(
    {{GridLayoutGroup::Axis::Horizontal, "Horizontal"}, {GridLayoutGroup::Axis::Vertical, "Vertical"}});
constexpr auto kConstraints = EnumNames<GridLayoutGroup::Constraint>(
    {{GridLayoutGroup::Constraint::Flexible, "Flexible"},
     {GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
     {GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"}});
}  // namespace

void ScrollRect::Bind(ClassBinder<ScrollRect>& b) {
    b.Field("content", &ScrollRect::content).Field("viewport", &ScrollRect::viewport);
    b.Field("horizontal", &ScrollRect::horizontal).Field("vertical", &ScrollRect::vertical);
    b.Enum("movementType", &ScrollRect::movementType, kMovementTypes);
    b.Field("elasticity", &ScrollRect::elasticity);
    b.Field("inertia", &ScrollRect::inertia).Field("decelerationRate", &ScrollRect::decelerationRate);
    b.Field("velocity", &ScrollRect::velocity, Settable::No);
}

namespace {
// A critically damped spring towards the target (the classic smooth-damp step).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    return target + (change + temp) * e;
}

// Turns a pull past the edge into a smaller visible one that keeps its sign and stays below
// viewSize. With a view of 1000, a pull of 1000 gives (1 - 1 / 1.55) * 1000, about 355. An empty
// view gives 0, which also avoids dividing by it.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1.f - 1.f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.f)) * viewSize *
           (overStretching < 0 ? -1.f : 1.f);
}
}  // namespace

GameObject* ScrollRect::View() const {
    return viewport ? viewport.get() : &gameObject();
}

Vec2 ScrollRect::ViewSize() const {
    return View()->rect().Size();
}

// delta is a trial shift added to the content's current position, so a drag can test a place
// before moving there. The result is zero when the edges already cover the view, on a disabled
// axis, without content, or when movement is unrestricted.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    GameObject* c = content.get();
    if (!c || movementType == MovementType::Unrestricted) return {};
    GameObject* v = View();
    Vec2 vs = v->rect().Size(), vp = v->rect().pivot;
    // The view's space has its origin at the view's pivot: a width of 400 with pivot 0.5 spans
    // -200 to 200.
    Vec2 viewMin{-vs.x * vp.x, -vs.y * vp.y}, viewMax{vs.x * (1 - vp.x), vs.y * (1 - vp.y)};
    // The content's rectangle in the view's space (the content is expected to be the view's child).
    Vec3 lp = c->rect().LocalPosition();
    Vec2 cs = c->rect().Size() * Vec2{c->rect().localScale.x, c->rect().localScale.y}, cp = c->rect().pivot;
    Vec2 pos{lp.x + delta.x, lp.y + delta.y};
    Vec2 cmin{pos.x - cs.x * cp.x, pos.y - cs.y * cp.y},
        cmax{pos.x + cs.x * (1 - cp.x), pos.y + cs.y * (1 - cp.y)};
    // A content smaller than the view is treated as filling it, around its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        float& lo = axis ? cmin.y : cmin.x;
        float& hi = axis ? cmax.y : cmax.x;
        float viewLen = axis ? vs.y : vs.x, p = axis ? cp.y : cp.x;
        float extra = viewLen - (hi - lo);
        // For example, a content 100 high in a view of 400 has extra = 300; with pivot y = 1 all
        // of it goes below, so the content rests against the top. With pivot 0.5 it gets 150 on
        // each side and rests in the middle.
        if (extra > 0) {
            lo -= extra * p;
            hi += extra * (1 - p);
        }
    }
    // The content is now at least as long as the view, so at most one edge per axis can leave a
    // gap. With the view's left edge at -200 and the content's at -150, off.x is -50, a move to
    // the left.
    Vec2 off;
    if (horizontal) {
        if (cmin.x > viewMin.x)
            off.x = viewMin.x - cmin.x;
        else if (cmax.x < viewMax.x)
            off.x = viewMax.x - cmax.x;
    }
    if (vertical) {
        if (cmax.y < viewMax.y)
            off.y = viewMax.y - cmax.y;
        else if (cmin.y > viewMin.y)
            off.y = viewMin.y - cmin.y;
    }
    return off;
}

void ScrollRect::OnBeginDrag(Vec2 pointer) {
    if (!content) return;
    dragging_ = true;
    auto w = View()->rect().ComputeWorld();
    // Dividing by the view's world scale turns pointer distances into the view's own units: at
    // scale 2, a pointer move of 100 moves the content by 50. The floor avoids a division by zero
    // when the view is scaled to nothing.
    pointerStart_ = {pointer.x / std::max(1e-6f, w.scale.x), pointer.y / std::max(1e-6f, w.scale.y)};
    contentStart_ = content->rect().anchoredPosition;
}

void ScrollRect::OnDrag(Vec2 pointer) {
    if (!dragging_ || !content) return;
    auto w = View()->rect().ComputeWorld();
    Vec2 p{pointer.x / std::max(1e-6f, w.scale.x), pointer.y / std::max(1e-6f, w.scale.y)};
    // The position is worked out from the start of the drag and not from the last step, so the
    // rubber resistance applied below does not build up from one step to the next.
    Vec2 pos = contentStart_ + (p - pointerStart_);
    Vec2 cur = content->rect().anchoredPosition;
    if (!horizontal) pos.x = cur.x;
    if (!vertical) pos.y = cur.y;
    // CalculateOffset measures from where the content is now, so it gets the difference from the
    // current position. Adding off then puts the content exactly on the edge.
    Vec2 off = CalculateOffset(pos - cur);
    pos = pos + off;
    // Elastic content is let past the edge again by the damped amount. Pulled 1000 too far in a
    // view of 1000, off is -1000 and RubberDelta about -355, so subtracting it leaves the content
    // 355 past the edge.
    if (movementType == MovementType::Elastic) {
        Vec2 vs = ViewSize();
        if (off.x != 0) pos.x -= RubberDelta(off.x, vs.x);
        if (off.y != 0) pos.y -= RubberDelta(off.y, vs.y);
    }
    content->rect().anchoredPosition = pos;
}

void ScrollRect::OnEndDrag(Vec2) {
    dragging_ = false;
}

void ScrollRect::UpdateMotion(float dt) {
    GameObject* c = content.get();
    // A paused frame with dt of 0 must stop here, because the velocity sampling below divides by
    // dt.
    if (!c || dt <= 0) return;
    Vec2 off = CalculateOffset({0, 0});
    Vec2 pos = c->rect().anchoredPosition;
    if (!dragging_ && (off.x != 0 || off.y != 0 || velocity.x != 0 || velocity.y != 0)) {
        for (int axis = 0; axis < 2; ++axis) {
            if (axis == 0 ? !horizontal : !vertical) {
                (axis ? velocity.y : velocity.x) = 0;
                continue;
            }
            float& p = axis ? pos.y : pos.x;
            float& v = axis ? velocity.y : velocity.x;
            float o = axis ? off.y : off.x;
            // Out of bounds, the spring takes the axis over from the glide. It uses the same
            // velocity as its speed, so a fling carries on into the spring without a jump.
            if (movementType == MovementType::Elastic && o != 0) {
                p = SmoothDamp(p, p + o, v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // decelerationRate is the share of the velocity left after one second, and the
                // power makes this independent of the frame rate. At 0.135, a velocity of 1000
                // falls to about 367 after half a second. Below 1 unit per second it is cut to 0,
                // so the motion ends.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The new position must be written before the second CalculateOffset, which reads it
            // from the content's rectangle; otherwise the correction would be for the old place.
            c->rect().anchoredPosition = pos;
            pos = pos + CalculateOffset({0, 0});
        }
        c->rect().anchoredPosition = pos;
    }
    // While dragging, pos is where the drag steps left the content, so its change since the last
    // frame gives the finger's speed. Each frame blends in dt * 10 of it, about 17% at 60 frames
    // per second, which smooths out jitter before the release.
    if (dragging_ && inertia && hasPrev_) {
        Vec2 nv = (pos - prevPosition_) * (1.f / dt);
        float t = std::min(1.f, dt * 10.f);
        velocity = {Lerp(velocity.x, nv.x, t), Lerp(velocity.y, nv.y, t)};
    }
    prevPosition_ = c->rect().anchoredPosition;
    hasPrev_ = true;
}

void ScrollRect::OnLateFrame() {
    UpdateMotion(engine().time().unscaledDeltaTime);
}

void GridLayoutGroup::Bind(ClassBinder<GridLayoutGroup>& b) {
    b.Field("cellSize", &GridLayoutGroup::cellSize).Field("spacing", &GridLayoutGroup::spacing);
    b.Enum("startAxis", &GridLayoutGroup::startAxis, kAxes);
    b.Enum("constraint", &GridLayoutGroup::constraint, kConstraints);
    b.Field("constraintCount", &GridLayoutGroup::constraintCount);
    b.Field("paddingLeft", &GridLayoutGroup::paddingLeft)
        .Field("paddingRight", &GridLayoutGroup::paddingRight);
    b.Field("paddingTop", &GridLayoutGroup::paddingTop)
        .Field("paddingBottom", &GridLayoutGroup::paddingBottom);
}

void GridLayoutGroup::Layout() {
    std::vector<GameObject*> kids;
    // Inactive children take no cell, so the ones after them close up.
    for (auto& c : gameObject().children())
        if (c->activeSelf()) kids.push_back(c.get());
    int n = static_cast<int>(kids.size());
    if (n == 0) return;
    Vec2 size = gameObject().rect().Size();
    int cols = 1, rows = 1;
    // At least 1, since the count is used as a divisor below.
    int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cols = count;
        // Rounds up, so a part-filled last row counts: 7 children in 3 columns need 3 rows.
        rows = (n + cols - 1) / cols;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        cols = (n + rows - 1) / rows;
    } else {
        // One spacing is added because n columns have only n - 1 gaps. A width of 320 with cells
        // of 100 and spacing 10 gives 330 / 110 = 3 columns. A width too small for one cell still
        // gives one column.
        float avail = size.x - paddingLeft - paddingRight + spacing.x;
        cols = std::max(1, static_cast<int>(std::floor(avail / std::max(1e-3f, cellSize.x + spacing.x))));
        rows = (n + cols - 1) / cols;
    }
    bool byRows = startAxis != Axis::Vertical;
    for (int i = 0; i < n; ++i) {
        // With 3 rows and 3 columns, child 5 lands in column 2 of row 1 when filling by rows, and
        // in column 1 of row 2 when filling by columns.
        int col = byRows ? i % cols : i / rows;
        int row = byRows ? i / cols : i % rows;
        RectTransform& r = kids[i]->rect();
        // Both anchors sit at the parent's upper left corner, so sizeDelta is the plain cell size
        // and, with y pointing up, rows go to negative y.
        r.anchorMin = r.anchorMax = {0, 1};
        r.sizeDelta = cellSize;
        // The position is that of the child's pivot. For cells of 100, spacing 10, no padding and
        // a centred pivot, column 1 of row 1 is at (160, -160).
        r.anchoredPosition = {paddingLeft + col * (cellSize.x + spacing.x) + cellSize.x * r.pivot.x,
                              -(paddingTop + row * (cellSize.y + spacing.y)) - cellSize.y * (1 - r.pivot.y)};
    }
}
}  // namespace velmora
