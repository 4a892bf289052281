/*
 * Draws sprites, runtime textures or flat rectangles in an object's box, tinted through the draw
 * context. For an Image, Bounds picks the rectangle and Drawn picks the sprite variant, and Draw
 * combines the two. RawImage skips both and stretches its picture over the whole box.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/object/class_registry.h"
#include "platform/os/renderer.h"

namespace velmora {
namespace {
// Fits a sprite's aspect inside the box, centred.
RectF Fit(const RectF& box, float w, float h) {
    // An empty side would divide by zero or give a zero scale, so the box is returned unfitted.
    if (w <= 0 || h <= 0 || box.w <= 0 || box.h <= 0) return box;
    // The tighter side decides: a 50x50 sprite in a 200x100 box scales by min(4, 2) = 2 to
    // 100x100, with 50 left free on either side.
    float s = std::min(box.w / w, box.h / h);
    float nw = w * s, nh = h * s;
    return {box.x + (box.w - nw) * 0.5f, box.y + (box.h - nh) * 0.5f, nw, nh};
}
}  // namespace

void Image::Bind(ClassBinder<Image>& b) {
    b.Field("sprite", &Image::sprite).Field("color", &Image::color);
    b.Field("raycastTarget", &Image::raycastTarget).Field("preserveAspect", &Image::preserveAspect);
    b.Field("recolour", &Image::recolour);
    b.Op("SetSprite", &Image::SetSprite).Op("SetEnabled", &Image::SetImageEnabled);
}
// A colour faded to nothing draws nothing and does not count as drawn.
bool Image::Draw(DrawContext& context) {
    Color c = context.Tint(color);
    if (c.a <= 0.001f) return false;
    Renderer& renderer = context.renderer();
    if (sprite)
        renderer.DrawSprite(*Drawn(), Bounds(context), c);
    else
        renderer.DrawRect(context.box(), c);
    return true;
}

const SpriteAsset* Image::Drawn() const {
    // Alpha only switches recolouring on; the colour requested below is opaque whatever its value.
    if (!sprite || recolour.a <= 0) return sprite;
    // Clamped before scaling, so an out-of-range channel cannot spill into its neighbour's bits;
    // 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return sprite->InColour(0xFF000000u | byte(recolour.r) << 16 | byte(recolour.g) << 8 | byte(recolour.b));
}

RectF Image::Bounds(const DrawContext& context) const {
    if (!sprite || !preserveAspect) return context.box();
    return Fit(context.box(), static_cast<float>(sprite->w), static_cast<float>(sprite->h));
}

void RawImage::Bind(ClassBinder<RawImage>& b) {
    b.Field("sprite", &RawImage::sprite).Field("color", &RawImage::color);
    b.Field("raycastTarget", &RawImage::raycastTarget);
}
// Counts as drawn even with nothing to show yet (a download still on its way).
bool RawImage::Draw(DrawContext& context) {
    Color c = context.Tint(color);
    Renderer& renderer = context.renderer();
    // A runtime texture wins over the atlas sprite, matching Needs, which asks for the sprite only
    // without one.
    if (texture)
        renderer.DrawTexture(*texture, context.box(), c);
    else if (sprite)
        renderer.DrawSprite(*sprite, context.box(), c);
    return true;
}

void RectMask2D::Bind(ClassBinder<RectMask2D>&) {}
}  // namespace velmora
