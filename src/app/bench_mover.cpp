/*
 * Moves an object by its velocity each frame and turns it back at its parent's edges, one axis at
 * a time.
 */
#include "app/bench_mover.h"

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"

namespace velmora {

void BenchMover::Bind(ClassBinder<BenchMover>& b) {
    b.Field("velocity", &BenchMover::velocity);
}

void BenchMover::OnFrame() {
    RectTransform& r = gameObject().rect();
    float dt = engine().time().deltaTime;
    // The pivot stays inside the parent; at an edge the motion turns back.
    Vec2 half = r.ParentSize() * 0.5f;
    Vec3 p = r.LocalPosition();
    p.x += velocity.x * dt;
    p.y += velocity.y * dt;
    // Flipping only while heading outward keeps an object still past the edge from flipping again:
    // at half.x 100, 102 turns 240 into -240 once.
    if ((p.x > half.x && velocity.x > 0) || (p.x < -half.x && velocity.x < 0)) velocity.x = -velocity.x;
    if ((p.y > half.y && velocity.y > 0) || (p.y < -half.y && velocity.y < 0)) velocity.y = -velocity.y;
    r.SetLocalPosition(p);
}

}  // namespace velmora
