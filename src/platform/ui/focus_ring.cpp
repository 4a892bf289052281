/*
 * Grows the object's box by the ring's width and draws two nested frames of flat rectangles in
 * that margin.
 */
#include "platform/ui/focus_ring.h"

#include "platform/object/class_registry.h"
#include "platform/os/renderer.h"

namespace velmora {

void FocusRing::Bind(ClassBinder<FocusRing>& b) {
    b.Field("width", &FocusRing::width).Field("outer", &FocusRing::outer).Field("inner", &FocusRing::inner);
}

RectF FocusRing::Bounds(const DrawContext& context) const {
    const RectF b = context.box();
    return {b.x - width, b.y - width, b.w + 2 * width, b.h + 2 * width};
}

bool FocusRing::Draw(DrawContext& context) {
    const RectF o = Bounds(context);
    Renderer& renderer = context.renderer();
    auto frame = [&](RectF r, float w, const Color& c) {
        renderer.DrawRect({r.x, r.y, r.w, w}, c);
        // The side strips below start and stop one thickness short of the corners, so a
        // translucent tint is not blended twice there.
        renderer.DrawRect({r.x, r.y + r.h - w, r.w, w}, c);
        renderer.DrawRect({r.x, r.y + w, w, r.h - 2 * w}, c);
        renderer.DrawRect({r.x + r.w - w, r.y + w, w, r.h - 2 * w}, c);
    };
    frame(o, width, context.Tint(outer));
    const float half = width / 2;
    // The inner band is centred in the outer one: at width 10 it is 5 thick and inset 2.5, leaving
    // 2.5 of the outer colour on both sides.
    frame({o.x + half / 2, o.y + half / 2, o.w - half, o.h - half}, half, context.Tint(inner));
    return true;
}

}  // namespace velmora
