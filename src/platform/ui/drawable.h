#pragma once
// Drawable: a component that draws itself in its object's rectangle (an image, a label, particles). The
// scene drawer and the pointer pass know drawables only through this class, so a new kind of picture is
// one class: derive from Drawable, draw in Draw, and say what it covers, what it needs and whether it
// takes presses.
#include <optional>

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/object/math.h"
#include "platform/object/rect_transform.h"

namespace velmora {

class Renderer;
struct CanvasNode;
struct SpriteAsset;

// One object's place in the frame, resolved by the canvas walk (box, alpha, clip), and the renderer to
// draw with. The drawer reuses one context for a whole frame; the clip reaches the renderer only when a
// drawable asks for the renderer, so objects that draw nothing push no clip.
class DrawContext {
  public:
    DrawContext(Renderer& renderer, float screenHeight) : renderer_(renderer), screenH_(screenHeight) {}
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;
    ~DrawContext() { Finish(); }

    // Takes the object of the node: its box (changed by its components' ShapeBox), alpha and clip.
    void Place(const CanvasNode& node);
    // Lifts the last clip pushed; the drawer calls it before ending the frame.
    void Finish();

    // The renderer, with the object's clip in force. Ask for it only when about to draw.
    Renderer& renderer();
    // The object's rectangle on screen (pixels, origin top-left, y down).
    const RectF& box() const { return box_; }
    // The product of the canvas groups above and on the object.
    float alpha() const { return alpha_; }
    // The object's place on the canvas (y up): pivot and scale, for what is drawn around the pivot.
    const RectTransform::World& world() const { return *world_; }
    // A colour faded by the object's alpha (and by a further factor of the drawable's own).
    Color Tint(Color c, float fade = 1) const { return {c.r, c.g, c.b, c.a * (fade * alpha_)}; }
    // A rectangle on the canvas (y up) on screen (y down).
    RectF ToScreen(const RectF& r) const { return {r.x, screenH_ - (r.y + r.h), r.w, r.h}; }

  private:
    Renderer& renderer_;
    float screenH_;
    RectF box_;
    float alpha_ = 1;
    const RectTransform::World* world_ = nullptr;
    std::optional<RectF> clip_;        // the object's, canvas space
    std::optional<RectF> activeClip_;  // the one pushed on the renderer
    bool clipPushed_ = false;
};

// What the next draws will need, gathered when a scene comes in so their pictures decode early.
class DrawNeeds {
  public:
    virtual void Sprite(const SpriteAsset* sprite) = 0;  // nullptr is passed over
    virtual void Text() = 0;                             // a label will be drawn
  protected:
    ~DrawNeeds() = default;
};

// Only components that are alive and enabled are drawn, hit and asked for their needs; ShapeBox is
// asked of every live one.
class Drawable : public Component {
  public:
    Drawable* AsDrawable() final { return this; }

    // Draws at the context's box; returns whether the object counts as drawn this frame.
    virtual bool Draw(DrawContext& context) = 0;
    // The screen rectangle the next Draw in this context covers at most, before the clip (empty when it
    // would draw nothing).
    virtual RectF Bounds(const DrawContext& context) const { return context.box(); }
    // A press over the object's rectangle stops here.
    virtual bool RaycastTarget() const { return false; }
    // Tells what the next Draw will use.
    virtual void Needs(DrawNeeds&) const {}
    // Changes the box every drawable of the object is drawn at (a held button draws smaller).
    virtual void ShapeBox(RectF&) const {}
};

// Calls f(Drawable&) for each drawable of the object that is alive and enabled, in component order.
template <class F>
void ForEachDrawable(const GameObject& object, F&& f) {
    for (const auto& c : object.components())
        if (Drawable* d = c->AsDrawable(); d && c->IsAlive() && c->enabled()) f(*d);
}

}  // namespace velmora
