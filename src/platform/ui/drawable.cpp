/*
 * Places a drawing context on one node at a time and keeps at most one clip pushed on the
 * renderer.
 */
#include "platform/ui/drawable.h"

#include "platform/os/renderer.h"
#include "platform/ui/canvas_walk.h"

namespace velmora {

void DrawContext::Place(const CanvasNode& node) {
    // Points into the node, which must outlive the drawing.
    world_ = &node.world;
    alpha_ = node.alpha;
    clip_ = node.clip;
    box_ = ToScreen(node.world.rect);
    for (const auto& c : node.object->components())
        if (Drawable* d = c->AsDrawable(); d && c->IsAlive()) d->ShapeBox(box_);
}

Renderer& DrawContext::renderer() {
    // Objects drawn in a row with equal clips share one push.
    if (clip_ != activeClip_) {
        if (clipPushed_) renderer_.PopClip();
        clipPushed_ = false;
        activeClip_ = clip_;
        if (clip_) {
            renderer_.PushClip(ToScreen(*clip_));
            clipPushed_ = true;
        }
    }
    return renderer_;
}

void DrawContext::Finish() {
    if (clipPushed_) renderer_.PopClip();
    clipPushed_ = false;
    // Forgotten too, so the next clip is pushed afresh.
    activeClip_.reset();
}

}  // namespace velmora
